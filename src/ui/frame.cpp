/*
 * Keeps the screen layout in frame and draws the boxes, inverted areas and menu bar that rely on
 * it. setScreenGeometry has to run once graphics mode is on, since clearing and the menu bar use
 * frame.maxX and frame.maxY. drawMenuBar saves two caption images on its first call and reuses
 * them later.
 */
#include "ui/frame.h"
#include <string>
#include "platform/graph.h"
#include "platform/heap.h"
#include "ui/screen_text.h"

FrameState frame;

namespace {
// Nine captions of eight characters, the caption of Fn at character 8 (n - 1), then ESC at 71.
// Every caption ends in a blank, so that no word runs into the inverted key after it.
const char* const menuBarText =
    "F1-Help F2-Add  F3-Line F4-Par  F5-File F6-Pics F7-Sim  F8-Opt  F9-TF  ESC-Quit ";
const char* const f3Word = "Line";
const char* const f4Word = "Par";

void* takeArea(int x1, int y1, int x2, int y2) {
  void* image = heapTake(imageSize(x1, y1, x2, y2));
  getImage(x1, y1, x2, y2, image);
  return image;
}
}  // namespace

void invertArea(int x1, int y1, int x2, int y2) {
  unsigned size = imageSize(x1, y1, x2, y2);
  void* image = heapTake(size);
  getImage(x1, y1, x2, y2, image);
  // notPut writes the complement of the saved pixels, so a second call on the same rectangle
  // restores it.
  putImage(x1, y1, image, notPut);
  heapGive(image, size);
}

void clearArea(int x1, int y1, int x2, int y2) {
  setViewPort(x1, y1, x2, y2, true);
  clearViewPort();
  setViewPort(0, 0, frame.maxX, frame.maxY, true);
}

void drawTextInBox(int x1, int y1, int x2, int y2, const ShortText& s) {
  ViewPortType saved;
  getViewSettings(saved);
  setViewPort(x1, y1, x2, y2, true);
  clearViewPort();
  // Coordinates count from the viewport's corner, so 0, 0 is the top-left of the box.
  drawText(0, 0, s);
  setViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
  // This comes after the viewport is restored because moveTo is relative to the current one.
  moveTo(keys.cursorX, keys.cursorY);
}

void setScreenGeometry() {
  frame.maxX = getMaxX();
  frame.maxY = getMaxY();
  frame.stripRight = frame.maxX;
  // With maxY = 199 the strip starts at 148, its rows lie at 153 and 176, and the diagram ends at
  // 147.
  frame.stripTop = frame.maxY - 51;
  frame.stripFrameTop = frame.stripTop + 2;
  frame.stripBottom = frame.maxY;
  frame.stripRow1 = frame.stripTop + 5;
  frame.stripRow2 = frame.stripRow1 + 23;
  frame.diagramRight = frame.maxX - 1;
  frame.diagramBottom = frame.stripTop - 1;
  frame.fullScreenImageSize = imageSize(0, 0, frame.maxX, frame.maxY);
}

void placeDiagramArea(bool aboveStrip) {
  frame.diagramBottom = aboveStrip ? frame.stripTop - 1 : frame.maxY - 2;
}

void restoreDiagramBottom(int bottom) { frame.diagramBottom = bottom; }

CommandCode readLoopCommand() {
  frame.lastCommand = readCommandKey();
  return frame.lastCommand;
}

void drawMenuBar(bool lineDrawn) {
  drawTextInBox(0, 0, frame.maxX, 9, " ");
  drawTextInBox(0, 1, frame.maxX, 9, menuBarText);
  // Each key name is two 8-pixel characters wide: F3 covers columns 128 to 143. ESC takes three,
  // from 71 * 8 = 568.
  for (int n = 1; n <= 9; ++n) invertArea(64 * (n - 1), 0, 64 * (n - 1) + 15, 8);
  invertArea(568, 0, 591, 8);
  if (!frame.f3CaptionImage) {
    // Each caption image holds exactly the cells of its word, right after its key's "Fn-".
    std::string bar = menuBarText;
    // "F3-" starts at character 16, so the caption follows 19 characters, at column 152 with
    // 8-pixel characters.
    frame.f3CaptionX = textWidth(bar.substr(0, bar.find("F3-") + 3));
    frame.f4CaptionX = textWidth(bar.substr(0, bar.find("F4-") + 3));
    // Taken from the freshly drawn bar, so the stored image is the caption not inverted.
    frame.f3CaptionImage = takeArea(frame.f3CaptionX, 0, frame.f3CaptionX + textWidth(f3Word) - 1, 8);
    frame.f4CaptionImage = takeArea(frame.f4CaptionX, 0, frame.f4CaptionX + textWidth(f4Word) - 1, 8);
  } else if (lineDrawn) {
    putImage(frame.f3CaptionX, 0, frame.f3CaptionImage, notPut);  // a line is being drawn
  }
}

void resetFrame() { frame = FrameState{}; }
