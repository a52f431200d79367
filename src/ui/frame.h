// The screen geometry that every drawing command uses, the two menu-bar caption images
// that commands invert to show their mode, and the main menu bar itself.
#pragma once
#include <cstdint>
#include "ui/keys.h"
#include "ui/short_text.h"

struct FrameState {
  int maxX = 639, maxY = 199;
  int stripRight = 639, stripTop = 148, stripFrameTop = 150, stripBottom = 199;
  int stripRow1 = 153, stripRow2 = 176;
  int diagramRight = 638, diagramBottom = 147;
  unsigned fullScreenImageSize = 0;
  void* f3CaptionImage = nullptr;
  void* f4CaptionImage = nullptr;
  int f3CaptionX = 0, f4CaptionX = 0;  // the columns where the caption images go
  CommandCode lastCommand = cmdOther;
};
extern FrameState frame;
constexpr int realSize = 4;

// Sets the geometry from the adapter's largest coordinates (after the graphics mode is on).
void setScreenGeometry();
// The bottom of the diagram area: right above the strip, or down to the frame's inside when
// the strip is hidden.
void placeDiagramArea(bool aboveStrip);
// Puts back a bottom of the diagram area kept earlier.
void restoreDiagramBottom(int bottom);
// Reads the next key of a command loop and keeps it as the last command.
CommandCode readLoopCommand();
// The bar on the top line with its inverted key names; takes the caption images on the first
// call and shows F3 inverted while a line is being drawn (lineDrawn).
void drawMenuBar(bool lineDrawn);
// Puts the rectangle back inverted (the key names of a bar).
void invertArea(int x1, int y1, int x2, int y2);
// Clears the box and draws s at its top-left corner clipped to it; the caller's viewport is
// restored and the current position moved to the cursor.
void drawTextInBox(int x1, int y1, int x2, int y2, const ShortText& s);
// Clears the rectangle (x1, y1)-(x2, y2); the viewport is the whole screen afterwards.
void clearArea(int x1, int y1, int x2, int y2);
void resetFrame();
