/*
 * Checks how typed keys become command codes and how the graphics cursor is toggled and blinks
 * during a wait. Keys come from scripts through typeKeys, and the cursor is judged by comparing
 * copies of the shared screen's pixels.
 */
#include "ui_fixture.h"
#include <cstring>

using KeysTest = UiTest;

TEST_F(KeysTest, CommandKeyTable) {
  struct Case { const char* key; CommandCode code; uint8_t lastKeyChar; };
  // For a two-byte key lastKeyChar holds the second byte. F1 and ';' therefore both leave 59, and
  // only the command code tells them apart.
  const Case cases[] = {
      {"F1", cmdF1, 59},       {"F10", cmdF10, 68},     {"A-F1", cmdAltF1, 104},
      {"A-F10", cmdAltF10, 113}, {"Esc", cmdEsc, 27},   {"Enter", cmdEnter, 13},
      {"Bksp", cmdBackspace, 8}, {"Home", cmdHome, 71}, {"Del", cmdDel, 83},
      {"PgDn", cmdPgDn, 81},   {"chr:56", cmdDigit8, '8'}, {"chr:50", cmdDigit2, '2'},
      {"chr:52", cmdDigit4, '4'}, {"chr:54", cmdDigit6, '6'},
      {"S-F1", cmdOther, 84},  {"C-F1", cmdOther, 94},  {"scan:133", cmdOther, 133},
      {"Tab", cmdOther, 9},    {"chr:97", cmdOther, 'a'}, {"chr:53", cmdOther, '5'},
      {"Space", cmdOther, 32}, {"chr:59", cmdOther, ';'},  // ';' is 3Bh, yet no F1
  };
  for (const Case& c : cases) {
    typeKeys(c.key);
    EXPECT_EQ(readCommandKey(), c.code) << c.key;
    EXPECT_EQ(keys.lastKeyChar, c.lastKeyChar) << c.key;
  }
}

TEST_F(KeysTest, TogglingTwiceRestoresEveryShape) {
  for (int shape = 0; shape < 5; ++shape) {
    // Lit and dark pixels alternate under the cursor, so one that merely painted and erased would
    // not restore them.
    for (int x = 0; x < 640; x += 3) putPixel(x, 33, 1);  // something under the cursor
    auto before = std::make_unique<Screen>(screen);
    keys.cursorShape = static_cast<uint8_t>(shape);
    toggleCursor();
    EXPECT_NE(std::memcmp(before->pixels, screen.pixels, sizeof screen.pixels), 0) << shape;
    toggleCursor();
    EXPECT_EQ(std::memcmp(before->pixels, screen.pixels, sizeof screen.pixels), 0) << shape;
  }
  keys.cursorShape = 0;
  // Column 63 is a multiple of 3, so this pixel is lit before the toggle.
  int centre = getPixel(63, 33);
  toggleCursor();
  EXPECT_NE(getPixel(63, 33), centre);  // the centre of the cross-hair shows too
}

TEST_F(KeysTest, KeyDuringTheHiddenPhaseShowsTheCursorAgain) {
  auto blank = std::make_unique<Screen>(screen);
  toggleCursor();  // drawn
  auto drawn = std::make_unique<Screen>(screen);
  typeKeys("wait:300 Enter");  // arrives while the cursor is hidden (200..400 ms)
  waitKeyWithCursor();
  EXPECT_EQ(std::memcmp(drawn->pixels, screen.pixels, sizeof screen.pixels), 0);
  EXPECT_NE(std::memcmp(blank->pixels, screen.pixels, sizeof screen.pixels), 0);
  // The wait must leave the key unread for whoever reads the command next.
  EXPECT_TRUE(keyPressed());
}
