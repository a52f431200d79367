// Text output: the default 8 x 8 font and the registered stroked font, their style, size,
// direction and justification.
//
// A text is laid out in its own frame: u along the reading direction, v down across it, the
// text's box from (0, 0) to (textWidth, textHeight); justification shifts the box against the
// reference point (left/top: the box starts there; centre: half the box before it; right/bottom:
// the whole box before it, so the text ends just before the point). Vertical text is the same
// frame turned 90 degrees counter-clockwise about the reference point: it reads upwards and the
// glyphs' tops face left.
#include <algorithm>
#include "builtin_fonts.h"
#include "graph_state.h"

namespace {
struct TextFrame {
  int x0, y0;  // absolute position of the frame's origin
  bool vertical;
};

void frameToScreen(const TextFrame& f, int u, int v, int& x, int& y) {
  if (f.vertical) x = f.x0 + v, y = f.y0 - u;
  else x = f.x0 + u, y = f.y0 + v;
}

bool strokedInUse() { return adapter.text.font == smallFont && adapter.fontRegistered; }

// Font units to pixels at the current size: size / 4 pixels a unit, rounded to the nearest.
int scaled(int units) {
  long n = static_cast<long>(units) * adapter.text.charSize;
  return static_cast<int>(n >= 0 ? (n + 2) / 4 : -((-n + 2) / 4));
}

TextFrame placeText(int x, int y, std::string_view s) {
  int w = textWidth(s), h = textHeight(s);
  int u = adapter.text.horiz == leftText ? 0 : adapter.text.horiz == centerText ? -(w / 2) : -w;
  int v = adapter.text.vert == topText ? 0 : adapter.text.vert == centerText ? -(h / 2) : -h;
  TextFrame at{adapter.view.x1 + x, adapter.view.y1 + y, adapter.text.direction == vertDir};
  TextFrame f = at;
  frameToScreen(at, u, v, f.x0, f.y0);
  return f;
}

void drawBitmapText(const TextFrame& f, std::string_view s, uint8_t value) {
  int n = adapter.text.charSize;
  for (size_t i = 0; i < s.size(); ++i) {
    const uint8_t* glyph = defaultFont8x8[static_cast<uint8_t>(s[i])];
    int left = static_cast<int>(i) * 8 * n;
    for (int gy = 0; gy < 8; ++gy)
      for (int gx = 0; gx < 8; ++gx) {
        if (!(glyph[gy] & (0x80 >> gx))) continue;
        for (int dv = 0; dv < n; ++dv)
          for (int du = 0; du < n; ++du) {
            int x, y;
            frameToScreen(f, left + gx * n + du, gy * n + dv, x, y);
            plotAbs(x, y, value);
          }
      }
  }
}

void drawStrokedText(const TextFrame& f, std::string_view s, uint8_t value) {
  int base = scaled(adapter.stroked.ascent);
  int pen = 0;  // in units, so that rounding does not add up along the text
  for (char ch : s) {
    uint8_t code = static_cast<uint8_t>(ch);
    StrokeWalk walk = startStrokes(adapter.stroked, code);
    bool draws;
    int fromX, fromY;
    while (nextStroke(walk, draws, fromX, fromY)) {
      if (!draws) continue;
      int x1, y1, x2, y2;
      frameToScreen(f, scaled(pen + fromX), base - scaled(fromY), x1, y1);
      frameToScreen(f, scaled(pen + walk.x), base - scaled(walk.y), x2, y2);
      drawLineAbs(x1, y1, x2, y2, 0xFFFF, normWidth, value);
    }
    pen += strokedAdvance(adapter.stroked, code);
  }
}
}  // namespace

int registerFont(const void* font, size_t size) {
  if (!readStrokedFont(font, size, adapter.stroked)) {
    adapter.result = grInvalidFont;
    return grInvalidFont;
  }
  adapter.fontRegistered = true;
  return smallFont;
}

void setTextStyle(int font, int direction, int charSize) {
  int error = font == smallFont ? (adapter.fontRegistered ? grOk : grFontNotFound)
              : font == defaultFont ? grOk : grInvalidFontNum;
  if (error != grOk) adapter.result = error, font = defaultFont;
  adapter.text.font = font;
  adapter.text.direction = direction == vertDir ? vertDir : horizDir;
  adapter.text.charSize = std::clamp(charSize, 1, 10);
}

void getTextSettings(TextSettingsType& ts) { ts = adapter.text; }

void setTextJustify(int horiz, int vert) {
  if (horiz < leftText || horiz > rightText || vert < bottomText || vert > topText) {
    adapter.result = grError;
    return;
  }
  adapter.text.horiz = horiz;
  adapter.text.vert = vert;
}

int textWidth(std::string_view s) {
  if (!strokedInUse()) return static_cast<int>(s.size()) * 8 * adapter.text.charSize;
  int units = 0;
  for (char ch : s) units += strokedAdvance(adapter.stroked, static_cast<uint8_t>(ch));
  return scaled(units);
}

int textHeight(std::string_view) {
  return strokedInUse() ? scaled(adapter.stroked.ascent) : 8 * adapter.text.charSize;
}

void outTextXY(int x, int y, std::string_view s) {
  TextFrame f = placeText(x, y, s);
  if (strokedInUse()) drawStrokedText(f, s, pixelValue(adapter.colour));
  else drawBitmapText(f, s, pixelValue(adapter.colour));
  touchScreen();
}

void outText(std::string_view s) {
  outTextXY(adapter.cpX, adapter.cpY, s);
  if (adapter.text.direction == horizDir && adapter.text.horiz == leftText)
    adapter.cpX += textWidth(s);
}
