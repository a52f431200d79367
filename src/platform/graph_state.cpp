// The adapter's modes, viewport, colours and pixels.
#include <algorithm>
#include <cstring>
#include "graph_state.h"

// Shared with the line, circle and text code; getMaxX, getMaxColor and pixelValue follow its mode
// from the moment that field is assigned.
GraphState adapter;

namespace {
struct ErrorText {
  int code;
  const char* text;
};

const ErrorText errorTexts[] = {
    {grOk, "No error"},
    {grNoInitGraph, "Graphics not initialized (use initGraph)"},
    {grNotDetected, "Graphics hardware not detected"},
    {grFontNotFound, "Font file not found"},
    {grInvalidMode, "Invalid graphics mode for selected driver"},
    {grError, "Graphics error"},
    {grInvalidFont, "Invalid font file"},
    {grInvalidFontNum, "Invalid font number"},
};

bool validMode(int mode) { return mode >= cgaC0 && mode <= cgaHi; }

// Shows `mode` on the display memory: geometry, colours, palette, a cleared framebuffer.
void switchScreen(int mode) {
  adapter.mode = mode;
  screen.width = mode == cgaHi ? 640 : 320;
  screen.height = 200;
  screen.colours = mode == cgaHi ? 2 : 4;
  screen.palette = mode == cgaHi ? 0 : mode;
  screen.background = 0;
  std::memset(screen.pixels, 0, sizeof screen.pixels);
  screen.mode = DisplayMode::graphics;
}

// Clears the absolute rectangle, bounded by the screen, to pixel value 0.
void clearAbs(int x1, int y1, int x2, int y2) {
  // A viewport may reach past the screen, so the corners are cut to it first: x from -10 to 400 in
  // a 320-pixel mode clears 0 to 319, 320 bytes a row.
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, getMaxX()), y2 = std::min(y2, getMaxY());
  // A rectangle wholly off the screen leaves y1 > y2 or x1 > x2; without the test on x a negative
  // length would turn into a huge size_t.
  for (int y = y1; y <= y2; ++y)
    if (x1 <= x2) std::memset(&screen.pixels[y][x1], 0, static_cast<size_t>(x2 - x1 + 1));
}
}  // namespace

// Starts from the whole screen and narrows it to the viewport, so plotAbs keeps to the screen even
// with clipping off. A viewport from x 100 to 700 gives 100 to 639 in the 640-pixel mode; one
// wholly off the screen gives an empty range that no point passes.
void updateClip() {
  adapter.clipX1 = 0, adapter.clipY1 = 0, adapter.clipX2 = getMaxX(), adapter.clipY2 = getMaxY();
  if (!adapter.view.clip) return;
  adapter.clipX1 = std::max(adapter.clipX1, adapter.view.x1);
  adapter.clipY1 = std::max(adapter.clipY1, adapter.view.y1);
  adapter.clipX2 = std::min(adapter.clipX2, adapter.view.x2);
  adapter.clipY2 = std::min(adapter.clipY2, adapter.view.y2);
}

void initGraph(int& driver, int& mode, std::string_view) {
  if (driver == detectDriver) driver = cgaDriver, mode = cgaHi;
  int error = driver != cgaDriver ? grNotDetected : !validMode(mode) ? grInvalidMode : grOk;
  if (error != grOk) {
    adapter.result = error;
    driver = error;
    return;
  }
  // Has to come before the call, which refuses every mode while this is false.
  adapter.initialised = true;
  setGraphMode(mode);
}

int graphResult() {
  // Reading the code clears it, so a caller that needs it twice has to keep it.
  int r = adapter.result;
  adapter.result = grOk;
  return r;
}

std::string graphErrorMessage(int code) {
  for (const ErrorText& e : errorTexts)
    if (e.code == code) return e.text;
  return "Graphics error (" + std::to_string(code) + ")";
}

void graphDefaults() {
  adapter.view = ViewPortType{0, 0, getMaxX(), getMaxY(), true};
  updateClip();
  adapter.colour = getMaxColor();
  adapter.bkColour = 0;
  if (fourColours()) screen.background = 0;
  adapter.lines = LineSettingsType{solidLn, 0xFFFF, normWidth};
  adapter.text = TextSettingsType{defaultFont, horizDir, 1, leftText, topText};
  adapter.cpX = adapter.cpY = 0;
  touchScreen();
}

int getMaxX() { return fourColours() ? 319 : 639; }
int getMaxY() { return 199; }
int getMaxColor() { return fourColours() ? 3 : 1; }
int getGraphMode() { return adapter.mode; }

void setGraphMode(int mode) {
  if (!adapter.initialised) {
    adapter.result = grNoInitGraph;
    return;
  }
  if (!validMode(mode)) {
    adapter.result = grInvalidMode;
    return;
  }
  // The mode goes first because graphDefaults takes the viewport and the drawing colour from
  // getMaxX, getMaxY and getMaxColor.
  switchScreen(mode);
  graphDefaults();
}

// The adapter's mode, its settings and the pixels stay as they are, and setGraphMode can still
// return to graphics.
void restoreCrtMode() {
  screen.mode = DisplayMode::text;
  touchScreen();
}

void closeGraph() {
  adapter.initialised = false;
  restoreCrtMode();
}

void clearDevice() {
  std::memset(screen.pixels, 0, sizeof screen.pixels);
  adapter.view = ViewPortType{0, 0, getMaxX(), getMaxY(), true};
  updateClip();
  adapter.cpX = adapter.cpY = 0;
  touchScreen();
}

void setViewPort(int x1, int y1, int x2, int y2, bool clip) {
  // A refused call leaves the old viewport and position in force. Corners off the screen are
  // accepted, since updateClip cuts them.
  if (x1 > x2 || y1 > y2) {
    adapter.result = grError;
    return;
  }
  adapter.view = ViewPortType{x1, y1, x2, y2, clip};
  updateClip();
  adapter.cpX = adapter.cpY = 0;
}

void getViewSettings(ViewPortType& vp) { vp = adapter.view; }

void clearViewPort() {
  clearAbs(adapter.view.x1, adapter.view.y1, adapter.view.x2, adapter.view.y2);
  adapter.cpX = adapter.cpY = 0;
  touchScreen();
}

void putPixel(int x, int y, int colour) {
  plotAbs(adapter.view.x1 + x, adapter.view.y1 + y, pixelValue(colour));
  touchScreen();
}

int getPixel(int x, int y) {
  x += adapter.view.x1, y += adapter.view.y1;
  // The bound is the screen, not the clipping rectangle, so pixels outside the viewport can be
  // read too.
  if (x < 0 || y < 0 || x > getMaxX() || y > getMaxY()) return 0;
  int v = screen.pixels[y][x];
  return fourColours() ? v : (v != 0 ? 15 : 0);
}

// Kept unreduced: in a four-colour mode 7 reads back as 7 but is drawn as 7 & 3 = 3.
void setColor(int colour) { adapter.colour = colour; }
int getColor() { return adapter.colour; }

void setBkColor(int colour) {
  if (!fourColours()) return;  // the two-colour mode's background is always black
  adapter.bkColour = colour & 15;
  screen.background = adapter.bkColour;
  touchScreen();
}

int getBkColor() { return adapter.bkColour; }

void resetGraph() {
  // Also drops the registered font and the initialised flag; the screen fields set below match the
  // default mode, cgaHi.
  adapter = GraphState{};
  screen.mode = DisplayMode::text;
  screen.width = 640, screen.height = 200, screen.colours = 2;
  screen.palette = 0, screen.background = 0;
  touchScreen();
}
