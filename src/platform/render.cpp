/*
 * Display memory becomes a fresh RGB image once pending drawing has been flushed, by pixel value
 * in graphics mode and by character cell in text mode. Both paths colour through one palette table
 * and one pixel setter, which relies on its callers for coordinates inside the image. The text
 * dump reads the cells without that flush, and the window rectangle depends on the output size
 * alone.
 */
#include "render.h"
#include "builtin_fonts.h"
#include "charset.h"
#include "screen.h"

const uint32_t pcColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {
// PC colours of pixel values 1..3 in the four palettes of the 320 x 200 mode.
const uint8_t paletteColours[4][3] = {{10, 12, 14}, {11, 13, 15}, {2, 4, 6}, {3, 5, 7}};

void setPixel(RgbImage& img, int x, int y, uint32_t rgb) {
  uint8_t* p = &img.rgb[(static_cast<size_t>(y) * img.width + x) * 3];
  p[0] = static_cast<uint8_t>(rgb >> 16);
  p[1] = static_cast<uint8_t>(rgb >> 8);
  p[2] = static_cast<uint8_t>(rgb);
}

RgbImage blank(int w, int h) {
  RgbImage img;
  img.width = w;
  img.height = h;
  img.rgb.assign(static_cast<size_t>(w) * h * 3, 0);
  return img;
}

RgbImage renderGraphics() {
  RgbImage img = blank(screen.width, screen.height);
  uint32_t colours[4] = {0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  // With two colours the background and palette are ignored: 0 is black, anything else white.
  if (screen.colours == 4) {
    colours[0] = pcColours[screen.background & 15];
    for (int i = 0; i < 3; ++i) colours[i + 1] = pcColours[paletteColours[screen.palette & 3][i]];
  }
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) setPixel(img, x, y, colours[screen.pixels[y][x] & 3]);
  return img;
}

RgbImage renderText() {
  RgbImage img = blank(textColumns * 8, textRows * 8);
  for (int row = 0; row < textRows; ++row)
    for (int col = 0; col < textColumns; ++col) {
      const TextCell& cell = screen.text[row][col];
      // Attribute 0x1E gives foreground 14 on background 1; bit 7 is ignored.
      uint32_t fg = pcColours[cell.attr & 15], bg = pcColours[(cell.attr >> 4) & 7];
      for (int gy = 0; gy < 8; ++gy) {
        uint8_t bits = consoleFont8x8[cell.ch][gy];
        for (int gx = 0; gx < 8; ++gx)
          setPixel(img, col * 8 + gx, row * 8 + gy, (bits & (0x80 >> gx)) ? fg : bg);
      }
    }
  if (screen.cursorVisible) {
    const int col = screen.cursorColumn, row = screen.cursorRow;
    // The position indexes the text array below, so a cursor outside the screen is not drawn.
    if (col >= 0 && col < textColumns && row >= 0 && row < textRows) {
      uint32_t fg = pcColours[screen.text[row][col].attr & 15];
      for (int gy = 6; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx) setPixel(img, col * 8 + gx, row * 8 + gy, fg);
    }
  }
  return img;
}
}  // namespace

RgbImage renderScreen() {
  flushPendingDraw();
  return screen.mode == DisplayMode::graphics ? renderGraphics() : renderText();
}

std::string textScreenDump() {
  std::string out;
  for (int row = 0; row < textRows; ++row) {
    for (int col = 0; col < textColumns; ++col) {
      uint8_t ch = screen.text[row][col].ch;
      // A code that maps to 0 becomes a space, so the line keeps its 80 characters.
      char32_t cp = displayToUnicode[ch];
      appendUtf8(out, cp ? cp : U' ');
    }
    out += '\n';
  }
  return out;
}

DisplayRect displayRect(int outputWidth, int outputHeight) {
  DisplayRect r{0, 0, outputWidth, outputHeight};
  // 1920 x 1080 is too wide (5760 > 4320), so w becomes 1440 and x 240.
  if (r.w * 3 > r.h * 4) r.w = r.h * 4 / 3;
  else r.h = r.w * 3 / 4;
  if (r.w < minimumWindowWidth || r.h < minimumWindowHeight) {
    r.w = minimumWindowWidth;
    r.h = minimumWindowHeight;
  }
  // Offsets go negative when the minimum exceeds the output: 500 x 400 gives x = -70, y = -40.
  r.x = (outputWidth - r.w) / 2;
  r.y = (outputHeight - r.h) / 2;
  return r;
}
