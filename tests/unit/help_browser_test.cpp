// The help browser on the emulated PC: the direct topics, the colours, page M's description
// and, for every page, that each record stands whole inside its window.
#include <cstring>
#include <set>
#include <utility>
#include "help/help_browser.h"
#include "sim/settings.h"
#include "ui_fixture.h"

namespace {
// The text screen each time the browser waits for a key, with the page shown then.
struct Capture {
  std::string page;
  int choiceM = 0, choiceC2 = 0;
  TextCell text[textRows][textColumns];
};
std::vector<Capture> captures;
void (*headlessWait)() = nullptr;

void captureAndWait() {
  Capture& c = captures.emplace_back();
  c.page = help.page;
  c.choiceM = help.choiceM;
  c.choiceC2 = help.choiceC2;
  std::memcpy(c.text, screen.text, sizeof c.text);
  headlessWait();
}

constexpr uint8_t onBlue = blue << 4, titleAttr = red | (white & 7) << 4;
constexpr uint8_t bodyAttr = yellow | onBlue, hintAttr = white | onBlue;
constexpr uint8_t selectedAttr = yellow | magenta << 4;

// Row `row` (1-based) of a capture as display codes.
std::string rowText(const Capture& c, int row) {
  std::string s;
  for (int x = 0; x < textColumns; ++x) s += static_cast<char>(c.text[row - 1][x].ch);
  return s;
}

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Text and attribute at (x, y) of a capture, 1-based.
bool showsAt(const Capture& c, int x, int y, MessageNumber n) {
  return rowText(c, y).compare(x - 1, messageText(n).size(), messageText(n)) == 0;
}
uint8_t attrAt(const Capture& c, int x, int y) { return c.text[y - 1][x - 1].attr; }
}  // namespace

class HelpBrowserTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    resetHelp();
    simSettings = SimSettings{};
    captures.clear();
  }
  void TearDown() override {
    resetHelp();
    simSettings = SimSettings{};
    UiTest::TearDown();
  }
  static void keys(const std::string& script) {
    typeKeys(script);
    headlessWait = backend.waitForKey;
    backend.waitForKey = captureAndWait;
  }
  static std::vector<std::string> pages() {
    std::vector<std::string> p;
    for (const Capture& c : captures) p.push_back(c.page);
    return p;
  }
};

TEST_F(HelpBrowserTest, DirectTopicsOpenTheirPageAndClearTheExitFlag) {
  const struct {
    int topic;
    const char* keys;
    std::vector<std::string> pages;
  } cases[] = {
      {2, "F10 Esc", {"B", "menu"}},  // F10 on the direct page leads to the main menu
      {2, "Esc", {"B"}},
      {3, "Enter Space Esc", {"C", "C1", "C"}},
      {4, "Enter Esc", {"D", "F"}},
      {7, "", {}},  // no page of its own: the browser leaves at once
  };
  for (const auto& c : cases) {
    captures.clear();
    keys(c.keys);
    openHelpAt(c.topic);
    EXPECT_EQ(pages(), c.pages) << c.topic << " " << c.keys;
    EXPECT_EQ(help.helpExitFlag, 0);
    EXPECT_EQ(help.directTopic, 0);
    EXPECT_EQ(help.page, "");
    EXPECT_EQ(screen.mode, DisplayMode::graphics);
  }
  // Page B stands at its place when opened directly.
  captures.clear();
  keys("Esc");
  openHelpAt(2);
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_TRUE(showsAt(captures[0], 23, 4, 260));
  EXPECT_TRUE(showsAt(captures[0], 2, 5, 261));
  // After an unknown topic F1 shows the main menu again; a page left with ESC from the main
  // menu does not end the next direct visit early.
  captures.clear();
  keys("Enter Esc");
  openHelp();
  keys("Enter Space Esc");
  openHelpAt(2);
  EXPECT_EQ(pages(), (std::vector<std::string>{"menu", "A", "B", "E", "B"}));
}

TEST_F(HelpBrowserTest, PagesUseTheirColours) {
  keys("Enter Esc");
  openHelp();
  ASSERT_EQ(captures.size(), 2u);
  const Capture& menu = captures[0];
  EXPECT_EQ(attrAt(menu, 2, 2), titleAttr);      // the title line
  EXPECT_EQ(attrAt(menu, 11, 15), bodyAttr);     // a column heading on the box
  EXPECT_EQ(attrAt(menu, 8, 16), selectedAttr);  // the selected topic
  EXPECT_EQ(attrAt(menu, 8, 17), hintAttr);
  EXPECT_EQ(attrAt(menu, 31, 17), hintAttr);
  const Capture& a = captures[1];
  EXPECT_EQ(attrAt(a, 29, 4), titleAttr);
  EXPECT_EQ(attrAt(a, 2, 5), bodyAttr);
  EXPECT_EQ(attrAt(a, 32, 18), titleAttr);       // the prompt
  EXPECT_EQ(attrAt(a, 7, 19), selectedAttr);     // choice 1 selected
  EXPECT_EQ(attrAt(a, 29, 19), hintAttr);
  EXPECT_EQ(attrAt(a, 9, 21), hintAttr);         // the footer
}

