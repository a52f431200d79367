// The graphics adapter's state record and the primitives its parts share. Everything here works
// in absolute screen coordinates; the public operations of graph.h add the viewport's origin.
#pragma once
#include <cstdint>
#include "graph.h"
#include "screen.h"
#include "stroked_font.h"

struct GraphState {
  bool initialised = false;  // between initGraph and closeGraph
  int mode = cgaHi;
  int result = grOk;         // what graphResult reports next
  ViewPortType view{0, 0, 639, 199, true};
  // The rectangle that drawing may touch: the viewport within the screen (clipping on) or the
  // whole screen (clipping off). Inclusive corners.
  int clipX1 = 0, clipY1 = 0, clipX2 = 639, clipY2 = 199;
  int colour = 1;
  int bkColour = 0;
  LineSettingsType lines{solidLn, 0xFFFF, normWidth};
  TextSettingsType text{defaultFont, horizDir, 1, leftText, topText};
  int cpX = 0, cpY = 0;      // current position, relative to the viewport
  bool fontRegistered = false;
  StrokedFont stroked;       // the registered small font
};

extern GraphState adapter;

inline bool fourColours() { return adapter.mode != cgaHi; }
// The pixel value that a colour number writes in the current mode.
inline uint8_t pixelValue(int colour) {
  return static_cast<uint8_t>(fourColours() ? (colour & 3) : (colour != 0 ? 1 : 0));
}
inline bool insideClip(int x, int y) {
  return x >= adapter.clipX1 && x <= adapter.clipX2 && y >= adapter.clipY1 && y <= adapter.clipY2;
}
inline void plotAbs(int x, int y, uint8_t value) {
  if (insideClip(x, y)) screen.pixels[y][x] = value;
}

// Recomputes the clipping rectangle after a change of viewport or mode.
void updateClip();
// A line from end point to end point (both drawn) with a 16-bit pattern (bit 15 first) and a
// thickness of 1 or 3, in the pixel value given, clipped. Does not touch the screen version.
void drawLineAbs(int x1, int y1, int x2, int y2, uint16_t pattern, int thickness, uint8_t value);
