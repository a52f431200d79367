// The review sheet. Screen pixels are drawn 2 wide and 4 high, near the shape a 640 x 200
// display gives them.
#include "sheet.h"
#include <cmath>
#include <cstdlib>
#include "platform/charset.h"
#include "platform/png_file.h"

namespace {

// Draws glyph tables, sample texts, pictures and stroked text on one sheet to be judged by eye.
// writeSheet sets up a Canvas of colour indices, lets the draw functions work on it in turn and
// hands it to savePng, where the scale and the real colours are applied. Drawing goes through
// plot, except for the exclusive-or arrows, which change the pixels directly. Later marks replace
// earlier ones, so a ground has to be drawn before what stands on it.
constexpr int kScaleX = 2;
constexpr int kScaleY = 4;
// Red, green, blue from the high byte down. Index 0 is the background, 1 the drawing, 2 the ground
// of a glyph cell and 3 the hot spot mark.
constexpr uint32_t kColours[4] = {0x000000, 0xFFFFFF, 0x202C58, 0xE04040};

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // colour index into kColours
};

// Points off the canvas are dropped, so callers can let a shape run over the edge.
void plot(Canvas& c, int x, int y, uint8_t colour) {
  if (x >= 0 && y >= 0 && x < c.width && y < c.height)
    c.pixels[static_cast<size_t>(y) * c.width + x] = colour;
}

// Bresenham's line with both ends included; equal ends give one point. `dy` is kept negative so
// that one error term serves both axes, and `e2` is taken before either step so that both tests
// see the same error. From (0, 0) to (2, 1) it plots (0, 0), (1, 1) and (2, 1).
void line(Canvas& c, int x1, int y1, int x2, int y2, uint8_t colour) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
  for (;;) {
    plot(c, x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

void frame(Canvas& c, int x1, int y1, int x2, int y2, uint8_t colour) {
  line(c, x1, y1, x2, y1, colour);
  line(c, x1, y2, x2, y2, colour);
  line(c, x1, y1, x1, y2, colour);
  line(c, x2, y1, x2, y2, colour);
}

void drawGlyph(Canvas& c, int x, int y, const GlyphRows& rows) {
  for (int r = 0; r < 8; ++r)
    for (int b = 0; b < 8; ++b)
      if (rows[r] & (0x80 >> b)) plot(c, x + b, y + r, 1);
}

// Only '#' is drawn; '.' leaves what is already there, so a mark below shows through.
void drawPicture(Canvas& c, int x, int y, const Picture& p) {
  for (int r = 0; r < p.height; ++r)
    for (int b = 0; b < p.width; ++b)
      if (p.rows[r][b] == '#') plot(c, x + b, y + r, 1);
}

// A text in system code with the glyph designs.
void drawText(Canvas& c, int x, int y, const GlyphSet& glyphs, const std::string& utf8) {
  std::string text;
  size_t bad = 0;
  // One character that cannot be converted leaves out the whole text, without an error.
  if (!utf8ToSystem(utf8, text, bad)) return;
  // Unsigned, because codes from 128 up would be negative indices where char is signed.
  for (unsigned char ch : text) {
    drawGlyph(c, x, y, glyphRows(glyphs, systemToUnicode[ch]));
    x += 8;
  }
}

// 16 x 16 glyphs of one code table, cells 10 x 10.
void drawGlyphTable(Canvas& c, int x0, int y0, const GlyphSet& glyphs,
                    const char32_t (&table)[256]) {
  for (int code = 0; code < 256; ++code) {
    // The high hex digit of the code is the row and the low one the column: code 0x53 lands at x0
    // + 30, y0 + 50. Cells of 10 leave a gap of 2 around the 8 x 8 glyphs.
    int x = x0 + 10 * (code % 16), y = y0 + 10 * (code / 16);
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b) plot(c, x + b, y + r, 2);
    drawGlyph(c, x, y, glyphRows(glyphs, table[code]));
  }
}

// Two chooser rows in a strip as the main screen shows it (strip top at y0 + 0).
void drawStrip(Canvas& c, int y0, const PictureSet& pictures, int firstRow) {
  line(c, 1, y0, 639, y0, 1);
  frame(c, 1, y0 + 2, 639, y0 + 51, 1);
  // The chooser has rows 0 ... 4, so a strip that starts at row 4 shows just one.
  for (int r = 0; r < 2 && firstRow + r < 5; ++r) {
    int x = kStripFirstColumn;
    for (int i = 0; i < 12 && chooserRows[firstRow + r][i] != 0; ++i) {
      const Picture& p = pictures.blocks[chooserRows[firstRow + r][i] - 1];
      drawPicture(c, x, y0 + 5 + kStripRowPitch * r, p);
      // The same step as in checkChooserRow, so the sheet shows the spacing that was checked.
      x += (p.width - 1) + 2;
    }
  }
}

// `y` is the base line: font coordinates grow upwards and screen rows downwards, hence the
// subtraction in `py`. Size 4 draws one font unit as one pixel, size 2 halves it and size 8
// doubles it.
void drawStrokeText(Canvas& c, int x, int y, const StrokeFont& font, const std::string& utf8,
                    int size) {
  std::string text;
  size_t bad = 0;
  if (!utf8ToSystem(utf8, text, bad)) return;
  double unit = size / 4.0;
  for (unsigned char ch : text) {
    auto found = font.glyphs.find(ch);
    // A character without a glyph is skipped and takes no width.
    if (found == font.glyphs.end()) continue;
    auto px = [&](const StrokePoint& p) { return x + static_cast<int>(std::lround(p.x * unit)); };
    auto py = [&](const StrokePoint& p) { return y - static_cast<int>(std::lround(p.y * unit)); };
    for (const auto& stroke : found->second.strokes)
      for (size_t i = 0; i < stroke.size(); ++i) {
        // The first point is joined to itself, so that a stroke of a single point still leaves a
        // dot.
        const StrokePoint& from = stroke[i == 0 ? 0 : i - 1];
        line(c, px(from), py(from), px(stroke[i]), py(stroke[i]), 1);
      }
    // Rounded glyph by glyph to keep the pen on whole pixels: an advance of 5 at size 2 is 2.5 and
    // moves it by 3.
    x += static_cast<int>(std::lround(found->second.advance * unit));
  }
}

bool savePng(const Canvas& c, const std::string& path) {
  RgbImage image;
  image.width = c.width * kScaleX;
  image.height = c.height * kScaleY;
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Integer division repeats each canvas pixel over a block 2 wide and 4 high: image pixel (5,
      // 9) reads canvas pixel (2, 2).
      uint32_t rgb = kColours[c.pixels[static_cast<size_t>(y / kScaleY) * c.width + x / kScaleX]];
      uint8_t* out = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
      out[0] = static_cast<uint8_t>(rgb >> 16);
      out[1] = static_cast<uint8_t>(rgb >> 8);
      out[2] = static_cast<uint8_t>(rgb);
    }
  return writePng(path, image);
}

}  // namespace

