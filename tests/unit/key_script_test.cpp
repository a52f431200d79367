/*
 * Parses key scripts and checks the items they give: key bytes, directives with their times or
 * file names, and error messages. Key tokens go through parse, which flattens the items to bytes,
 * while the directive and error tests call parseKeyScript themselves to see items and message.
 */
#include <gtest/gtest.h>
#include "platform/headless/key_script.h"

namespace {
// Items of other kinds are skipped, so a directive would not show up in the result.
std::vector<uint8_t> keyBytes(const std::vector<ScriptItem>& items) {
  std::vector<uint8_t> out;
  for (const ScriptItem& i : items)
    if (i.kind == ScriptItemKind::key) out.insert(out.end(), i.bytes.begin(), i.bytes.end());
  return out;
}

std::vector<uint8_t> parse(const char* src) {
  std::vector<ScriptItem> items;
  std::string error;
  // A failed parse is reported but does not stop the helper, which still returns the bytes it has.
  EXPECT_TRUE(parseKeyScript(src, items, error)) << src << ": " << error;
  return keyBytes(items);
}
}  // namespace

TEST(KeyScript, KeyTokensGiveTheirPcCodes) {
  struct Case { const char* token; std::vector<uint8_t> bytes; };
  const Case cases[] = {
      {"F1", {0, 59}},    {"F10", {0, 68}},   {"S-F1", {0, 84}},  {"C-F10", {0, 103}},
      {"A-F10", {0, 113}}, {"Esc", {27}},     {"Enter", {13}},    {"Bksp", {8}},
      {"Tab", {9}},       {"Space", {32}},    {"Up", {0, 72}},    {"Down", {0, 80}},
      {"Left", {0, 75}},  {"Right", {0, 77}}, {"Home", {0, 71}},  {"End", {0, 79}},
      {"PgUp", {0, 73}},  {"PgDn", {0, 81}},  {"Ins", {0, 82}},   {"Del", {0, 83}},
      {"chr:56", {56}},   {"scan:133", {0, 133}}, {"3*Down", {0, 80, 0, 80, 0, 80}},
      {"\"a \\\"b\\\\\"", {'a', ' ', '"', 'b', '\\'}}, {"2*\"ab\"", {'a', 'b', 'a', 'b'}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.token), c.bytes) << c.token;
}

TEST(KeyScript, DirectivesCommentsAndOrder) {
  std::vector<ScriptItem> items;
  std::string error;
  ASSERT_TRUE(parseKeyScript(
      "F7 # the menu\n wait:250 shot:a.png\ntext:t.txt state:s.json Esc pause:40", items, error));
  // The comment ends with its line: wait on the next line still counts, which makes two keys, two
  // timed items and three files.
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[1].kind, ScriptItemKind::wait);
  EXPECT_EQ(items[1].ms, 250);
  EXPECT_EQ(items[2].kind, ScriptItemKind::shot);
  EXPECT_EQ(items[2].file, "a.png");
  EXPECT_EQ(items[3].kind, ScriptItemKind::text);
  EXPECT_EQ(items[4].kind, ScriptItemKind::state);
  EXPECT_EQ(items[5].bytes, std::vector<uint8_t>{27});
  EXPECT_EQ(items[6].kind, ScriptItemKind::pause);
  EXPECT_EQ(items[6].ms, 40);
}

TEST(KeyScript, BadTokenIsNamedWithLineAndColumn) {
  struct Case { const char* src; const char* error; };
  // Lines and columns count from 1: in the second line two blanks, Enter and a blank fill columns
  // 1 to 8, so F11 stands at 9. An unterminated text is reported at its opening quote.
  const Case cases[] = {
      {"F1\n  Enter F11", "2:9: unknown token 'F11'"},
      {"Esc bogus", "1:5: unknown token 'bogus'"},
      {"chr:256", "1:1: unknown token 'chr:256'"},
      {"wait:x", "1:1: unknown token 'wait:x'"},
      {"0*Up", "1:1: unknown token '0*Up'"},
      {"Up \"abc", "1:4: unterminated text"},
      {"shot:", "1:1: unknown token 'shot:'"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptItem> items;
    std::string error;
    EXPECT_FALSE(parseKeyScript(c.src, items, error)) << c.src;
    EXPECT_EQ(error, c.error) << c.src;
  }
}
