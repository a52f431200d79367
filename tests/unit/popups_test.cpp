#include "ui_fixture.h"
#include <cstring>
#include <memory>
#include "platform/program_end.h"

using PopupsTest = UiTest;

namespace {
bool sameScreen(const Screen& a) { return std::memcmp(a.pixels, screen.pixels, sizeof a.pixels) == 0; }

// A bar row is highlighted when its margin, where no text reaches, is lit at both ends.
bool highlighted(int x, int y, int x2) { return getPixel(x + 7, y) && getPixel(x2 - 7, y); }
}  // namespace

TEST_F(PopupsTest, OpenWindowRefusesWhatDoesNotFit) {
  auto before = std::make_unique<Screen>(screen);
  void* saved = nullptr;
  EXPECT_FALSE(openWindow(0, 0, 640, 10, saved));
  EXPECT_FALSE(openWindow(0, 0, 10, 200, saved));
  size_t held = heapHeld();
  setHeapBudget(held + 100);
  EXPECT_FALSE(openWindow(0, 0, 100, 100, saved));  // its image does not fit in the heap
  EXPECT_EQ(saved, nullptr);
  EXPECT_EQ(heapHeld(), held);
  EXPECT_TRUE(sameScreen(*before));
}

// A menu without room for its window shows its corners, warbles, waits and ends the program.
TEST_F(PopupsTest, MenuThatCannotOpenEndsTheProgram) {
  typeKeys("wait:100 Enter");
  setHeapBudget(heapHeld() + 100);
  uint8_t opened = 1;
  void* saved = nullptr;
  unsigned savedSize = 0;
  int lastChoice = 1;
  int code = -1;
  try {
    menu(200, 80, opened, saved, 895, 5, 2, lastChoice, savedSize);
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_GT(pixels(20, 10, 60, 47), 0) << "x1= ... y2= are drawn without a window too";
  EXPECT_EQ(speakerLog().size(), 13u);
  EXPECT_TRUE(keyPressed()) << "the key is left waiting";
}

TEST_F(PopupsTest, MenuGeometryAndKeys) {
  // A five-line menu with two choices: the quit menu's records.
  const int first = 895, lines = 5, choices = 2, x = 200, y = 80;
  size_t w = 0;
  for (int i = 0; i < lines; ++i) w = std::max(w, messageText(first + i).size());
  int x2 = x + 8 * static_cast<int>(w) + 32, y2 = y + 8 * lines + 20;
  struct Case { const char* keys; int16_t result; int lastChoice; int barLine; };
  const Case cases[] = {
      {"Enter", 2, 2, 5},           // the bar starts on lastChoice
      {"Down Enter", 1, 1, 4},      // Down on the last line wraps to the first choice
      {"Up Up Enter", 2, 2, 5},     // Up on the first choice wraps to the last line
      {"Esc", 0, 2, 5},             // ESC leaves lastChoice alone
      {"Up F1", -1, 2, 4},          // F1 asks for help on the choice
      {"chr:97 Enter", 2, 2, 5},    // a letter changes nothing
  };
  for (const Case& c : cases) {
    typeKeys(c.keys);
    auto before = std::make_unique<Screen>(screen);
    uint8_t opened = 1;
    void* saved = nullptr;
    unsigned savedSize = 0;
    int lastChoice = 2;
    int16_t r = menu(x, y, opened, saved, first, lines, choices, lastChoice, savedSize);
    EXPECT_EQ(r, c.result) << c.keys;
    EXPECT_EQ(lastChoice, c.lastChoice) << c.keys;
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(savedSize, imageSize(x, y, x2, y2));
    EXPECT_EQ(getPixel(x, y), 15);
    EXPECT_EQ(getPixel(x2, y2), 15);
    EXPECT_EQ(getPixel(x2 + 1, y2), 0);
    for (int line = 1; line <= lines; ++line)
      EXPECT_EQ(highlighted(x, y + 10 + 8 * (line - 1) + 3, x2), line == c.barLine) << c.keys << line;
    closeWindow(x, y, saved, savedSize);
    EXPECT_TRUE(sameScreen(*before)) << c.keys;
  }
}

TEST_F(PopupsTest, TextFrameCornersJoin) {
  textMode(co80);
  textFrame(1, 1, 80, 24, yellow, blue, true, 0);
  textFrame(1, 1, 80, 3, white, red, true, 2);
  EXPECT_EQ(textRow(1, 1, 2), "\xC9\xCD");
  EXPECT_EQ(textRow(3, 1, 1), "\xCC");  // the title box's bottom meets the outer sides
  EXPECT_EQ(textRow(3, 80, 80), "\xB9");
  EXPECT_EQ(textRow(24, 1, 1), "\xC8");
  EXPECT_EQ(textRow(24, 80, 80), "\xBC");
  EXPECT_EQ(textRow(10, 80, 80), "\xBA");
  EXPECT_EQ(whereX(), 1);
  writeText("x");
  EXPECT_EQ(textRow(2, 2, 2), "x");  // the inner window starts inside the frame
  EXPECT_EQ(screen.text[1][1].attr, white | (red << 4));
}

TEST_F(PopupsTest, InfoBoxShowsUnconvertedTextsAndRestores) {
  screenText.displayCodeFlag = 1;
  typeKeys("wait:1200 chr:120");
  auto before = std::make_unique<Screen>(screen);
  infoBox(0, 0, 914, 8);
  EXPECT_EQ(screenText.displayCodeFlag, 1);
  EXPECT_EQ(keys.lastKeyChar, 'x');
  EXPECT_TRUE(sameScreen(*before));
}

TEST_F(PopupsTest, LineInputFieldRules) {
  struct Case { const char* keys; const char* text; CommandCode code; int alerts; };
  const Case cases[] = {
      {"\"abcde\" Esc Enter", "abcd", cmdEnter, 1},  // the fifth is refused (Esc closes the box)
      {"\"ab\" Bksp Enter", "a", cmdEnter, 0},
      {"Bksp Del Esc", "", cmdEsc, 0},            // nothing to delete
      {"Enter", "", cmdEnter, 0},
      {"\"8246\" Up", "8246", cmdUp, 0},          // the digits type
      {"chr:97 S-F1 Tab F5 chr:98 Left", "ab", cmdLeft, 0},  // extended and control keys don't
  };
  for (const Case& c : cases) {
    typeKeys(c.keys);
    messages.alerts.clear();
    ShortText text = "old";
    CommandCode code = cmdOther;
    lineInput(100, 100, text, code, 4);
    EXPECT_EQ(text, c.text) << c.keys;
    EXPECT_EQ(code, c.code) << c.keys;
    EXPECT_EQ(static_cast<int>(messages.alerts.size()), c.alerts) << c.keys;
    if (c.alerts) {
      EXPECT_EQ(messages.alerts[0], 29);
    }
  }
}

TEST_F(PopupsTest, LineInputKeepsTheCallersValueUntilTheFirstCharacter) {
  drawText(100, 100, "12.5");
  int shown = pixels(100, 100, 131, 107);
  typeKeys("Enter");
  ShortText text;
  CommandCode code;
  lineInput(100, 100, text, code, 6);
  EXPECT_EQ(pixels(100, 100, 131, 107), shown);
  typeKeys("chr:55 Bksp Enter");
  lineInput(100, 100, text, code, 6);
  EXPECT_EQ(pixels(100, 100, 147, 107), 0);  // the first character wiped the field
}

TEST_F(PopupsTest, AskFileName) {
  struct Case { const char* keys; const char* name; };
  const Case cases[] = {{"\"model\" Enter", "MODEL.ZKM"}, {"\"a.b\" Enter", "A.B"},
                        {"Enter", ""}, {"\"x1\" Esc", "X1.ZKM"},
                        // the longest name with its extension: its echo stays in the window
                        {"\"abcdefghijabcdefghijabcdefgh\" Enter",
                         "ABCDEFGHIJABCDEFGHIJABCDEFGH.ZKM"}};
  for (const Case& c : cases) {
    typeKeys(c.keys);
    auto before = std::make_unique<Screen>(screen);
    ShortText name;
    void* saved = nullptr;
    int wx = 0, wy = 0;
    unsigned size = 0;
    askFileName(name, saved, wx, wy, size);
    EXPECT_EQ(name, c.name) << c.keys;
    EXPECT_EQ(wx, 120);
    EXPECT_EQ(wy, 170);
    closeWindow(wx, wy, saved, size);
    EXPECT_TRUE(sameScreen(*before));
  }
}

TEST_F(PopupsTest, TextScreenAndBack) {
  drawText(10, 10, "keep");
  auto before = std::make_unique<Screen>(screen);
  enterTextScreen();
  EXPECT_EQ(screen.mode, DisplayMode::text);
  EXPECT_EQ(textRow(1, 1, 1), "\xC9");
  EXPECT_EQ(screen.text[1][1].attr, yellow | (blue << 4));
  writeText("hello");
  EXPECT_EQ(textRow(2, 3, 7), "hello");
  leaveTextScreen();
  EXPECT_EQ(screen.mode, DisplayMode::graphics);
  EXPECT_TRUE(sameScreen(*before));
}
