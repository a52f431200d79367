// The graphics adapter: a CGA with a BGI-style library. Coordinates of drawing calls are
// relative to the current viewport; with clipping on nothing is drawn outside it.
// Two-colour mode (640 x 200): pixel value 0 is the background, any other colour draws and
// getPixel gives 15. Four-colour mode (320 x 200): colours 0..3 of palette 0..3.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Drivers and modes.
constexpr int detectDriver = 0;
constexpr int cgaDriver = 1;
constexpr int cgaC0 = 0, cgaC1 = 1, cgaC2 = 2, cgaC3 = 3;  // 320 x 200, palettes 0..3
constexpr int cgaHi = 4;                                   // 640 x 200, two colours

// Error codes of graphResult.
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grInvalidMode = -10;
constexpr int grError = -11;  // a bad argument (viewport corners, line style)
constexpr int grFontNotFound = -8;
constexpr int grInvalidFont = -13;
constexpr int grInvalidFontNum = -14;

// Put modes.
constexpr int copyPut = 0, xorPut = 1, orPut = 2, andPut = 3, notPut = 4;

// Line styles and thickness.
constexpr int solidLn = 0, dottedLn = 1, centerLn = 2, dashedLn = 3, userBitLn = 4;
constexpr int normWidth = 1, thickWidth = 3;

// Fonts, directions and justification.
constexpr int defaultFont = 0, smallFont = 2;
constexpr int horizDir = 0, vertDir = 1;
constexpr int leftText = 0, centerText = 1, rightText = 2;
constexpr int bottomText = 0, topText = 2;

struct ViewPortType {
  int x1, y1, x2, y2;  // absolute screen corners
  bool clip;
};

struct LineSettingsType {
  int lineStyle;
  uint16_t upattern;
  int thickness;
};

struct TextSettingsType {
  int font, direction, charSize, horiz, vert;
};

// Initialises the adapter (driver cgaDriver or detectDriver, a cga mode); graphResult tells.
// Switches the display to graphics, clears the screen and restores the defaults.
void initGraph(int& driver, int& mode, std::string_view path);
// The result of the last graphics operation that can fail; reading it resets it to grOk.
int graphResult();
// The library's text for an error code.
std::string graphErrorMessage(int code);
// Viewport to the full screen, colour = max colour, background 0, solid thin lines, default
// font horizontal size 1, justification left/top, current position (0, 0).
void graphDefaults();
int getMaxX();
int getMaxY();
int getMaxColor();
int getGraphMode();
// Switches to `mode` (clears the screen, restores the defaults) and shows graphics.
void setGraphMode(int mode);
// Shows the text screen again (the framebuffer is kept until the next setGraphMode).
void restoreCrtMode();
void closeGraph();
// Clears the whole screen to the background, viewport to the full screen, position (0, 0).
void clearDevice();

void setViewPort(int x1, int y1, int x2, int y2, bool clip);
void getViewSettings(ViewPortType& vp);
// Clears the viewport to the background and moves the current position to (0, 0).
void clearViewPort();

void putPixel(int x, int y, int colour);
int getPixel(int x, int y);

void setColor(int colour);
int getColor();
// Two-colour mode: the background stays 0. Four-colour mode: the PC colour 0..15 shown for 0.
void setBkColor(int colour);
int getBkColor();
void setLineStyle(int style, uint16_t pattern, int thickness);
void getLineSettings(LineSettingsType& ls);

// Lines use the current colour, style and thickness. lineTo moves the current position.
void line(int x1, int y1, int x2, int y2);
void moveTo(int x, int y);
void moveRel(int dx, int dy);
void lineTo(int x, int y);
void lineRel(int dx, int dy);
int getX();
int getY();
void rectangle(int x1, int y1, int x2, int y2);
// A circle of radius r in x; y radius scaled by the adapter's aspect so that it looks round.
void circle(int x, int y, int r);
void getAspectRatio(int& xAsp, int& yAsp);

// Images: 16-bit LE width - 1, height - 1, then rows of 1 bit (two-colour) or 2 bits
// (four-colour) a pixel, each row padded to whole bytes, most significant bit leftmost.
unsigned imageSize(int x1, int y1, int x2, int y2);
void getImage(int x1, int y1, int x2, int y2, void* bitmap);
void putImage(int x, int y, const void* bitmap, int op);

// Registers a stroked font held in memory (our litt.chr format); returns its font number
// (smallFont) or a negative error. The memory must stay valid while the font is in use.
int registerFont(const void* font, size_t size);
void setTextStyle(int font, int direction, int charSize);
void getTextSettings(TextSettingsType& ts);
void setTextJustify(int horiz, int vert);
int textWidth(std::string_view s);
int textHeight(std::string_view s);
// Texts are in the system's code; the default font draws 8 x 8 cells scaled by charSize.
void outTextXY(int x, int y, std::string_view s);
// Draws at the current position; horizontal left-justified text advances the position.
void outText(std::string_view s);

// Resets the adapter's whole state (for tests): text mode, no font registered.
void resetGraph();
