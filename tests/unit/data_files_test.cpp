// The built data files: 3.fnt, zenk.pic and litt.chr in their layouts.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "pictures.h"

namespace {

// A file that can't be opened gives an empty vector, so each test asserts the size before it
// indexes the bytes.
std::vector<unsigned char> readDataFile(const std::string& name) {
  std::ifstream in(std::string(ZENK_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Reads a 16-bit word, low byte first. There is no range check: at + 1 must lie inside b.
int word(const std::vector<unsigned char>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

// The 57 pictures lie one after another, and start[i] is the byte offset of picture i. A picture
// opens with two words, its last column and last row, which is why width and height add 1.
struct PictureFile {
  std::vector<unsigned char> bytes;
  size_t start[57] = {};
  int width(int i) const { return word(bytes, start[i]) + 1; }
  int height(int i) const { return word(bytes, start[i] + 2) + 1; }
  // Four header bytes, then one bit a pixel with each row filled up to whole bytes. A picture 9
  // wide and 2 high takes 4 + 2 * 2 = 8 bytes.
  int imageBytes(int i) const { return 4 + height(i) * ((width(i) + 7) / 8); }
};

// Follows the chain of lengths as the program does; cursor 4 starts after cursor 3.
PictureFile loadPictureFile() {
  PictureFile f;
  f.bytes = readDataFile("zenk.pic");
  if (f.bytes.size() != 8704) return f;
  // The 56 length words begin at byte 8448. Each start is the sum of the lengths before it, so one
  // wrong length shifts every later picture.
  for (int i = 1; i < 57; ++i) f.start[i] = f.start[i - 1] + word(f.bytes, 8448 + 2 * (i - 1));
  return f;
}

}  // namespace

TEST(DataFiles, GlyphFontLayout) {
  std::vector<unsigned char> font = readDataFile("3.fnt");
  ASSERT_EQ(font.size(), 3584u);
  for (int k = 0; k < 256; ++k) {
    const unsigned char* g = &font[14 * k];
    // Last column 7 and last row 9 make a glyph of 8 x 10 pixels, which takes 4 + 10 = 14 bytes.
    EXPECT_EQ(word(font, 14 * k), 7) << k;
    EXPECT_EQ(word(font, 14 * k + 2), 9) << k;
    EXPECT_EQ(g[12] | g[13], 0) << "rows 8 and 9 of glyph " << k << " are blank";
  }
  auto ink = [&](int code) {
    int sum = 0;
    // The glyph of a code is stored one place earlier: code 65 is record 64, at byte 896. Code 0
    // has no record and must not be passed in. Only whether the sum is zero matters.
    for (int r = 0; r < 8; ++r) sum += font[14 * (code - 1) + 4 + r];
    return sum;
  };
  EXPECT_EQ(ink(' '), 0);
  for (int code : {65, 122, 48, 128, 139, 179, 219, 255}) EXPECT_GT(ink(code), 0) << code;
}

TEST(DataFiles, PictureFileLayout) {
  PictureFile f = loadPictureFile();
  ASSERT_EQ(f.bytes.size(), 8704u);
  for (int i = 0; i < 57; ++i) {
    // The header must end before the length table, or the width and height read below would come
    // from other data.
    ASSERT_LE(f.start[i] + 4, 8448u) << i;
    if (i < 56) {
      EXPECT_EQ(word(f.bytes, 8448 + 2 * i), f.imageBytes(i)) << "length word " << i;
    }
    // The size pair is the extent of the image: its last column and row.
    EXPECT_EQ(f.bytes[8576 + 2 * i], f.width(i) - 1) << i;
    EXPECT_EQ(f.bytes[8577 + 2 * i], f.height(i) - 1) << i;
  }
  EXPECT_LE(f.start[56] + f.imageBytes(56), 8448u);
}

TEST(DataFiles, BlockPicturesFitTheStrip) {
  PictureFile f = loadPictureFile();
  ASSERT_EQ(f.bytes.size(), 8704u);
  // Kinds count from 1 and the size pairs from 0. The pair holds the last column and row, one less
  // than the width and height.
  auto pairWidth = [&](int kind) { return f.bytes[8576 + 2 * (kind - 1)]; };
  auto pairHeight = [&](int kind) { return f.bytes[8577 + 2 * (kind - 1)]; };
  for (int kind = 1; kind <= blockKindCount; ++kind) {
    EXPECT_LT(153 + pairHeight(kind), 176 - 1) << "row 1 keeps a blank row above row 2";
    EXPECT_LE(176 + pairHeight(kind), 197) << "row 2 stays inside the frame";
  }
  for (const auto& row : chooserRows) {
    int x = 3;
    int last = 0;
    for (int kind : row) {
      if (kind == 0) break;
      last = x + pairWidth(kind);
      // The step of 2 leaves one blank column. A picture at 3 with a pair width of 20 ends at 23,
      // and the next begins at 25.
      x += pairWidth(kind) + 2;
    }
    EXPECT_LE(last, 638) << "a chooser row runs into the strip's right frame";
  }
}

TEST(DataFiles, CursorPicturesHoldTheirHotSpots) {
  PictureFile f = loadPictureFile();
  ASSERT_EQ(f.bytes.size(), 8704u);
  for (int s = 0; s < 5; ++s) {
    // The table holds offsets that are zero or negative for a spot inside the picture: -4 means
    // column 4, which must be below the width.
    EXPECT_LT(-cursorPictureHotSpot[s][0], f.width(52 + s)) << s;
    EXPECT_LT(-cursorPictureHotSpot[s][1], f.height(52 + s)) << s;
  }
  // The cross-hair leaves its centre to the inversion of toggleCursor.
  size_t rowBytes = (f.width(52) + 7) / 8;
  // The byte that holds column 4 of row 2: past the four header bytes, two whole rows, and 4 / 8 =
  // 0 bytes into the row.
  unsigned char centre = f.bytes[f.start[52] + 4 + 2 * rowBytes + 4 / 8];
  EXPECT_EQ(centre & (0x80 >> 4), 0);
}

TEST(DataFiles, StrokedFontLayout) {
  std::vector<unsigned char> chr = readDataFile("litt.chr");
  ASSERT_GE(chr.size(), 8u);
  EXPECT_EQ(std::string(chr.begin(), chr.begin() + 4), "ZSF1");
  int first = chr[4], last = chr[5];
  ASSERT_LE(first, last);
  EXPECT_LE(first, '0');
  EXPECT_GE(last, 'z');
  EXPECT_GT(chr[6], 0);
  // Entries of three bytes follow the 8-byte header, one for each code from first to last. The
  // whole table must be there before the loop reads it.
  ASSERT_GE(chr.size(), 8u + 3 * (last - first + 1));
  for (int code = first; code <= last; ++code) {
    size_t entry = 8 + 3 * (code - first);
    size_t at = word(chr, entry);
    ASSERT_LT(at + 1, chr.size()) << code;
    // The stroke list ends with (-128, -128) inside the file.
    while (at + 1 < chr.size() && !(chr[at] == 0x80 && chr[at + 1] == 0x80)) at += 2;
    // The search stops at the end mark or when the pairs run out, and only in the first case is at
    // + 1 still inside the file.
    EXPECT_LT(at + 1, chr.size()) << code;
  }
  for (int code : {48, 57, 65, 97, 46, 45, 37}) EXPECT_GT(chr[8 + 3 * (code - first) + 2], 0);
}
