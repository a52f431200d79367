/*
 * Holds the one line being drawn and takes it from start to finish. The caller sets source and
 * direction before startLineMode; appendSegment stores each finished stretch, and endLine stores
 * the last one, leaves line mode and then calls the watcher.
 */
#include "editor/line_state.h"
#include "ui/frame.h"
#include "model/diagram.h"
#include "platform/graph.h"
#include "ui/keys.h"

LineState lines;

namespace {
void (*lineExtender)(int x, int y) = nullptr;
void (*lineEndWatcher)() = nullptr;

void putF3Caption(int mode) {
  if (frame.f3CaptionImage) putImage(frame.f3CaptionX, 0, frame.f3CaptionImage, mode);
}
}  // namespace

void appendSegment() {
  LinkSegment s;
  // With segStartX 100 and originX 40, x1 becomes 140, which no longer depends on the origin.
  s.x1 = static_cast<int16_t>(lines.segStartX + diagram.originX);
  s.y1 = static_cast<int16_t>(lines.segStartY + diagram.originY);
  s.x2 = static_cast<int16_t>(lines.segEndX + diagram.originX);
  s.y2 = static_cast<int16_t>(lines.segEndY + diagram.originY);
  s.direction = lines.lineDirection;
  s.source = lines.lineSource;
  appendSegmentWorld(s);
  lines.segStartX = lines.segEndX = keys.cursorX;
  lines.segStartY = lines.segEndY = keys.cursorY;
}

void endLine() {
  if (!lines.lineMode) return;
  if (lines.segStartX != lines.segEndX || lines.segStartY != lines.segEndY) {
    toggleCursor();  // stopLineMode draws the arrow again: it stays as the arrowhead
    appendSegment();
  }
  stopLineMode();
  // Cleared after appendSegment, which copies the source into the stored segment.
  lines.lineSource = 0;
  if (lineEndWatcher) lineEndWatcher();
}

void startLineMode() {
  toggleCursor();
  lines.lineMode = 1;
  // The shape changes between the toggles, so the old one is removed before it is replaced.
  keys.cursorShape = lines.lineDirection;
  toggleCursor();
  putF3Caption(notPut);
}

void stopLineMode() {
  toggleCursor();
  lines.lineMode = 0;
  keys.cursorShape = 0;
  toggleCursor();
  putF3Caption(copyPut);
}

void setLineExtender(void (*extend)(int x, int y)) { lineExtender = extend; }

void setLineEndWatcher(void (*ended)()) { lineEndWatcher = ended; }

void extendLine(int x, int y) {
  if (lineExtender) lineExtender(x, y);
}

// The two hooks lie outside the struct and stay set.
void resetLineState() { lines = LineState{}; }
