// The line-drawing state: whether a line is being drawn, its source block, its direction and
// the segment being drawn (screen coordinates). The links command draws with it; the view and
// the model files end a line before they redraw or leave the diagram.
#pragma once
#include <cstdint>

struct LineState {
  uint8_t lineMode = 0;       // a line is being drawn
  uint8_t lineSource = 0;     // the block whose output the line carries, 0 none
  uint8_t lineDirection = 1;  // 1 right, 2 left, 3 up, 4 down
  int segStartX = 0, segStartY = 0;  // the segment being drawn; empty when start = end
  int segEndX = 0, segEndY = 0;
};
extern LineState lines;

// Stores the segment being drawn (world = screen + origin) and restarts it at the cursor.
void appendSegment();
// Stores the segment being drawn when it is not empty and switches line drawing off.
void endLine();
// Line drawing on and off, with the arrow cursor and the inverted F3 caption.
void startLineMode();
void stopLineMode();
// What a cursor move does while a line is being drawn (the links command sets it).
void setLineExtender(void (*extend)(int x, int y));
// What endLine calls once a line is finished (the undo history records the change).
void setLineEndWatcher(void (*ended)());
// Extends the line being drawn towards (x, y); nothing while no extender is set.
void extendLine(int x, int y);
void resetLineState();