// The description box of page M is as tall as the method's lines and keeps them all.
TEST_F(HelpBrowserTest, PageMDescribesTheMethodInUse) {
  simSettings.integrationMethod = 1;
  keys("Left Down Enter Right Esc");
  openHelp();
  ASSERT_EQ(captures.size(), 5u);
  const Capture& m1 = captures[3];
  EXPECT_EQ(m1.page, "M");
  EXPECT_EQ(attrAt(m1, 4, 14), selectedAttr);
  EXPECT_EQ(attrAt(m1, 26, 14), hintAttr);
  for (int row = 15; row <= 19; ++row) {
    EXPECT_TRUE(showsAt(m1, 2, row, 73 + row - 15)) << row;
    EXPECT_EQ(attrAt(m1, 79, row), black | (white & 7) << 4) << row;
  }
  EXPECT_EQ(attrAt(m1, 2, 20), bodyAttr);
  const Capture& m2 = captures[4];
  EXPECT_EQ(attrAt(m2, 26, 14), selectedAttr);
  EXPECT_TRUE(showsAt(m2, 2, 15, 80));
  EXPECT_EQ(attrAt(m2, 2, 19), bodyAttr);
  EXPECT_EQ(simSettings.integrationMethod, 1);  // looking at a method does not choose it
}

