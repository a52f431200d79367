// The help browser end to end: F1 opens the main menu, every page opens from its topic or
// choice with its title and first line in place, choices are kept, F10 goes back, ESC leaves.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "platform/charset.h"
#include "platform/png_file.h"
#include "scenario.h"

namespace {
// Record n of the built message file, as the text screen shows it (no conversion).
std::string record(int n) {
  std::ifstream f(std::string(ZENK_TEST_DATA_DIR) + "/zenk.hlp", std::ios::binary);
  f.seekg(79L * (n - 1));
  char buf[79] = {};
  f.read(buf, 79);
  return displayToUtf8(std::string(buf + 1, static_cast<size_t>(static_cast<uint8_t>(buf[0]))));
}

// The record without the blanks that centre it.
std::string trimmedRecord(int n) {
  std::string s = record(n);
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The characters of a text dump: cell(row, column), both 1-based.
struct TextDump {
  std::vector<std::vector<std::string>> rows;
  explicit TextDump(const std::string& text) {
    rows.emplace_back();
    for (size_t i = 0; i < text.size();) {
      if (text[i] == '\n') {
        rows.emplace_back();
        ++i;
        continue;
      }
      uint8_t lead = static_cast<uint8_t>(text[i]);
      size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      rows.back().push_back(text.substr(i, n));
      i += n;
    }
  }
  // The text of `count` cells from (column, row).
  std::string at(int column, int row, size_t count) const {
    std::string s;
    if (row < 1 || row > static_cast<int>(rows.size())) return s;
    const auto& r = rows[row - 1];
    for (size_t c = column - 1; c < r.size() && c < column - 1 + count; ++c) s += r[c];
    return s;
  }
  bool shows(int column, int row, const std::string& utf8) const {
    return at(column, row, TextDump(utf8).rows[0].size()) == utf8;
  }
};

// The program started, F1 pressed on the main screen, then `keys`.
ScenarioRun help(const std::string& keys) {
  return runScenario("Enter F1 " + keys, {}, withZenkIns);
}

struct PageCase {
  const char* keys;  // from the main menu
  const char* page;
  int windowX, windowY;  // the page's window
  int titleX, titleY, title;
  int bodyX, bodyY, body;
};
}  // namespace

// Each page from its topic on the grid, or from the choice or link of the page before.
TEST(HelpBrowser, EveryPageOpensWithItsTitleAndFirstLineInPlace) {
  const PageCase cases[] = {
      {"Enter", "A", 2, 4, 28, 1, 197, 1, 2, 198},
      {"Enter Enter", "A1", 6, 4, 21, 2, 217, 1, 4, 218},
      {"Enter Right Enter", "A2", 2, 4, 25, 1, 229, 1, 2, 230},
      {"Enter Left Enter", "A3", 2, 4, 16, 2, 246, 1, 4, 247},
      {"Down Enter", "B", 2, 4, 22, 1, 260, 1, 2, 261},
      {"Down Enter Enter", "E", 6, 4, 21, 2, 276, 1, 4, 277},
      {"Down Enter Right Enter", "M", 2, 4, 18, 1, 335, 1, 2, 336},
      {"Down Enter Left Enter", "B3", 2, 4, 23, 1, 349, 1, 2, 350},
      {"2*Down Enter", "C", 3, 4, 22, 2, 953, 1, 3, 954},
      {"2*Down Enter Enter", "C1", 15, 4, 1, 2, 465, 1, 3, 466},
      {"2*Down Enter Right Enter", "C2", 3, 4, 18, 2, 968, 1, 4, 969},
      {"Up Enter", "D", 3, 4, 26, 1, 396, 1, 2, 397},
      {"Up Enter Enter", "F", 6, 4, 23, 2, 412, 1, 4, 413},
      {"Right Enter", "A1", 6, 4, 21, 2, 217, 1, 4, 218},
      {"Right Down Enter", "E", 6, 4, 21, 2, 276, 1, 4, 277},
      {"Right 2*Down Enter", "E", 6, 4, 21, 2, 276, 1, 4, 277},
      {"Right Up Enter", "F", 6, 4, 23, 2, 412, 1, 4, 413},
      {"Left Enter", "G", 2, 4, 29, 2, 366, 1, 4, 367},
      {"Left Enter Enter", "A", 2, 4, 28, 1, 197, 1, 2, 198},
      {"Left Down Enter", "M", 2, 4, 18, 1, 335, 1, 2, 336},
      {"Left 2*Down Enter", "C2", 3, 4, 18, 2, 968, 1, 4, 969},
      {"Left Up Enter", "H", 3, 4, 29, 2, 973, 1, 4, 974},
      {"Left Up Enter Enter", "A", 2, 4, 28, 1, 197, 1, 2, 198},
  };
  for (const PageCase& c : cases) {
    ScenarioRun run = help(c.keys);
    ASSERT_EQ(run.exitCode, 3) << c.keys << run.stderrText;
    EXPECT_EQ(run.state["help"]["page"], c.page) << c.keys;
    TextDump dump(run.text);
    EXPECT_TRUE(dump.shows(c.windowX + c.titleX - 1, c.windowY + c.titleY - 1, record(c.title)))
        << c.keys << "\n" << run.text;
    EXPECT_TRUE(dump.shows(c.windowX + c.bodyX - 1, c.windowY + c.bodyY - 1, record(c.body)))
        << c.keys << "\n" << run.text;
    EXPECT_TRUE(dump.shows(9, 21, record(215))) << c.keys;  // the footer
  }
}

TEST(HelpBrowser, MainMenuShowsTheGridAndMovesTheBoxWithWrapping) {
  ScenarioRun run = help("");
  EXPECT_EQ(run.state["screen"], "text");
  EXPECT_EQ(run.state["help"]["page"], "menu");
  TextDump menu(run.text);
  EXPECT_TRUE(menu.shows(3, 5, record(171)));
  EXPECT_TRUE(menu.shows(1, 15, "║     ┌───Commands"));
  EXPECT_TRUE(menu.shows(7, 16, "│" + record(181)));
  EXPECT_TRUE(menu.shows(29, 20, "┘"));
  // Right on column 3 comes back to column 1 in the same row; Up on row 1 goes to row 4.
  const struct {
    const char* keys;
    int column, row;
  } moves[] = {{"Right", 2, 1}, {"3*Right", 1, 1}, {"Left", 3, 1}, {"Up", 1, 4},
               {"5*Down", 1, 2}, {"Right Down Left", 1, 2}};
  for (const auto& m : moves) {
    run = help(m.keys);
    EXPECT_EQ(run.state["help"]["gridColumn"], m.column) << m.keys;
    EXPECT_EQ(run.state["help"]["gridRow"], m.row) << m.keys;
  }
  TextDump moved(help("Left").text);  // the box stands around the third column alone
  EXPECT_TRUE(moved.shows(53, 15, "┌───General"));
  EXPECT_TRUE(moved.shows(7, 15, "    Commands   "));
  EXPECT_TRUE(moved.shows(7, 20, " "));
}

TEST(HelpBrowser, F10GoesBackAndEscLeavesTheWholeBrowser) {
  const struct {
    const char* keys;
    const char* page;  // "" when the diagram screen is back
  } cases[] = {
      {"F1", ""}, {"F10", ""}, {"Esc", ""},
      {"Enter F10", "menu"},                   // choice page back to the menu
      {"2*Down Enter Right Enter F10", "C"},   // description page back to its choice page
      {"Up Enter Enter Space", "D"},           // a text page returns on any key
      {"Up Enter F10", "menu"},
      {"Left Enter Space", "menu"},            // G returns on any key but Enter
      {"Enter Right Enter Esc", ""},           // ESC two pages down leaves everything
      {"Left Up Enter Enter Enter Esc", ""},   // H, A, A1
      {"Down Enter Right Enter Esc", ""},
  };
  for (const auto& c : cases) {
    ScenarioRun run = help(c.keys);
    EXPECT_EQ(run.state["help"]["page"], c.page) << c.keys;
    EXPECT_EQ(run.state["screen"], *c.page ? "text" : "graphics") << c.keys;
  }
  // Leaving puts the diagram screen back as it was.
  ScenarioRun run = runScenario("Enter shot:before.png F1 Enter Right Enter Esc", {}, withZenkIns);
  RgbImage before;
  ASSERT_TRUE(readPng(run.dir + "/before.png", before));
  EXPECT_EQ(before.rgb, run.shot.rgb);
}

TEST(HelpBrowser, ChoicesAndTheTopicAreKeptBetweenVisits) {
  const struct {
    const char* keys;
    const char* page;
  } cases[] = {
      {"Enter 2*Right Enter Space F10 Enter Enter", "A3"},  // page A keeps choice 3
      {"Enter Left Enter Esc F1 Enter Enter", "A3"},        // also when the browser was left
      {"Down Enter Left Enter F10 F10 Enter Enter", "B3"},
      {"2*Down Enter Right Esc F1 Enter Enter", "C2"},
      {"Left 2*Down Enter Right F10 Enter", "C2"},           // then C2 kept its choice:
      {"Left Esc F1 Enter", "G"},                            // the topic survives leaving
  };
  for (const auto& c : cases) {
    ScenarioRun run = help(c.keys);
    EXPECT_EQ(run.state["help"]["page"], c.page) << c.keys;
  }
  // C2 shows the description of the choice left there: the pattern search.
  TextDump c2(help("Left 2*Down Enter Right F10 Enter").text);
  EXPECT_TRUE(c2.shows(16, 11, record(447)));
}

// Page M opens on the method in use (method 3 at start), whatever was shown there last.
TEST(HelpBrowser, PageMOpensOnTheIntegrationMethod) {
  TextDump m(help("Left Down Enter").text);
  EXPECT_TRUE(m.shows(2, 15, record(84)));
  EXPECT_TRUE(m.shows(2, 20, record(89) + record(90)));  // the last line, with record 90
  EXPECT_TRUE(m.shows(44, 14, record(347)));
  TextDump again(help("Left Down Enter Left Left F10 Enter").text);
  EXPECT_TRUE(again.shows(2, 15, record(84)));
  TextDump left(help("Left Down Enter Left").text);
  EXPECT_TRUE(left.shows(2, 15, record(80)));
  EXPECT_TRUE(left.shows(2, 18, record(83)));
  EXPECT_TRUE(left.shows(2, 19, std::string(78, ' ')));
}

namespace {
void withLagModel(const std::string& dir) {
  withZenkIns(dir);
  std::filesystem::copy_file(std::string(ZENK_SOURCE_DIR) + "/examples/LAG.ZKM", dir + "/LAG.ZKM");
}
}  // namespace

// F1 in the simulation menu opens page B, in the calculator page D; F10 there leads to the
// main menu, ESC back to the command that asked.
TEST(HelpBrowser, TheSimulationMenuAndTheCalculatorOpenTheirOwnTopic) {
  const struct {
    const char* keys;
    const char* page;
    int directTopic;  // kept until the direct page returns
    int titleX, titleY, title;
  } cases[] = {
      {"F7 F1", "B", 2, 23, 4, 260},
      {"F7 F1 F10", "menu", 0, 3, 5, 171},
      {"F5 Enter \"lag\" Enter F9 F1", "D", 4, 28, 4, 396},
      {"F5 Enter \"lag\" Enter F9 F1 Enter", "F", 4, 28, 5, 412},
  };
  for (const auto& c : cases) {
    ScenarioRun run = runScenario(std::string("Enter ") + c.keys, {}, withLagModel);
    EXPECT_EQ(run.state["help"]["page"], c.page) << c.keys;
    EXPECT_EQ(run.state["help"]["directTopic"], c.directTopic) << c.keys;
    EXPECT_TRUE(TextDump(run.text).shows(c.titleX, c.titleY, trimmedRecord(c.title)))
        << c.keys << "\n" << run.text;
  }
  ScenarioRun sim = runScenario("Enter F7 F1 Enter Esc", {}, withZenkIns);
  EXPECT_EQ(sim.state["help"]["page"], "");
  EXPECT_EQ(sim.state["screen"], "graphics");
  EXPECT_EQ(sim.state["simulation"]["menuOpen"], true);
  ScenarioRun calc = runScenario("Enter F5 Enter \"lag\" Enter F9 F1 Esc", {}, withLagModel);
  EXPECT_EQ(calc.state["help"]["page"], "");
  EXPECT_EQ(calc.state["calculator"]["open"], 1);
}
