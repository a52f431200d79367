// Lines with their styles and thickness, the current position, rectangles and circles.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include "graph_state.h"

namespace {
// The patterns of the predefined styles, bit 15 first along the line.
const uint16_t stylePatterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// The aspect of a pixel (width / height, over 10000): a 640 x 200 pixel on a 4:3 display is
// 5:12, a 320 x 200 pixel 5:6.
constexpr int aspectDenominator = 10000;
int aspectNumerator() { return fourColours() ? 8333 : 4167; }

uint16_t currentPattern() {
  int style = adapter.lines.lineStyle;
  return style == userBitLn ? adapter.lines.upattern : stylePatterns[style];
}

void plotThick(int x, int y, bool xMajor, int thickness, uint8_t value) {
  plotAbs(x, y, value);
  if (thickness != thickWidth) return;
  if (xMajor) plotAbs(x, y - 1, value), plotAbs(x, y + 1, value);
  else plotAbs(x - 1, y, value), plotAbs(x + 1, y, value);
}

bool outsideClip(int x1, int y1, int x2, int y2) {
  return std::max(x1, x2) + 1 < adapter.clipX1 || std::min(x1, x2) - 1 > adapter.clipX2 ||
         std::max(y1, y2) + 1 < adapter.clipY1 || std::min(y1, y2) - 1 > adapter.clipY2;
}

// Plots the four mirror images of (dx, dy) about the centre.
void plotQuadrants(int cx, int cy, int dx, int dy, uint8_t value) {
  plotAbs(cx + dx, cy + dy, value);
  plotAbs(cx - dx, cy + dy, value);
  plotAbs(cx + dx, cy - dy, value);
  plotAbs(cx - dx, cy - dy, value);
}
}  // namespace

// The pixels are stepped from the end with the smaller major coordinate, so that a line and its
// reverse cover the same pixels; the pattern still starts at (x1, y1).
void drawLineAbs(int x1, int y1, int x2, int y2, uint16_t pattern, int thickness, uint8_t value) {
  if (pattern == 0 || outsideClip(x1, y1, x2, y2)) return;
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  bool xMajor = dx >= dy;
  bool reversed = xMajor ? x1 > x2 : y1 > y2;
  if (reversed) std::swap(x1, x2), std::swap(y1, y2);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int steps = xMajor ? dx : dy;
  int err = steps / 2;
  int x = x1, y = y1;
  for (int i = 0; i <= steps; ++i) {
    int bit = (reversed ? steps - i : i) & 15;
    if (pattern & (0x8000 >> bit)) plotThick(x, y, xMajor, thickness, value);
    if (xMajor) {
      x += sx, err -= dy;
      if (err < 0) y += sy, err += dx;
    } else {
      y += sy, err -= dx;
      if (err < 0) x += sx, err += dy;
    }
  }
}

void setLineStyle(int style, uint16_t pattern, int thickness) {
  if (style < solidLn || style > userBitLn || (thickness != normWidth && thickness != thickWidth)) {
    adapter.result = grError;
    return;
  }
  adapter.lines = LineSettingsType{style, pattern, thickness};
}

void getLineSettings(LineSettingsType& ls) { ls = adapter.lines; }

void line(int x1, int y1, int x2, int y2) {
  int ox = adapter.view.x1, oy = adapter.view.y1;
  drawLineAbs(ox + x1, oy + y1, ox + x2, oy + y2, currentPattern(), adapter.lines.thickness,
              pixelValue(adapter.colour));
  touchScreen();
}

void moveTo(int x, int y) { adapter.cpX = x, adapter.cpY = y; }
void moveRel(int dx, int dy) { adapter.cpX += dx, adapter.cpY += dy; }

void lineTo(int x, int y) {
  line(adapter.cpX, adapter.cpY, x, y);
  moveTo(x, y);
}

void lineRel(int dx, int dy) { lineTo(adapter.cpX + dx, adapter.cpY + dy); }
int getX() { return adapter.cpX; }
int getY() { return adapter.cpY; }

void rectangle(int x1, int y1, int x2, int y2) {
  line(x1, y1, x2, y1);
  line(x2, y1, x2, y2);
  line(x2, y2, x1, y2);
  line(x1, y2, x1, y1);
}

// The outline is the union of one point per column and one per row of each quadrant, so it is
// closed for every pair of radii and reaches exactly x +- r and y +- r * aspect.
void circle(int x, int y, int r) {
  if (r < 0) return;
  int cx = adapter.view.x1 + x, cy = adapter.view.y1 + y;
  int rx = r, ry = (r * aspectNumerator() + aspectDenominator / 2) / aspectDenominator;
  uint8_t value = pixelValue(adapter.colour);
  for (int dx = 0; dx <= rx; ++dx) {
    double t = rx == 0 ? 0.0 : static_cast<double>(dx) / rx;
    plotQuadrants(cx, cy, dx, static_cast<int>(std::lround(ry * std::sqrt(1.0 - t * t))), value);
  }
  for (int dy = 0; dy <= ry; ++dy) {
    double t = ry == 0 ? 0.0 : static_cast<double>(dy) / ry;
    plotQuadrants(cx, cy, static_cast<int>(std::lround(rx * std::sqrt(1.0 - t * t))), dy, value);
  }
  touchScreen();
}

void getAspectRatio(int& xAsp, int& yAsp) {
  xAsp = aspectNumerator();
  yAsp = aspectDenominator;
}