namespace {
// The records of a page: its title, body lines (each a run of records on one row, the rows
// consecutive), and others that stand somewhere inside the screen's inner columns.
struct PageLayout {
  const char* page;
  int x1, x2;  // the page's window columns
  std::vector<std::vector<int>> body;
  std::vector<int> others;
};

std::vector<std::vector<int>> lines(int first, int last) {
  std::vector<std::vector<int>> v;
  for (int n = first; n <= last; ++n) v.push_back({n});
  return v;
}
std::vector<std::vector<int>> operator+(std::vector<std::vector<int>> a,
                                        const std::vector<std::vector<int>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<PageLayout>& layouts() {
  static const std::vector<PageLayout> all = {
      {"menu", 3, 80, lines(171, 178),
       {179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194}},
      {"A", 2, 79, lines(197, 210), {211, 212, 213, 214}},
      {"A1", 6, 79, lines(218, 228), {217}},
      {"A2", 2, 79, lines(230, 232) + std::vector<std::vector<int>>{{233, 234}} + lines(235, 245),
       {229}},
      {"A3", 2, 79, lines(247, 259), {246}},
      {"B", 2, 79, lines(260, 271), {272, 273, 274, 275}},
      {"B3", 2, 79, lines(349, 365), {}},
      {"C", 3, 79, lines(954, 964), {953, 965, 966, 967}},
      {"C1", 15, 79, lines(466, 479), {465}},
      {"C2", 3, 79, {}, {968, 969, 970, 971, 972}},
      {"D", 3, 79, lines(396, 411), {272, 273, 189}},
      {"E", 6, 79, lines(277, 284) + lines(382, 382) + lines(285, 285), {276}},
      {"F", 6, 79, lines(413, 422), {412}},
      {"G", 2, 79, lines(367, 378) + std::vector<std::vector<int>>{{379, 380}}, {366}},
      {"H", 3, 79, lines(974, 985) + std::vector<std::vector<int>>{{986, 987}}, {973}},
      {"M", 2, 79, lines(335, 343), {344, 345, 346, 347, 348}},
  };
  return all;
}

// The description lines of pages M and C2 for the choice shown, with their window.
void descriptionOf(const Capture& c, PageLayout& d, int& top) {
  static const int methods[4][2] = {{73, 77}, {80, 83}, {84, 88}, {91, 95}};
  static const int searches[3][2] = {{438, 446}, {447, 455}, {456, 464}};
  if (c.page == "M") {
    d = {"M", 2, 79, lines(methods[c.choiceM - 1][0], methods[c.choiceM - 1][1]), {}};
    if (c.choiceM == 3) d.body.push_back({89, 90});
    top = 15;
  } else {
    d = {"C2", 16, 64, lines(searches[c.choiceC2 - 1][0], searches[c.choiceC2 - 1][1]), {}};
    top = 11;
  }
}

// Where record n stands whole on a row, its first column, searching from `from`; 0 if not.
int findOn(const Capture& c, int row, MessageNumber n, int from = 1) {
  std::string text = trimmed(messageText(n));
  size_t at = rowText(c, row).find(text, static_cast<size_t>(from - 1));
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// The frames of the help screen are whole; the footer stands on the bottom box's edge.
void expectFramesWhole(const Capture& c, bool footer) {
  std::string bottomEdge(78, '\xCD');
  if (footer) {
    bottomEdge.replace(7, messageText(215).size(), messageText(215));
    bottomEdge.replace(35, messageText(216).size(), messageText(216));
  }
  EXPECT_EQ(rowText(c, 1), "\xC9" + std::string(78, '\xCD') + "\xBB") << c.page;
  EXPECT_EQ(rowText(c, 3), "\xCC" + std::string(78, '\xCD') + "\xB9") << c.page;
  EXPECT_EQ(rowText(c, 21), "\xCC" + bottomEdge + "\xB9") << c.page;
  EXPECT_EQ(rowText(c, 24), "\xC8" + std::string(78, '\xCD') + "\xBC") << c.page;
  for (int row : {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23}) {
    EXPECT_EQ(c.text[row - 1][0].ch, 0xBA) << c.page << " row " << row;
    EXPECT_EQ(c.text[row - 1][79].ch, 0xBA) << c.page << " row " << row;
  }
  const std::pair<int, int> helpLines[] = {{2, 170}, {22, 195}, {23, 196}};
  for (const auto& [row, n] : helpLines)
    EXPECT_TRUE(findOn(c, row, n)) << c.page << " record " << n;
}

// Body lines on consecutive rows from the row of the first, each record whole and inside the
// window's columns, leaving its last column free; blank records are blank lines.
void expectBodyInside(const Capture& c, const PageLayout& l, int firstRow) {
  int row = firstRow;
  for (const auto& line : l.body) {
    int from = l.x1;
    for (int n : line) {
      if (trimmed(messageText(n)).empty()) continue;
      int at = findOn(c, row, n, from);
      EXPECT_GE(at, l.x1) << c.page << " record " << n << " row " << row;
      from = at + static_cast<int>(trimmed(messageText(n)).size());
      EXPECT_LE(from, l.x2) << c.page << " record " << n << " runs into the last column";
    }
    ++row;
  }
  EXPECT_LE(row - 1, 20) << c.page << ": the body reaches the bottom box";
  for (int r = firstRow; r < row && l.x2 < 80; ++r)
    EXPECT_EQ(c.text[r - 1][l.x2 - 1].ch, ' ') << c.page << " row " << r << " column " << l.x2;
}

int firstBodyRow(const Capture& c, const PageLayout& l) {
  for (int row = 4; row <= 20; ++row)
    if (findOn(c, row, l.body.front().front(), l.x1)) return row;
  return 0;
}
}  // namespace

// Every page, every choice of pages M and C2: no record is cut, wrapped, pushed out of place
// or written over a frame.
TEST_F(HelpBrowserTest, EveryRecordStandsInsideItsWindow) {
  keys(
      "Enter Enter Space Right Enter Space Right Enter Space F10 "
      "Down Enter Enter Space Right Enter Right Right Right F10 Right Enter Space F10 "
      "Down Enter Enter Space Right Enter Right Right F10 F10 "
      "Down Enter Enter Space F10 Right Enter Space "
      "Right 3*Up Enter Enter F10 Space 3*Down Enter Enter F10 Esc");
  openHelp();
  std::set<std::string> seen;
  for (const Capture& c : captures) {
    seen.insert(c.page);
    expectFramesWhole(c, c.page != "menu");
    const PageLayout* l = nullptr;
    for (const PageLayout& p : layouts())
      if (c.page == p.page) l = &p;
    ASSERT_TRUE(l) << c.page;
    if (!l->body.empty()) {
      int top = firstBodyRow(c, *l);
      EXPECT_GE(top, 4) << c.page << ": the first line is not in place";
      if (top >= 4) expectBodyInside(c, *l, top);
    }
    for (int n : l->others) {
      bool found = false;
      for (int row = 4; row <= 20 && !found; ++row) {
        int at = findOn(c, row, n, 2);
        found = at >= 2 && at + static_cast<int>(trimmed(messageText(n)).size()) <= 79;
      }
      EXPECT_TRUE(found) << c.page << " record " << n;
    }
    if (c.page == "M" || c.page == "C2") {
      PageLayout d;
      int top = 0;
      descriptionOf(c, d, top);
      expectBodyInside(c, d, top);
    }
  }
  EXPECT_EQ(seen.size(), layouts().size());
}
