// Turning the display memory into the colours a CGA display shows: what a shot holds and what
// the window scales up.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes, rows top to bottom
};

// The PC's 16 colours as 0xRRGGBB.
extern const uint32_t pcColours[16];

// The current screen: 640 x 200 (two-colour), 320 x 200 (four-colour), or the text screen drawn
// as 640 x 200 with the console's 8 x 8 font.
RgbImage renderScreen();

// The text screen as 25 lines of UTF-8 (trailing blanks kept, each line ends with '\n').
std::string textScreenDump();

// The smallest window: 640 x 480 gives each of the screen's 640 columns at least one column of
// the window under nearest-pixel scaling (a narrower one drops columns, and single-pixel
// vertical lines with them).
constexpr int minimumWindowWidth = 640, minimumWindowHeight = 480;

struct DisplayRect {
  int x = 0, y = 0, w = 0, h = 0;
};
// Where the screen is shown in an output of the given size: the largest 4:3 rectangle centred
// in it, but never smaller than the smallest window (an output below that size, which the
// window's minimum prevents, shows the middle of the picture rather than drop pixels).
DisplayRect displayRect(int outputWidth, int outputHeight);
