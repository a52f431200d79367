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
