// Links: the segment being drawn grows with the cursor, turns, retracts and ends in a block's
// first free input; F3 ends it or branches a new line from a stored one.
#include "editor/links.h"
#include <algorithm>
#include "editor/diagram_view.h"
#include "editor/line_state.h"
#include "model/diagram.h"
#include "platform/graph.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/screen_text.h"

namespace {
constexpr int hitColumns = 5, hitRows = 2;  // the hit box around the cursor
constexpr int msgNoLineHere = 10, msgNoFreeInput = 12;

bool segmentEmpty() {
  return lines.segStartX == lines.segEndX && lines.segStartY == lines.segEndY;
}

bool opposite(int a, int b) {
  return (a == dirRight && b == dirLeft) || (a == dirLeft && b == dirRight) ||
         (a == dirUp && b == dirDown) || (a == dirDown && b == dirUp);
}

// The cursor and the end of the segment being drawn move to (x, y).
void moveEnd(int x, int y) {
  keys.cursorX = lines.segEndX = x;
  keys.cursorY = lines.segEndY = y;
}

// Moves the shown cursor to a screen point, hiding it on the way.
void putCursorAt(int x, int y) {
  toggleCursor();
  keys.cursorX = x;
  keys.cursorY = y;
  toggleCursor();
}

// The first block, in list order, whose screen picture contains (x, y); 0 none.
int blockOnScreenAt(int x, int y) {
  return blockAtPoint(x + diagram.originX, y + diagram.originY);
}

// The line runs into block n, moving in direction d towards (x, y): it takes the block's
// first free input, or is refused and its current segment taken back.
void connectInto(int n, int d, int x, int y) {
  Block b = getBlock(n);
  const bool two = inputCount(b.type) == 2;
  if (b.input1 != 0 && !(two && b.input2 == 0)) {
    alert(msgNoFreeInput);
    if (!segmentEmpty()) {
      setColor(0);
      line(lines.segStartX, lines.segStartY, lines.segEndX, lines.segEndY);
      setColor(15);
      putPixel(lines.segStartX, lines.segStartY, 15);  // the start belongs to the line before
    }
    moveEnd(lines.segStartX, lines.segStartY);
    return;
  }
  (b.input1 == 0 ? b.input1 : b.input2) = lines.lineSource;
  putBlock(n, b);
  // The line stops on the edge it meets, never behind the cursor.
  const int left = b.x - diagram.originX, top = b.y - diagram.originY;
  const int w = screenText.pictureWidth[b.type], h = screenText.pictureHeight[b.type];
  const int cx = keys.cursorX, cy = keys.cursorY;
  if (d == dirRight) x = std::max(left, cx);
  else if (d == dirLeft) x = std::min(left + w, cx);
  else if (d == dirUp) y = std::min(top + h, cy);
  else y = std::max(top, cy);
  setColor(15);
  line(cx, cy, x, y);
  moveEnd(x, y);
  toggleCursor();  // the arrow shows at the edge and stays there as the arrowhead
  endLine();
  toggleCursor();  // hidden again: the cursor move that called us shows it
  alert(0);
}

void continueLine(int d, int x, int y) {
  if (int n = blockOnScreenAt(x, y)) {
    connectInto(n, d, x, y);
    return;
  }
  setColor(15);
  line(keys.cursorX, keys.cursorY, x, y);
  moveEnd(x, y);
}

void turnLine(int d, int x, int y) {
  if (!opposite(d, lines.lineDirection)) {
    alert(0);
    if (!segmentEmpty()) {
      toggleCursor();  // the old arrow stays at the corner as the arrowhead
      appendSegment();
    }
    keys.cursorShape = static_cast<uint8_t>(d);
    lines.segStartX = lines.segEndX = keys.cursorX;
    lines.segStartY = lines.segEndY = keys.cursorY;
    lines.lineDirection = static_cast<uint8_t>(d);
    return;
  }
  if (segmentEmpty()) {
    alert(0);  // a line cannot turn back on itself at a corner
    return;
  }
  // Retract, never past the segment's start.
  const int sx = lines.segStartX, sy = lines.segStartY, ex = keys.cursorX, ey = keys.cursorY;
  if ((sx >= x && sx <= ex) || (sx <= x && sx >= ex)) x = sx;
  if ((sy >= y && sy <= ey) || (sy <= y && sy >= ey)) y = sy;
  setColor(0);
  line(ex, ey, x, y);
  setColor(15);
  putPixel(x, y, 15);  // the new end is still part of the line
  moveEnd(x, y);
}
}  // namespace

void drawLineTowards(int x, int y) {
  int d = dirDown;
  if (x > keys.cursorX) d = dirRight;
  else if (x < keys.cursorX) d = dirLeft;
  else if (y < keys.cursorY) d = dirUp;
  if (d == lines.lineDirection) continueLine(d, x, y);
  else turnLine(d, x, y);
  diagram.diagramEdited = 1;
  diagram.modelSaved = 0;
}

bool hitSegment(const LinkSegment& s) {
  const int cx = keys.cursorX + diagram.originX, cy = keys.cursorY + diagram.originY;
  const bool horizontal = s.direction == dirRight || s.direction == dirLeft;
  if (!horizontal && s.direction != dirUp && s.direction != dirDown) return false;
  // Across the segment it must lie in the box; along it, cross the box or end inside it.
  const int across = horizontal ? s.y1 : s.x1;
  const int acrossLo = horizontal ? cy - hitRows : cx - hitColumns;
  const int acrossHi = horizontal ? cy + hitRows : cx + hitColumns;
  if (across < acrossLo || across > acrossHi) return false;
  const int lo = horizontal ? std::min(s.x1, s.x2) : std::min(s.y1, s.y2);
  const int hi = horizontal ? std::max(s.x1, s.x2) : std::max(s.y1, s.y2);
  const int boxLo = horizontal ? cx - hitColumns : cy - hitRows;
  const int boxHi = horizontal ? cx + hitColumns : cy + hitRows;
  int along = 0;
  if (lo <= boxLo && hi >= boxHi) along = horizontal ? cx : cy;  // only across onto it
  else if (lo >= boxLo && lo <= boxHi) along = lo;
  else if (hi >= boxLo && hi <= boxHi) along = hi;
  else return false;
  if (horizontal) putCursorAt(along - diagram.originX, across - diagram.originY);
  else putCursorAt(across - diagram.originX, along - diagram.originY);
  return true;
}

bool branchUnderCursor() {
  for (const LinkSegment* s = diagram.segmentList; s; s = s->next) {
    if (!hitSegment(*s)) continue;
    lines.segStartX = lines.segEndX = keys.cursorX;
    lines.segStartY = lines.segEndY = keys.cursorY;
    lines.lineSource = static_cast<uint8_t>(s->source);
    lines.lineDirection = s->direction;
    startLineMode();
    return true;
  }
  return false;
}

void lineCommand() {
  if (lines.lineMode) {
    endLine();
    return;
  }
  if (diagram.segmentCount == 0) return;
  if (!branchUnderCursor()) alert(msgNoLineHere);
}
