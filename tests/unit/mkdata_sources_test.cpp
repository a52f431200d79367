// mkdata refuses a source that breaks a layout and names its file and line.
#include <gtest/gtest.h>
#include <string>
#include "glyphs.h"
#include "pictures.h"
#include "strokes.h"

namespace {

std::string rows(int count, const std::string& row) {
  std::string s;
  for (int i = 0; i < count; ++i) s += row + "\n";
  return s;
}

// A block picture of the given size, and every other picture small.
std::string picturesWith(int kind, int width, int height) {
  std::string s;
  for (int k = 1; k <= blockKindCount; ++k) {
    s += "kind " + std::to_string(k) + "\n";
    s += k == kind ? rows(height, std::string(width, '#')) : rows(21, std::string(48, '.'));
    s += "\n";
  }
  for (int c = 0; c < 5; ++c) s += "cursor " + std::to_string(c) + "\n" + rows(7, ".........") + "\n";
  return s;
}

bool buildPictures(const std::string& text, std::string& error) {
  PictureSet set;
  // The checks on the whole set run only after a successful parse, so error comes from the first
  // stage that refuses.
  return parsePictures(sourceFromText("pictures.txt", text), set, error) &&
         checkPictures(set, error);
}

}  // namespace

TEST(MkdataSources, GlyphSourcesRefused) {
  // A whole glyph takes 9 lines, the heading and 8 rows, which gives the line numbers expected
  // below.
  const std::string a = "U+0041 A\n" + rows(8, "..##....");
  struct { std::string text; std::string where; } cases[] = {
      {"U+0041 A\n" + rows(3, "..##....") + "..##...\n" + rows(4, "........"), "g.txt:5:"},
      {"U+0041 A\n" + rows(7, "..##....") + "..#x....\n", "g.txt:9:"},
      {"U+0041 A\n" + rows(5, "..##....") + "\nU+0042 B\n", "g.txt:7:"},  // too few rows
      {a + "\n" + a, "g.txt:11: duplicate glyph U+0041"},
      {"U+0041 B\n" + rows(8, "........"), "g.txt:1:"},  // label is another character
      {"A\n" + rows(8, "........"), "g.txt:1:"},
  };
  for (auto& e : cases) {
    // A fresh set for each case keeps a glyph of an earlier case from counting as a duplicate.
    GlyphSet set;
    std::string error;
    EXPECT_FALSE(parseGlyphs(sourceFromText("g.txt", e.text), set, error)) << e.text;
    EXPECT_NE(error.find(e.where), std::string::npos) << error;
  }
}

TEST(MkdataSources, MissingGlyphRefused) {
  GlyphSet set;
  std::string error;
  // One glyph is a valid source by itself; completeness is a separate check that the parser does
  // not make.
  ASSERT_TRUE(parseGlyphs(sourceFromText("g.txt", "U+0041 A\n" + rows(8, "........")), set, error));
  EXPECT_FALSE(checkGlyphCoverage(set, error));
  EXPECT_NE(error.find("g.txt: no glyph for U+263A"), std::string::npos) << error;
}

TEST(MkdataSources, PictureSourcesRefused) {
  std::string error;
  // The unchanged set has to pass first, or the refusals below could come from the helper's own
  // pictures.
  ASSERT_TRUE(buildPictures(picturesWith(1, 48, 21), error)) << error;
  // The numbers follow from 23 lines a kind: kind 3 starts at 2 * 23 + 1 = 47 and kind 30 at 29 *
  // 23 + 1 = 668. All pictures take 52 * 23 + 5 * 9 = 1241 lines, so the appended kind 7 is at
  // 1242.
  struct { std::string text; std::string where; } cases[] = {
      {picturesWith(3, 48, 23), "pictures.txt:47: the picture is 23 rows high"},
      {picturesWith(30, 250, 22), "pictures.txt:668: chooser row 4"},  // runs past the frame
      {picturesWith(1, 48, 21) + "kind 7\n#\n", "pictures.txt:1242: duplicate picture kind 7"},
      {"kind 1\n###\n##\n", "pictures.txt:3: a picture row of 2 pixels"},
      {"kind 53\n#\n", "pictures.txt:1: block kinds are 1 ... 52"},
      {"cursor 0\n#\n", "no picture for kind 1"},
  };
  for (auto& e : cases) {
    EXPECT_FALSE(buildPictures(e.text, error));
    EXPECT_NE(error.find(e.where), std::string::npos) << error;
  }
  // A cursor picture that does not reach its hot spot.
  std::string small = picturesWith(1, 48, 21);
  // The 9 skips the heading itself, and the 70 characters replaced are its seven rows of nine dots
  // with their line ends. One row of three pixels is left, too small to contain the hot spot.
  small.replace(small.find("cursor 0\n") + 9, 70, "...\n\n");
  EXPECT_FALSE(buildPictures(small, error));
  EXPECT_NE(error.find("hot spot (4, 2)"), std::string::npos) << error;
}

