// Stroke designs: parsing and the litt.chr layout.
#include "strokes.h"
#include "platform/charset.h"

namespace {

// Turns stroke designs into a compact font file. parseStrokeFont keeps the glyph opened by the
// last header and adds the following stroke lines to it. It succeeds only with an ascent, a
// descent and at least one glyph, and makeStrokeFontFile needs that glyph to find its range of
// codes. The file is a header, a table with one entry a code, and then the point lists. This value
// marks a pair that is not a point; coordinates stop at -127, so none can be taken for it.
constexpr int kPenUp = -128;

// A second comma fails as well: "1,2,3" leaves "2,3" for y, which parseWholeNumber refuses.
bool parsePoint(const std::string& word, StrokePoint& p) {
  size_t comma = word.find(',');
  return comma != std::string::npos && parseWholeNumber(word.substr(0, comma), p.x) &&
         parseWholeNumber(word.substr(comma + 1), p.y);
}

// The character between code and advance is optional, but when given it must be the one the code
// stands for, which catches a mistyped code. A character without a system code is left for the
// caller to report.
bool parseGlyphHeader(const std::vector<std::string>& words, int& code, int& advance) {
  if (words.size() < 2 || words.size() > 3 || words[0].rfind("U+", 0) != 0) return false;
  unsigned long cp = 0;
  try {
    size_t used = 0;
    cp = std::stoul(words[0].substr(2), &used, 16);
    // stoul stops at the first character that is not a hex digit, so without this test "U+41G"
    // would pass as U+41.
    if (used != words[0].size() - 2) return false;
  } catch (...) {
    return false;
  }
  code = unicodeToSystem(static_cast<char32_t>(cp));
  if (words.size() == 3) {
    std::string utf8;
    appendUtf8(utf8, static_cast<char32_t>(cp));
    if (words[1] != utf8) return false;
  }
  return parseWholeNumber(words.back(), advance);
}

void putWord(std::vector<unsigned char>& out, int at, int value) {
  out[at] = static_cast<unsigned char>(value & 0xFF);
  out[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

// Coordinates become signed bytes: -3 is stored as 253 and kPenUp as 128.
void putPair(std::vector<unsigned char>& out, int x, int y) {
  out.push_back(static_cast<unsigned char>(static_cast<signed char>(x)));
  out.push_back(static_cast<unsigned char>(static_cast<signed char>(y)));
}

}  // namespace

bool parseStrokeFont(const SourceFile& source, StrokeFont& font, std::string& error) {
  // Starts from an empty font, so ascent and descent are 0 until given; the range 1 ... 100 keeps
  // 0 free for that meaning.
  font = StrokeFont{};
  StrokeGlyph* glyph = nullptr;
  for (size_t i = 0; i < source.lines.size(); ++i) {
    std::string text = stripComment(source.lines[i]);
    if (text.empty()) continue;
    int line = static_cast<int>(i) + 1;
    auto at = [&](const std::string& what) { return sourceError(source.path, line, what); };
    std::vector<std::string> words = splitWords(text);
    if (words[0] == "ascent" || words[0] == "descent") {
      int value = 0;
      if (words.size() != 2 || !parseWholeNumber(words[1], value) || value < 1 || value > 100)
        return fail(error, at(words[0] + " needs a number 1 ... 100"));
      (words[0] == "ascent" ? font.ascent : font.descent) = value;
    } else if (words[0].rfind("U+", 0) == 0) {
      int code = -1, advance = 0;
      if (!parseGlyphHeader(words, code, advance) || advance < 1 || advance > 127)
        return fail(error, at("expected a glyph header: U+XXXX [character] advance 1 ... 127"));
      if (code < 1) return fail(error, at("the character has no system code"));
      auto found = font.glyphs.find(code);
      if (found != font.glyphs.end())
        return fail(error, at("duplicate glyph (first at line " +
                              std::to_string(found->second.line) + ")"));
      // The pointer stays good while more glyphs are added, because a std::map does not move its
      // elements.
      glyph = &font.glyphs[code];
      glyph->advance = advance;
      glyph->line = line;
    } else {
      if (!glyph) return fail(error, at("a stroke before the first glyph header"));
      std::vector<StrokePoint> stroke;
      for (const std::string& w : words) {
        StrokePoint p;
        if (!parsePoint(w, p) || p.x < -127 || p.x > 127 || p.y < -127 || p.y > 127)
          return fail(error, at("a stroke point is x,y with both in -127 ... 127"));
        stroke.push_back(p);
      }
      glyph->strokes.push_back(stroke);
    }
  }
  if (font.ascent == 0 || font.descent == 0)
    return fail(error, sourceError(source.path, 0, "ascent and descent must be given"));
  if (font.glyphs.empty()) return fail(error, sourceError(source.path, 0, "no glyphs"));
  return true;
}

std::vector<unsigned char> makeStrokeFontFile(const StrokeFont& font) {
  int first = font.glyphs.begin()->first;
  int last = font.glyphs.rbegin()->first;
  // The span of codes, not the number of glyphs: glyphs for 65 and 70 alone give 6 entries.
  int count = last - first + 1;
  std::vector<unsigned char> out = {'Z', 'S', 'F', '1'};
  out.push_back(static_cast<unsigned char>(first));
  out.push_back(static_cast<unsigned char>(last));
  out.push_back(static_cast<unsigned char>(font.ascent));
  out.push_back(static_cast<unsigned char>(font.descent));
  // Room for the table comes first, since each entry needs the offset of a list that is written
  // later. An entry is a two-byte offset and the advance, so code first + 2 has its entry at 8 + 6
  // = 14.
  out.resize(out.size() + 3 * static_cast<size_t>(count), 0);
  // One shared empty list for the codes without a glyph.
  int empty = static_cast<int>(out.size());
  putPair(out, kPenUp, kPenUp);
  for (int code = first; code <= last; ++code) {
    int entry = 8 + 3 * (code - first);
    auto found = font.glyphs.find(code);
    if (found == font.glyphs.end()) {
      // The advance stays 0 from the resize.
      putWord(out, entry, empty);
      continue;
    }
    putWord(out, entry, static_cast<int>(out.size()));
    out[entry + 2] = static_cast<unsigned char>(found->second.advance);
    bool firstStroke = true;
    for (const auto& stroke : found->second.strokes) {
      // A pen-up pair with y = 0 parts two strokes, and one with both values -128 ends the list.
      // Strokes of 2 and 3 points take 2 + 1 + 3 + 1 = 7 pairs, or 14 bytes.
      if (!firstStroke) putPair(out, kPenUp, 0);
      for (const StrokePoint& p : stroke) putPair(out, p.x, p.y);
      firstStroke = false;
    }
    putPair(out, kPenUp, kPenUp);
  }
  return out;
}
