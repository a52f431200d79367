#include "frame.h"
#include <string>
#include "app/commands.h"
#include "app/start_screen.h"
#include "editor/line_state.h"
#include "model/block_library.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/program_end.h"
#include "platform/state_dump.h"
#include "sim/simulation.h"
#include "ui/messages.h"
#include "ui/screen_text.h"

FrameState frame;

namespace {
// Nine captions of eight characters, the caption of Fn at character 8 (n - 1), then ESC at 71.
const char* const menuBarText =
    "F1-Help F2-Add  F3-Line F4-Par  F5-File F6-StripF7-Sim  F8-Opt  F9-CalcESC-Quit ";
const char* const f3Word = "Line";
const char* const f4Word = "Par";

// A data file is missing: its text, and the program ends.
[[noreturn]] void missing(const char* text, bool atRow22 = true) {
  if (atRow22) gotoXY(1, 22);
  writeLine(text);
  endProgram(0);
}

void loadStrokedFont() {
  DosFile f;
  if (!resetFile(f, dataPath("litt.chr"), 1)) missing("LITT.CHR ??");
  size_t size = static_cast<size_t>(fileSize(f));
  void* block = heapTake(size);
  if (!readRecords(f, block, size)) checkIo();
  closeFile(f);
  if (registerFont(block, size) < 0)
    writeLine("The stroked font LITT.CHR was refused: plots go without their small font.");
}

void loadGlyphFont() {
  DosFile f;
  if (!resetFile(f, dataPath("3.fnt"), 128)) missing("3.FNT ??");
  auto* block = static_cast<uint8_t*>(heapTake(glyphFontSize));
  setGlyphFont(block);
  if (!readRecords(f, block, glyphFontSize / 128)) checkIo();
  closeFile(f);
}

void writeFrameState(nlohmann::json& state) {
  state["cursor"] = {{"x", keys.cursorX}, {"y", keys.cursorY}, {"shape", keys.cursorShape}};
}

// The image of a rectangle of the bar, put back inverted.
void invertArea(int x1, int y1, int x2, int y2) {
  unsigned size = imageSize(x1, y1, x2, y2);
  void* image = heapTake(size);
  getImage(x1, y1, x2, y2, image);
  putImage(x1, y1, image, notPut);
  heapGive(image, size);
}

void* takeArea(int x1, int y1, int x2, int y2) {
  void* image = heapTake(imageSize(x1, y1, x2, y2));
  getImage(x1, y1, x2, y2, image);
  return image;
}
}  // namespace

void startUp() {
  registerStatePart(writeFrameState);
  registerStatePart(writeMessagesState);
  initSimulation();
  loadStrokedFont();
  loadGlyphFont();
  if (!resetFile(messages.messageFile, dataPath("zenk.hlp"), 79)) missing("ZENK.HLP ??");
  if (!openBlockLibrary()) missing("ZENK-x.BLC ??");
  DosFile pictures;
  if (!resetFile(pictures, dataPath("zenk.pic"), 128)) missing("ZENK.PIC ??", false);
  loadPictures(pictures);
  closeFile(pictures);
  startScreen();
}

void initGraphics() {
  int driver = cgaDriver, mode = cgaHi;
  initGraph(driver, mode, "");
  int code = graphResult();
  if (code != grOk) {
    writeLine(graphErrorMessage(code));
    endProgram(0);
  }
  graphDefaults();
  setTextJustify(leftText, topText);
  frame.maxX = getMaxX();
  frame.maxY = getMaxY();
  frame.stripRight = frame.maxX;
  frame.stripTop = frame.maxY - 51;
  frame.stripFrameTop = frame.stripTop + 2;
  frame.stripBottom = frame.maxY;
  frame.stripRow1 = frame.stripTop + 5;
  frame.stripRow2 = frame.stripRow1 + 23;
  frame.diagramRight = frame.maxX - 1;
  frame.diagramBottom = frame.stripTop - 1;
  frame.fullScreenImageSize = imageSize(0, 0, frame.maxX, frame.maxY);
  keys.cursorX = frame.maxX / 10;
  keys.cursorY = frame.maxY / 6;
}

void drawMenuBar() {
  drawTextInBox(0, 0, frame.maxX, 9, " ");
  drawTextInBox(0, 1, frame.maxX, 9, menuBarText);
  for (int n = 1; n <= 9; ++n) invertArea(64 * (n - 1), 0, 64 * (n - 1) + 15, 8);
  invertArea(568, 0, 591, 8);
  std::string bar = menuBarText;
  int w = textWidth(bar.substr(0, bar.find("F3-") + 3)) - 2;  // the left of the F3 word's image
  if (!frame.f3CaptionImage) {
    int h = textHeight(bar);
    frame.f3CaptionImage = takeArea(w, 0, w + textWidth(f3Word) + 2, h);
    int x4 = w + textWidth(std::string(f3Word) + " F4-");
    frame.f4CaptionImage = takeArea(x4, 0, x4 + textWidth(f4Word), h);
  } else if (lines.lineMode) {
    putImage(w, 0, frame.f3CaptionImage, notPut);  // a line is being drawn: F3 shows inverted
  }
}

void mainLoop() {
  for (;;) {
    waitKeyWithCursor();
    frame.lastCommand = readCommandKey();
    dispatchCommand(frame.lastCommand);
    runAfterCommand();
  }
}

void runProgram() {
  textMode(co80);
  startUp();
  initGraphics();
  setUpScreen();
  toggleCursor();
  mainLoop();
}

void resetFrame() { frame = FrameState{}; }