TEST(MkdataSources, PicturesTooBigForTheFile) {
  // 52 pictures of 48 x 22 take 52 * 136 = 7072 bytes; five cursors of 256 x 9 another 1460.
  std::string s;
  // Both sizes are needed: the block pictures alone would fit, but 7072 + 1460 = 8532 bytes are 84
  // more than the file holds.
  for (int k = 1; k <= blockKindCount; ++k) s += "kind " + std::to_string(k) + "\n" + rows(22, std::string(48, '.')) + "\n";
  for (int c = 0; c < 5; ++c) s += "cursor " + std::to_string(c) + "\n" + rows(9, std::string(256, '.')) + "\n";
  std::string error;
  EXPECT_FALSE(buildPictures(s, error));
  EXPECT_NE(error.find("the file holds 8448"), std::string::npos) << error;
}

TEST(MkdataSources, StrokeSourcesRefused) {
  const std::string head = "ascent 7\ndescent 2\n";
  // Missing ascent and descent belong to no single line, so that error names just the file.
  struct { std::string text; std::string where; } cases[] = {
      {head + "U+0041 A 6\n  0,0 4,x\n", "s.txt:4:"},
      {head + "U+0041 A 6\n  0,0 200,1\n", "s.txt:4:"},
      {head + "U+0041 A 6\n  0,0\nU+0041 A 6\n", "s.txt:5: duplicate glyph"},
      {head + "U+20AC € 6\n", "s.txt:3: the character has no system code"},
      {"ascent 7\n  0,0 1,1\n", "s.txt:2: a stroke before"},
      {"U+0041 A 6\n 0,0 1,1\n", "s.txt: ascent and descent"},
  };
  for (auto& e : cases) {
    StrokeFont font;
    std::string error;
    EXPECT_FALSE(parseStrokeFont(sourceFromText("s.txt", e.text), font, error)) << e.text;
    EXPECT_NE(error.find(e.where), std::string::npos) << error;
  }
}

TEST(MkdataSources, ShippedSourcesAreAccepted) {
  const std::string data = std::string(ZENK_SOURCE_DIR) + "/data";
  SourceFile glyphSource, strokeSource, blockSource, cursorSource;
  std::string error;
  ASSERT_TRUE(readSourceFile(data + "/glyphs.txt", glyphSource, error)) << error;
  GlyphSet glyphs;
  EXPECT_TRUE(parseGlyphs(glyphSource, glyphs, error) && checkGlyphCoverage(glyphs, error)) << error;
  ASSERT_TRUE(readSourceFile(data + "/strokes.txt", strokeSource, error)) << error;
  StrokeFont font;
  EXPECT_TRUE(parseStrokeFont(strokeSource, font, error)) << error;
  ASSERT_TRUE(readSourceFile(data + "/pictures/blocks.txt", blockSource, error)) << error;
  ASSERT_TRUE(readSourceFile(data + "/pictures/cursors.txt", cursorSource, error)) << error;
  PictureSet pictures;
  // Both sources fill the same set, and the check comes last because it needs the block kinds and
  // the cursors together.
  EXPECT_TRUE(parsePictures(blockSource, pictures, error) &&
              parsePictures(cursorSource, pictures, error) && checkPictures(pictures, error))
      << error;
}
