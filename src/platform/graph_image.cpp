// Screen areas as images: 16-bit LE width - 1 and height - 1, then rows of 1 bit (two-colour) or
// 2 bits (four-colour) a pixel, each row padded to whole bytes, most significant bits leftmost.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "graph_state.h"

namespace {
int bitsPerPixel() { return fourColours() ? 2 : 1; }
// Rounds up to whole bytes: 9 pixels take 2 bytes at 1 bit each, 5 pixels take 2 bytes at 2 bits
// each.
int rowBytes(int width) { return (width * bitsPerPixel() + 7) / 8; }

void putWord(uint8_t* p, int v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
int wordAt(const uint8_t* p) { return p[0] | (p[1] << 8); }

// The value of pixel `col` of an image row.
int imagePixel(const uint8_t* row, int col) {
  if (!fourColours()) return (row[col >> 3] >> (7 - (col & 7))) & 1;
  // The leftmost pixel is in the top bits: column 5 is in byte 1, shifted down by 6 - 2 * 1 = 4.
  return (row[col >> 2] >> (6 - 2 * (col & 3))) & 3;
}

int screenPixel(int x, int y) {
  // Pixels off the screen read as 0, so getImage may be given an area that crosses an edge.
  if (x < 0 || y < 0 || x > getMaxX() || y > getMaxY()) return 0;
  return fourColours() ? screen.pixels[y][x] & 3 : (screen.pixels[y][x] != 0 ? 1 : 0);
}

uint8_t combine(int dest, int src, int op) {
  int mask = getMaxColor();
  switch (op) {
    case xorPut: return static_cast<uint8_t>(dest ^ src);
    case orPut: return static_cast<uint8_t>(dest | src);
    case andPut: return static_cast<uint8_t>(dest & src);
    // ~src also sets the bits above the pixel value, so the mask takes them off.
    case notPut: return static_cast<uint8_t>(~src & mask);
    default: return static_cast<uint8_t>(src);
  }
}
}  // namespace

unsigned imageSize(int x1, int y1, int x2, int y2) {
  int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
  // Four header bytes, then the rows: 10 by 4 pixels in two colours need 4 + 4 * 2 = 12.
  return static_cast<unsigned>(4 + h * rowBytes(w));
}

void getImage(int x1, int y1, int x2, int y2, void* bitmap) {
  int left = std::min(x1, x2) + adapter.view.x1, top = std::min(y1, y2) + adapter.view.y1;
  int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1, bytes = rowBytes(w);
  uint8_t* out = static_cast<uint8_t*>(bitmap);
  putWord(out, w - 1);
  putWord(out + 2, h - 1);
  uint8_t* row = out + 4;
  int bpp = bitsPerPixel();
  for (int r = 0; r < h; ++r, row += bytes) {
    // Cleared first because the pixels are ORed in; it also leaves the padding bits 0.
    std::memset(row, 0, static_cast<size_t>(bytes));
    for (int c = 0; c < w; ++c) {
      int bit = c * bpp;
      int v = screenPixel(left + c, top + r);
      row[bit >> 3] |= static_cast<uint8_t>(v << (8 - bpp - (bit & 7)));
    }
  }
}

void putImage(int x, int y, const void* bitmap, int op) {
  const uint8_t* in = static_cast<const uint8_t*>(bitmap);
  int w = wordAt(in) + 1, h = wordAt(in + 2) + 1, bytes = rowBytes(w);
  int left = adapter.view.x1 + x, top = adapter.view.y1 + y;
  // Only the part inside the clip area is drawn: with left 636, width 10 and clipX2 639, c2 is 3.
  // An image wholly outside gives an empty range, and the loops draw nothing.
  int c1 = std::max(0, adapter.clipX1 - left), c2 = std::min(w - 1, adapter.clipX2 - left);
  int r1 = std::max(0, adapter.clipY1 - top), r2 = std::min(h - 1, adapter.clipY2 - top);
  for (int r = r1; r <= r2; ++r) {
    const uint8_t* row = in + 4 + static_cast<size_t>(r) * bytes;
    uint8_t* dest = screen.pixels[top + r];
    for (int c = c1; c <= c2; ++c) {
      uint8_t& d = dest[left + c];
      d = combine(d, imagePixel(row, c), op);
    }
  }
  touchScreen();
}
