// The diagram view: main screen, strip, drawing, scrolling and the cursor moves.
#include "editor/diagram_view.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>
#include "ui/frame.h"
#include "editor/line_state.h"
#include "model/block_library.h"
#include "model/diagram.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

// The strip images, their common byte size and whether the strip is shown. The images are
// allocated at first use and released by resetView.
ViewState view;

namespace {
constexpr int diagramLeft = 2, diagramTop = 11;
constexpr int stepX = 10, stepY = 3;  // the cursor keys' steps; the keypad digits step by 1

int halfWidth() { return (frame.diagramRight - diagramLeft) / 2; }
int halfHeight() { return (frame.diagramBottom - diagramTop) / 2; }

// Kinds above blockKindCount get size 0, so the picture tables are not read past their end.
int pictureW(BlockType t) { return t <= blockKindCount ? screenText.pictureWidth[t] : 0; }
int pictureH(BlockType t) { return t <= blockKindCount ? screenText.pictureHeight[t] : 0; }

bool insideArea(int x, int y) {
  return x >= diagramLeft && x <= frame.diagramRight && y >= diagramTop &&
         y <= frame.diagramBottom;
}

// Whether any part of block b's picture lies in the diagram area at the present origin.
bool blockVisible(const Block& b) {
  // Blocks are stored in diagram coordinates; subtracting the origin gives screen coordinates.
  // Touching the edge of the area already counts as visible.
  int x = b.x - diagram.originX, y = b.y - diagram.originY;
  return x <= frame.diagramRight && x + pictureW(b.type) >= diagramLeft &&
         y <= frame.diagramBottom && y + pictureH(b.type) >= diagramTop;
}

void drawBlockClipped(const Block& b) {
  if (!isBlockKind(b.type) || !blockVisible(b)) return;
  if (const uint8_t* pic = screenText.picture[b.type])
    putImageClipped(b.x - diagram.originX, b.y - diagram.originY, pic, copyPut, diagramLeft,
                    diagramTop, frame.diagramRight, frame.diagramBottom);
}

// A segment is drawn when one of its ends lies in the area, clamped into it, with the arrow
// of its direction at the clamped end.
void drawSegmentClamped(const LinkSegment& s) {
  int x1 = s.x1 - diagram.originX, y1 = s.y1 - diagram.originY;
  int x2 = s.x2 - diagram.originX, y2 = s.y2 - diagram.originY;
  if (!insideArea(x1, y1) && !insideArea(x2, y2)) return;
  // One end is inside, so a horizontal or vertical segment has its shared coordinate inside too
  // and stays straight when clamped.
  x1 = std::clamp(x1, diagramLeft, frame.diagramRight);
  x2 = std::clamp(x2, diagramLeft, frame.diagramRight);
  y1 = std::clamp(y1, diagramTop, frame.diagramBottom);
  y2 = std::clamp(y2, diagramTop, frame.diagramBottom);
  setColor(15);
  line(x1, y1, x2, y2);
  int d = s.direction;
  // Directions 1 to 4 select an arrow picture; with another value, or no picture loaded, the line
  // stays without an arrow.
  if (d < 1 || d > 4 || !screenText.cursorPicture[d]) return;
  putImageClipped(x2 + cursorHotSpot[d][0], y2 + cursorHotSpot[d][1], screenText.cursorPicture[d],
                  xorPut, diagramLeft, diagramTop, frame.diagramRight, frame.diagramBottom);
}

void putPicture(const Block& b, int mode) {
  if (isBlockKind(b.type) && screenText.picture[b.type])
    putImage(b.x - diagram.originX, b.y - diagram.originY, screenText.picture[b.type], mode);
}

// Up to `steps` waits of 10 ms, each only while no key is waiting.
void blinkPause(int steps) {
  // The wait is cut into short steps so that a key ends it quickly; 50 steps make half a second at
  // most.
  for (int i = 0; i < steps && !keyPressed(); ++i) delayMs(10);
}

// The strip rectangle (1, stripTop)-(maxX, maxY) into one of the two strip images.
void takeStripImage(void*& image) {
  // The buffer is allocated once and then reused, so stripImageSize must be set before the first
  // call, as setUpMainScreen does.
  if (!image) image = heapTake(view.stripImageSize);
  getImage(1, frame.stripTop, frame.maxX, frame.maxY, image);
}

// Del: the block under the cursor goes after the user confirmed it, window and block
// blinking in opposite phase meanwhile.
void deleteUnderCursor() {
  int n = 0;
  if (!blockAt(n)) return;
  showBlock(n, 0);  // any scroll happens before the window is opened and the cursor hidden
  toggleCursor();
  void* saved = nullptr;
  const int x1 = 174, y1 = 175, x2 = 466, y2 = 198;
  bool opened = openWindow(x1, y1, x2, y2, saved);
  if (opened) drawText(184, 182, "Delete this block?  Y/N");
  showBlock(n, 1);
  // This copy of the window with its text serves the blinking; `saved` is separate and goes to
  // closeWindow at the end. The same size applies to both.
  unsigned size = imageSize(x1, y1, x2, y2);
  std::vector<uint8_t> windowImage(size);
  if (opened) getImage(x1, y1, x2, y2, windowImage.data());
  while (!keyPressed()) {
    delayMs(400);
    if (opened) putImage(x1, y1, windowImage.data(), notPut);
    showBlock(n, 3);
    // A key may end the loop in either phase, so the code below closes the window and puts the
    // block back in its normal picture.
    if (keyPressed()) break;
    delayMs(400);
    if (opened) putImage(x1, y1, windowImage.data(), copyPut);
    showBlock(n, 1);
  }
  uint8_t key = readKey();
  if (key == 0) readKey();  // an extended key answers yes, like any key but N and ESC
  key = static_cast<uint8_t>(std::toupper(key));
  if (opened) closeWindow(x1, y1, saved, size);
  showBlock(n, 3);
  if (key == 'N' || key == 27) {
    toggleCursor();
    return;
  }
  deleteBlock(n);
}
}  // namespace

