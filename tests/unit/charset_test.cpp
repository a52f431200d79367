// The character tables and their UTF-8 helpers.
#include <gtest/gtest.h>
#include <string>
#include "platform/charset.h"

// Going there and back works only if no two codes of a table share a character. An entry of 0
// means the code has no character and is passed over.
TEST(Charset, EveryMappedCodeFindsItselfAgain) {
  for (int c = 1; c < 256; ++c) {
    if (systemToUnicode[c] != 0) {
      EXPECT_EQ(unicodeToSystem(systemToUnicode[c]), c) << c;
    }
    if (displayToUnicode[c] != 0) {
      EXPECT_EQ(unicodeToDisplay(displayToUnicode[c]), c) << c;
    }
  }
}

TEST(Charset, SystemCodeLayout) {
  for (int c = 32; c <= 126; ++c) EXPECT_EQ(systemToUnicode[c], static_cast<char32_t>(c));
  for (int c = 128; c <= 175; ++c) EXPECT_NE(systemToUnicode[c], 0u) << c;
  // The line-drawing and block characters stand where the PC's set has them.
  struct { int code; char32_t cp; } pc[] = {{176, U'░'}, {179, U'│'}, {186, U'║'},
      {196, U'─'}, {201, U'╔'}, {205, U'═'}, {217, U'┘'}, {218, U'┌'}, {219, U'█'},
      {223, U'▀'}, {17, U'◄'}, {27, U'←'}};
  // The codes listed here must mean the same character in both tables.
  for (auto& e : pc) {
    EXPECT_EQ(systemToUnicode[e.code], e.cp) << e.code;
    EXPECT_EQ(displayToUnicode[e.code], e.cp) << e.code;
  }
}

TEST(Charset, EveryCzechAndSlovakLetterHasACode) {
  std::string out;
  size_t bad = 0;
  const char* letters = "áäčďéěíĺľňóôŕřšťúůýžÁÄČĎÉĚÍĹĽŇÓÔŔŘŠŤÚŮÝŽ";
  ASSERT_TRUE(utf8ToSystem(letters, out, bad));
  // Taken as unsigned char, since a plain char may be signed and would make these codes negative.
  for (unsigned char c : out) EXPECT_TRUE(c >= 128 && c <= 175) << int(c);
}

TEST(Charset, ConversionTable) {
  // The table turns system codes into display codes, with a similar character where the display
  // set lacks the real one: α becomes a, ξ becomes x.
  struct { char32_t system; int display; } cases[] = {
      {U'A', 'A'}, {U'č', 0x9F}, {U'Č', 0xAC}, {U'ů', 0x85}, {U'Ů', 0xDE}, {U'ř', 0xFD},
      {U'é', 0x82}, {U'ž', 0xA7}, {U'╡', 0xB4} /* shown as ┤ */, {U'α', 'a'}, {U'ξ', 'x'}};
  for (auto& e : cases) {
    int code = unicodeToSystem(e.system);
    // A character without a code gives a negative number, which must not reach the index below.
    ASSERT_GE(code, 0);
    EXPECT_EQ(conversionTable[code], e.display) << code;
  }
  EXPECT_EQ(conversionTable[139], '?');  // the criterion tag has no display character
  // Wherever the display code has the character, the table takes it.
  for (int c = 1; c < 256; ++c) {
    int d = unicodeToDisplay(systemToUnicode[c]);
    if (d > 0) {
      EXPECT_EQ(conversionTable[c], d) << c;
    }
  }
}

TEST(Charset, Utf8RoundTrips) {
  std::string system;
  size_t bad = 0;
  ASSERT_TRUE(utf8ToSystem("Příliš žluťoučký kůň ╔═╗ ±∞", system, bad));
  // One byte for each of the 27 characters.
  EXPECT_EQ(system.size(), 27u);
  EXPECT_EQ(systemToUtf8(system), "Příliš žluťoučký kůň ╔═╗ ±∞");
  EXPECT_EQ(displayToUtf8(std::string(1, '\x9F')), "č");
  EXPECT_EQ(systemToUtf8(std::string(1, '\0')), " ");
}

TEST(Charset, Utf8Refusals) {
  // The offset is that of the first byte of the refused character, even when a later byte is at
  // fault: "ab\xC3\x28" gives 2, not 3.
  struct { std::string text; size_t bad; } cases[] = {
      {"ab€", 2},           // no system code
      {"a\xC3", 1},         // cut short
      {"ab\xC3\x28", 2},    // bad continuation
      {"\xC0\xAF", 0},      // overlong
      {"x\xED\xA0\x80", 1}  // a surrogate
  };
  for (auto& e : cases) {
    std::string out;
    // No case expects 99, so the comparison shows that the call set the offset.
    size_t bad = 99;
    EXPECT_FALSE(utf8ToSystem(e.text, out, bad)) << e.text;
    EXPECT_EQ(bad, e.bad) << e.text;
  }
}

TEST(Charset, AppendUtf8AllLengths) {
  std::string s;
  // The four characters take one, two, three and four bytes.
  for (char32_t cp : {U'A', U'č', U'═', U'\U0001F600'}) appendUtf8(s, cp);
  EXPECT_EQ(s, "Ač═\xF0\x9F\x98\x80");
}