bool writeSheet(const std::string& path, const GlyphSet& glyphs, const PictureSet& pictures,
                const StrokeFont& strokes, std::string& error) {
  Canvas c;
  c.width = 640;
  c.height = 560;
  c.pixels.assign(static_cast<size_t>(c.width) * c.height, 0);
  drawText(c, 4, 2, glyphs, "System code");
  drawGlyphTable(c, 4, 14, glyphs, systemToUnicode);
  drawText(c, 200, 2, glyphs, "Display code");
  drawGlyphTable(c, 200, 14, glyphs, displayToUnicode);
  drawText(c, 400, 14, glyphs, "Příliš žluťoučký kůň");
  drawText(c, 400, 24, glyphs, "úpěl ďábelské ódy.");
  drawText(c, 400, 34, glyphs, "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ");
  drawText(c, 400, 44, glyphs, "ÚPĚL ĎÁBELSKÉ ÓDY.");
  drawText(c, 400, 54, glyphs, "Ľ ľ Ĺ ĺ Ŕ ŕ Ô ô Ä ä");
  drawText(c, 400, 64, glyphs, "Ö ö Ü ü  0123456789");
  drawText(c, 400, 74, glyphs, "╔═╦═╗ ┌─┬─┐ ░▒▓█");
  drawText(c, 400, 82, glyphs, "╠═╬═╣ ├─┼─┤ ▄▀▌▐");
  drawText(c, 400, 90, glyphs, "╚═╩═╝ └─┴─┘ ESC-◄─┘");
  std::string tag;
  tag.push_back(static_cast<char>(139));
  tag.push_back(static_cast<char>(138));
  // drawText takes UTF-8, so the two system codes are converted here and back again there.
  drawText(c, 400, 100, glyphs, "tag: " + systemToUtf8(tag));
  // Strips start at rows 180, 236 and 292 and show chooser rows 0 and 1, 2 and 3, and 4.
  for (int s = 0; s < 3; ++s) drawStrip(c, 180 + 56 * s, pictures, 2 * s);
  for (int s = 0; s < 5; ++s) {
    const Picture& p = pictures.cursors[s];
    int x = 20 + 40 * s, y = 360;
    drawPicture(c, x, y, p);
    // Subtracting the negative offset finds the hot spot: shape 0 at x = 20 is marked at column
    // 24, row 374. The picture is drawn over the mark, which therefore stays visible only where
    // the hot spot is a '.'.
    plot(c, x - cursorPictureHotSpot[s][0], y - cursorPictureHotSpot[s][1] + 12, 3);
    drawPicture(c, x, y + 12, p);
  }
  // The arrows as line ends: a line into the hot spot, the arrow put by exclusive-or.
  for (int s = 1; s < 5; ++s) {
    int hx = 240 + 40 * s, hy = 372;
    // Shape 1 gets its line from the left, 2 from the right, 3 from below and 4 from above.
    int fromX = s == 1 ? hx - 20 : s == 2 ? hx + 20 : hx;
    int fromY = s == 3 ? hy + 10 : s == 4 ? hy - 10 : hy;
    line(c, fromX, fromY, hx, hy, 1);
    const Picture& p = pictures.cursors[s];
    int x0 = hx + cursorPictureHotSpot[s][0], y0 = hy + cursorPictureHotSpot[s][1];
    for (int r = 0; r < p.height; ++r)
      for (int b = 0; b < p.width; ++b)
        if (p.rows[r][b] == '#') {
          uint8_t& px = c.pixels[static_cast<size_t>(y0 + r) * c.width + x0 + b];
          // White under the arrow turns black and black turns white, so the line stays visible
          // inside the arrow.
          px = px ? 0 : 1;
        }
  }
  drawStrokeText(c, 4, 410, strokes, "0123456789 +-*/=()[]<>'\"!?%_.,:;", 4);
  drawStrokeText(c, 4, 425, strokes, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 4);
  drawStrokeText(c, 4, 440, strokes, "abcdefghijklmnopqrstuvwxyz", 4);
  drawStrokeText(c, 4, 470, strokes, "t = 12.5 s  Amplitude (dB)", 8);
  drawStrokeText(c, 4, 500, strokes, "x^2 = 0.25", 2);
  drawStrokeText(c, 4, 540, strokes, "Zenk 1.0", 10);
  if (!savePng(c, path)) return fail(error, path + ": cannot be written");
  return true;
}