void putImageClipped(int x, int y, const void* image, int mode, int left, int top, int right,
                     int bottom) {
  const uint8_t* src = static_cast<const uint8_t*>(image);
  // The image starts with width - 1 and height - 1 as two 16-bit values, low byte first. The rows
  // follow, one bit per pixel with the leftmost in the high bit, each row padded to whole bytes.
  const int w = (src[0] | src[1] << 8) + 1, h = (src[2] | src[3] << 8) + 1;
  // The visible part in the image's own coordinates: with x = 0, left = 2 and w = 24, columns 2 to
  // 23 remain if the right edge does not cut them.
  const int cx1 = std::max(x, left) - x, cx2 = std::min(x + w - 1, right) - x;
  const int cy1 = std::max(y, top) - y, cy2 = std::min(y + h - 1, bottom) - y;
  if (cx1 > cx2 || cy1 > cy2) return;
  if (cx1 == 0 && cy1 == 0 && cx2 == w - 1 && cy2 == h - 1) {
    putImage(x, y, image, mode);
    return;
  }
  const int sw = cx2 - cx1 + 1, sh = cy2 - cy1 + 1;
  // Row lengths are rounded up to bytes, so 10 pixels take 2. The cut image has its own row
  // length, which may be shorter than the source's.
  const int srcRow = (w + 7) / 8, subRow = (sw + 7) / 8;
  std::vector<uint8_t> sub(4 + static_cast<size_t>(subRow) * sh, 0);
  sub[0] = static_cast<uint8_t>(sw - 1), sub[1] = static_cast<uint8_t>((sw - 1) >> 8);
  sub[2] = static_cast<uint8_t>(sh - 1), sub[3] = static_cast<uint8_t>((sh - 1) >> 8);
  for (int r = 0; r < sh; ++r) {
    const uint8_t* row = src + 4 + static_cast<size_t>(cy1 + r) * srcRow;
    uint8_t* out = sub.data() + 4 + static_cast<size_t>(r) * subRow;
    for (int c = 0; c < sw; ++c) {
      int sc = cx1 + c;
      // Pixels are copied one by one because the cut need not fall on a byte boundary: with cx1 =
      // 2, c = 8 reads bit 0x20 of source byte 1 and sets bit 0x80 of output byte 1.
      if (row[sc / 8] & (0x80 >> (sc % 8))) out[c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
    }
  }
  putImage(x + cx1, y + cy1, sub.data(), mode);
}

void setUpMainScreen() {
  drawMenuBar(lines.lineMode != 0);
  setColor(15);
  rectangle(1, 10, frame.maxX, frame.maxY);
  view.stripImageSize = imageSize(1, frame.stripTop, frame.maxX, frame.maxY);
  // What lies under the strip is saved before the area is cleared, and the finished strip is saved
  // after it is drawn. From then on showStrip and hideStrip can exchange the two images.
  takeStripImage(view.underStripImage);
  clearArea(1, frame.stripTop, frame.maxX, frame.maxY);
  line(1, frame.stripTop, frame.maxX, frame.stripTop);
  rectangle(1, frame.stripFrameTop, frame.maxX, frame.maxY);
  drawStripRows(1);
  takeStripImage(view.stripImage);
  view.stripShown = 1;
  placeDiagramArea(true);
}

void drawStripRows(int first) {
  clearArea(2, frame.stripRow1, frame.maxX - 1, frame.maxY - 2);
  for (int k = 0; k < 2; ++k) {
    // Shows chooser rows first and first + 1, the second 23 pixels lower, with 2 pixels between
    // neighbouring pictures.
    int row = first + k, x = 3, top = frame.stripRow1 + 23 * k;
    for (int i = 1; i <= chooserCount(row); ++i) {
      BlockType kind = chooserKind(row, i);
      if (screenText.picture[kind]) putImage(x, top, screenText.picture[kind], copyPut);
      x += pictureW(kind) + 2;
    }
  }
}

void showStrip() {
  // The present screen must be saved before the strip is put over it, or hideStrip would have
  // nothing current to restore.
  takeStripImage(view.underStripImage);
  putImage(1, frame.stripTop, view.stripImage, copyPut);
  placeDiagramArea(true);
}

void hideStrip() {
  // The strip is saved as it now looks, so rows changed by drawStripRows come back with the next
  // showStrip.
  takeStripImage(view.stripImage);
  putImage(1, frame.stripTop, view.underStripImage, copyPut);
  placeDiagramArea(false);
}

void toggleStrip() {
  if (view.stripShown) {
    // The area is enlarged first, so that the redraw also fills the space the strip occupied.
    placeDiagramArea(false);
    redrawDiagram();
    view.stripShown = 0;
    // The frame's sides go on through the row between the strip's line and its box.
    putPixel(1, frame.stripTop + 1, 15);
    putPixel(frame.maxX, frame.stripTop + 1, 15);
  } else if (keys.cursorY > frame.stripTop - 1) {
    // The cursor stands where the strip would appear, so the strip is refused and nothing changes.
    alert(11);
  } else {
    // The cursor is taken off first; otherwise it would be saved as part of the picture under the
    // strip.
    toggleCursor();
    showStrip();
    toggleCursor();
    view.stripShown = 1;
  }
}

// Segments are drawn after the blocks and so lie over them. Clearing the area also wipes the
// cursor, and the final toggle brings it back; a caller that needs it hidden must toggle once
// more.
void redrawDiagram() {
  if (lines.lineMode) endLine();
  clearArea(diagramLeft, diagramTop, frame.diagramRight, frame.diagramBottom);
  for (Block* b = diagram.blockList; b; b = b->next) drawBlockClipped(*b);
  for (LinkSegment* s = diagram.segmentList; s; s = s->next) drawSegmentClamped(*s);
  toggleCursor();
}

void scrollView(int dx, int dy) {
  if (diagram.blockCount == 0) return;
  const int16_t oldX = diagram.originX, oldY = diagram.originY;
  if (lines.lineMode) endLine();
  // Only the sign of dx or dy matters, and dx goes first, so a call moves the view by half an area
  // along one axis.
  if (dx < 0) diagram.originX = static_cast<int16_t>(diagram.originX - halfWidth());
  else if (dx > 0) diagram.originX = static_cast<int16_t>(diagram.originX + halfWidth());
  else if (dy < 0) diagram.originY = static_cast<int16_t>(diagram.originY - halfHeight());
  else if (dy > 0) diagram.originY = static_cast<int16_t>(diagram.originY + halfHeight());
  for (Block* b = diagram.blockList; b; b = b->next) {
    // One visible block is enough to accept the new origin. If there is none, the old origin is
    // restored and the diagram is not redrawn, so the view cannot be scrolled into empty space.
    if (!blockVisible(*b)) continue;
    redrawDiagram();
    return;
  }
  diagram.originX = oldX;
  diagram.originY = oldY;
}

void moveCursorTo(int x, int y) {
  if (!insideArea(x, y)) {
    const int oldX = diagram.originX, oldY = diagram.originY;
    if (x != keys.cursorX) scrollView(x - keys.cursorX, 0);
    else scrollView(0, y - keys.cursorY);
    // The scroll was refused, so the cursor stays where it is.
    if (diagram.originX == oldX && diagram.originY == oldY) return;
    // The redraw put the cursor at its old screen position. It is taken off there, and cursor and
    // target are shifted against the origin to keep their places in the diagram: if originX grows
    // by 100, both x values drop by 100.
    toggleCursor();
    keys.cursorX += oldX - diagram.originX, x += oldX - diagram.originX;
    keys.cursorY += oldY - diagram.originY, y += oldY - diagram.originY;
    toggleCursor();
  }
  // The cursor must be erased before its coordinates change and drawn again after.
  toggleCursor();
  if (lines.lineMode) {
    extendLine(x, y);
  } else {
    keys.cursorX = x;
    keys.cursorY = y;
  }
  toggleCursor();
}

// Counted from the area's left column, as the rows are from its top: a picture at the
// left of a grid step is then drawn inside the frame, not over it.
int gridOriginX(int x) {
  // Division truncates toward zero, so offsets left of the area need one more step down: with a
  // half width of 100, an offset of -50 gives q = 0, then -1, and the origin becomes -100.
  int q = (x - diagramLeft) / halfWidth();
  if (x - diagramLeft < 0) --q;
  return halfWidth() * q;
}

int gridOriginY(int y) {
  int q = (y - diagramTop) / halfHeight();
  if (y - diagramTop < 0) --q;
  return halfHeight() * q;
}

int blockAtPoint(int worldX, int worldY) {
  int n = 1;
  // The number is the block's position in the list, counted from 1. Where pictures overlap, the
  // earlier block wins; the right and bottom limits count as hits.
  for (Block* b = diagram.blockList; b; b = b->next, ++n) {
    int right = b->x + screenText.pictureWidth[b->type <= blockKindCount ? b->type : 0];
    int bottom = b->y + screenText.pictureHeight[b->type <= blockKindCount ? b->type : 0];
    if (worldX >= b->x && worldX <= right && worldY >= b->y && worldY <= bottom) return n;
  }
  return 0;
}

bool blockAt(int& number) {
  number = 0;
  // The number is 0 whenever the result is false, including while a line is being drawn.
  if (lines.lineMode || diagram.blockCount == 0) return false;
  number = blockAtPoint(keys.cursorX + diagram.originX, keys.cursorY + diagram.originY);
  return number != 0;
}

// Scrolls first if the picture is not wholly visible, then draws by mode: 1 inverted, 3 normal, 2
// blinking until a key waits. Mode 0 only brings the block into view.
void showBlock(int n, int mode) {
  Block b = getBlock(n);
  const int w = pictureW(b.type), h = pictureH(b.type);
  if (b.x < diagram.originX + diagramLeft || b.x + w > diagram.originX + frame.diagramRight ||
      b.y < diagram.originY + diagramTop || b.y + h > diagram.originY + frame.diagramBottom) {
    diagram.originX = static_cast<int16_t>(gridOriginX(b.x));
    diagram.originY = static_cast<int16_t>(gridOriginY(b.y));
    redrawDiagram();
  }
  switch (mode) {
    case 1: putPicture(b, notPut); break;
    case 3: putPicture(b, copyPut); break;
    case 2:
      // Each pass ends with the normal picture, so the block is not left inverted. The key stays
      // unread for the caller.
      while (!keyPressed()) {
        putPicture(b, notPut);
        blinkPause(50);
        putPicture(b, copyPut);
        blinkPause(50);
      }
      break;
    default: break;
  }
}

void afterCommand() {
  const int x = keys.cursorX, y = keys.cursorY;
  switch (frame.lastCommand) {
    case cmdHome: scrollView(-1, 0); break;
    case cmdUp: moveCursorTo(x, y - stepY); break;
    case cmdPgUp: scrollView(0, -1); break;
    case cmdLeft: moveCursorTo(x - stepX, y); break;
    case cmdRight: moveCursorTo(x + stepX, y); break;
    case cmdEnd: scrollView(1, 0); break;
    case cmdDown: moveCursorTo(x, y + stepY); break;
    case cmdPgDn: scrollView(0, 1); break;
    case cmdIns:
      messages.soundOn = !messages.soundOn;
      // The alert comes only after switching the sound on.
      if (messages.soundOn) alert(0);
      break;
    case cmdDel: deleteUnderCursor(); break;
    case cmdDigit8: moveCursorTo(x, y - 1); break;
    case cmdDigit2: moveCursorTo(x, y + 1); break;
    case cmdDigit4: moveCursorTo(x - 1, y); break;
    case cmdDigit6: moveCursorTo(x + 1, y); break;
    default: break;
  }
}

void resetView() {
  // The images are released while their size is still known; the assignment below clears both
  // pointers and size, so the next use allocates anew.
  if (view.stripImage) heapGive(view.stripImage, view.stripImageSize);
  if (view.underStripImage) heapGive(view.underStripImage, view.stripImageSize);
  view = ViewState{};
}
