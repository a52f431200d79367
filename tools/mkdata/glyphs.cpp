// Glyph designs: parsing, coverage of the character tables, and the fonts made of them.
#include "glyphs.h"
#include <cstdio>
#include "platform/charset.h"

namespace {

// Room for 256 images of kGlyphImageSize bytes, 256 * 14 = 3584; makeGlyphFontFile writes up to
// the last image, so the two constants must change together.
constexpr int kGlyphFileSize = 3584;
// Four header bytes, one byte for each of the 8 design rows and two blank rows: 4 + 8 + 2 = 14.
constexpr int kGlyphImageSize = 14;

std::string codeName(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

// Parses "U+XXXX"; false when the word is no such code.
bool parseCodeWord(const std::string& word, char32_t& cp) {
  // Four to six digits may follow "U+", so the value stays below 2^24 and cannot overflow before
  // the range check at the end.
  if (word.size() < 6 || word.size() > 8 || word[0] != 'U' || word[1] != '+') return false;
  unsigned value = 0;
  for (size_t i = 2; i < word.size(); ++i) {
    char c = word[i];
    // Only capital hex digits count: "U+00E9" is read, "U+00e9" is refused.
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    value = value * 16 + static_cast<unsigned>(d);
  }
  cp = value;
  return value <= 0x10FFFF;
}

// A label that is one character must be the character of the code.
bool labelMatches(const std::string& label, char32_t cp) {
  std::string utf8;
  appendUtf8(utf8, cp);
  size_t chars = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), that is, the characters.
  // "é" is two bytes but counts as 1 and is compared; a longer label such as "space" counts 5 and
  // passes unchecked.
  for (unsigned char c : label) chars += (c & 0xC0) != 0x80;
  return chars != 1 || label == utf8;
}

bool parseRow(const std::string& text, uint8_t& row) {
  if (text.size() != 8) return false;
  row = 0;
  for (int x = 0; x < 8; ++x) {
    if (text[x] != '.' && text[x] != '#') return false;
    // Column 0 is the top bit: "#......#" gives 0x80 | 0x01 = 0x81.
    if (text[x] == '#') row |= static_cast<uint8_t>(0x80 >> x);
  }
  return true;
}

std::string fontTableSource(const char* name, const GlyphSet& set,
                            const char32_t (&table)[256]) {
  std::string out = std::string("const uint8_t ") + name + "[256][8] = {\n";
  char buf[96];
  for (int c = 0; c < 256; ++c) {
    GlyphRows rows = glyphRows(set, table[c]);
    std::snprintf(buf, sizeof buf,
                  "    {0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X},  // %d\n",
                  rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7], c);
    out += buf;
  }
  return out + "};\n";
}

}  // namespace

bool parseGlyphs(const SourceFile& source, GlyphSet& set, std::string& error) {
  set.path = source.path;
  set.glyphs.clear();
  const auto& lines = source.lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string text = stripComment(lines[i]);
    if (text.empty()) continue;
    int line = static_cast<int>(i) + 1;
    auto at = [&](const std::string& what) { return sourceError(source.path, line, what); };
    std::vector<std::string> words = splitWords(text);
    char32_t cp = 0;
    if (!parseCodeWord(words[0], cp)) return fail(error, at("expected a glyph header U+XXXX"));
    if (words.size() > 1 && !labelMatches(words[1], cp))
      return fail(error, at("the label is not the character of " + codeName(cp)));
    auto found = set.glyphs.find(cp);
    if (found != set.glyphs.end())
      return fail(error, at("duplicate glyph " + codeName(cp) + " (first at line " +
                            std::to_string(found->second.line) + ")"));
    GlyphDesign design;
    design.line = line;
    for (int r = 0; r < 8; ++r) {
      // The rows are taken from the raw lines, without stripComment, so an empty line or a comment
      // among the eight is an error.
      size_t row = i + 1 + static_cast<size_t>(r);
      if (row >= lines.size() || !parseRow(lines[row], design.rows[r]))
        return fail(error, sourceError(source.path, static_cast<int>(row) + 1,
                                       "a glyph row is 8 characters '.' or '#'"));
    }
    set.glyphs[cp] = design;
    // Steps over the rows, and the loop's own ++i then reaches the line after them: header at
    // index 10, rows 11 to 18, next header sought from 19.
    i += 8;
  }
  return true;
}

bool checkGlyphCoverage(const GlyphSet& set, std::string& error) {
  const char32_t* tables[2] = {systemToUnicode, displayToUnicode};
  const char* names[2] = {"system", "display"};
  for (int t = 0; t < 2; ++t)
    for (int c = 1; c < 256; ++c) {
      char32_t cp = tables[t][c];
      // A table entry of 0 marks a code without a character, which needs no design.
      if (cp != 0 && !set.glyphs.count(cp)) {
        std::string ch;
        appendUtf8(ch, cp);
        error = sourceError(set.path, 0, "no glyph for " + codeName(cp) + " " + ch + " (" +
                                             names[t] + " code " + std::to_string(c) + ")");
        return false;
      }
    }
  return true;
}

GlyphRows glyphRows(const GlyphSet& set, char32_t cp) {
  auto found = set.glyphs.find(cp);
  return found == set.glyphs.end() ? GlyphRows{} : found->second.rows;
}

std::vector<unsigned char> makeGlyphFontFile(const GlyphSet& set) {
  // The zero fill also supplies the high bytes of the width and height and the two blank rows,
  // bytes 12 and 13.
  std::vector<unsigned char> file(kGlyphFileSize, 0);
  for (int k = 0; k < 256; ++k) {
    unsigned char* image = &file[static_cast<size_t>(k) * kGlyphImageSize];
    image[0] = 7;  // width - 1
    image[2] = 9;  // height - 1: the design and two blank rows
    // Index k + 1 would run past the 256 entries of systemToUnicode. The image keeps its header
    // and stays blank.
    if (k == 255) continue;  // would be code 256: never drawn
    GlyphRows rows = glyphRows(set, systemToUnicode[k + 1]);
    for (int r = 0; r < 8; ++r) image[4 + r] = rows[r];
  }
  return file;
}

std::string makeBuiltinFontsSource(const GlyphSet& set) {
  std::string out =
      "// Made by mkdata from data/glyphs.txt: the adapter's default font (by system code) and\n"
      "// the console's font (by display code).\n"
      "#include \"platform/builtin_fonts.h\"\n\n";
  out += fontTableSource("defaultFont8x8", set, systemToUnicode);
  out += "\n";
  out += fontTableSource("consoleFont8x8", set, displayToUnicode);
  return out;
}
