// Links (F3): signal lines drawn with the cursor keys, turned, retracted and branched.
#pragma once
#include "model/diagram.h"

// F3 of the main loop: ends the line being drawn, or starts a branch from the stored segment
// under the cursor (alert 10 when there is none).
void lineCommand();
// The hit test of a stored segment: within 5 columns and 2 rows of the cursor's world point.
// On a hit the cursor moves onto the segment.
bool hitSegment(const LinkSegment& s);
// Starts a branch of the first stored segment that the hit test finds, with its source and
// direction; false, with nothing changed, when the cursor lies on no segment.
bool branchUnderCursor();
// What a cursor move towards (x, y) does while a line is being drawn: lengthen the segment,
// turn, retract, or connect into the block that the move reaches. The cursor is hidden.
void drawLineTowards(int x, int y);
