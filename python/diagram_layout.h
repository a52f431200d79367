// The layout of a diagram written as code: the blocks that have no position of their own are
// placed in columns by their signal flow, left to right, and the lines that code joined are
// drawn as the editor stores them: horizontal and vertical segments from the output to the
// input, each line a tree of segments carrying its source, feedback run below the blocks.
// Pure geometry on plain records; it touches no model.
#pragma once
#include <string>
#include <vector>

struct LayoutBlock {
  int type = 0;
  int width = 0, height = 0;  // the picture's size pair: it covers x..x+width, y..y+height
  int x = 0, y = 0;           // world position of the picture's top-left corner
  bool placed = false;        // the layout places it (otherwise it stays where it is)
  bool madeInCode = false;    // its output line is the layout's (a stub when it feeds nothing)
  int inputs[2] = {0, 0};     // the blocks feeding the inputs the kind has (1-based, 0 none)
  bool routed[2] = {false, false};  // the line into this input is the layout's
};

struct LayoutSegment {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int source = 0;
  int direction = 1;  // 1 right, 2 left, 3 up, 4 down
};

// The world the editor scrolls over: every picture and line lies within these coordinates, so
// that the view's origin (half screens of 318 columns and 68 rows) stays in 16 bits.
constexpr int worldLow = -32000, worldHigh = 32000;

// The rows of a picture where its input `input` (0 or 1) enters and its output leaves.
int inputRow(const LayoutBlock& b, int input);
int outputRow(const LayoutBlock& b);

// Places the blocks marked `placed` (below every other block and drawn line, `drawn`) and makes
// the segments of the routed lines and of the stubs into `made`; false with `error` when the
// diagram does not fit the world.
bool layOut(std::vector<LayoutBlock>& blocks, const std::vector<LayoutSegment>& drawn,
            std::vector<LayoutSegment>& made, std::string& error);
