#include "start_screen.h"
#include <cstdint>
#include <cstdio>
#include <string>
#include "platform/charset.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"
#include "platform/safe_save.h"
#include "platform/user_folders.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

namespace {
// Runs of the logo: n > 0 writes n blanks, n < 0 writes -n full blocks.
const int8_t logo[6][19] = {
    {-7, 2, -6, 2, -2, 4, -2, 2, -2, 3, -2, 0, 0, 0, 0, 0, 0, 0, 0},
    {5, -2, 2, -2, 6, -3, 3, -2, 2, -2, 2, -2, 1, 0, 0, 0, 0, 0, 0},
    {4, -2, 3, -5, 3, -2, 1, -2, 1, -2, 2, -5, 2, 0, 0, 0, 0, 0, 0},
    {3, -2, 4, -2, 6, -2, 2, -4, 2, -2, 2, -2, 1, 0, 0, 0, 0, 0, 0},
    {2, -2, 5, -2, 6, -2, 3, -3, 2, -2, 3, -2, 0, 0, 0, 0, 0, 0, 0},
    {-7, 2, -6, 2, -2, 4, -2, 2, -2, 3, -2, 0, 0, 0, 0, 0, 0, 0, 0}};
constexpr int logoIndent = 10;

// The question's prompt holds national letters, so that only one of its two lines reads right.
ShortText choicePrompt() {
  std::string s;
  size_t bad = 0;
  utf8ToSystem("If \"\u011B\u0161\u010D\u0159\u017E\u00FD\" reads right, press \"", s, bad);
  return s;
}
const char* const startPrompt = "Press \"";
const char* const bannerLine = "ZENK  -  modelling and simulation of dynamic systems";
const char* const versionLine = "Version " ZENK_VERSION;
const char* const editionLine = "ZENK for Linux, 2026 edition";
const char* const infoLine = "ESC switches the national letters  -  any key starts";

// Converts at drawing time, so the constants stay as they are and a flipped flag takes effect on
// the next redraw.
ShortText shown(const ShortText& s) {
  return screenText.displayCodeFlag ? convertText(s) : s;
}

void writeAt(int x, int y, const ShortText& s) {
  gotoXY(x, y);
  writeText(s);
}

// The first run: the user presses the key named on the line that reads right.
uint8_t askDisplay() {
  setTextColors(white, red);
  // The F1 line is converted and the F10 line is not, so the key pressed gives the flag directly:
  // 1 for F1, 0 for F10. Other keys are ignored.
  writeAt(27, 12, convertText(choicePrompt()) + "F1\"  ");
  setTextColors(red, white);
  writeAt(27, 14, choicePrompt() + "F10\"  ");
  uint8_t flag = 0;
  for (;;) {
    CommandCode k = readCommandKey();
    if (k == cmdF1 || k == cmdF10) {
      flag = k == cmdF1 ? 1 : 0;
      break;
    }
  }
  setTextColors(white, black);
  clrScr();
  return flag;
}

void drawLogo() {
  // Each logo row adds up to 34 columns, and six lines in a window of eight rows leave room for
  // the last line end without scrolling.
  textWindow(24, 8, 70, 15);
  textColor(yellow);
  for (const auto& row : logo) {
    std::string s;
    // The zeros that pad a row take the second branch and add an empty string; -7 adds seven
    // blocks.
    for (int8_t n : row) s += n > 0 ? std::string(n, ' ') : std::string(-n, '\xDB');
    writeLine(s);
  }
}

void drawStartScreen() {
  textMode(2);
  textFrame(1, 1, 80, 24, white, black, true, 0);
  textFrame(logoIndent, 2, 79 - logoIndent, 18, yellow, blue, true, 0);
  textWindow(13, 4, 80, 17);
  gotoXY(7, 1);
  // The eight texts below are taken in sequence through n, so adding or moving a call changes
  // which text lands where.
  MessageNumber n = 3;
  for (int i = 0; i < 6; ++i) {
    textColor(i % 2 == 0 ? yellow : white);
    writeText(nextMessageText(n));
  }
  textColor(white);
  writeAt(13, 2, nextMessageText(n));
  writeAt(23, 3, nextMessageText(n));
  drawLogo();
  // Back to the whole screen, because the positions below count from its corner and not from the
  // logo's window.
  textWindow(1, 1, 80, 25);
  setTextColors(white, blue);
  writeAt(34, 15, shown(versionLine));
  writeAt(27, 16, shown(editionLine));
  setTextColors(red, white);
  // The three bytes draw the Enter key's arrow in the DOS character set; they are appended after
  // shown, so they are not converted.
  writeAt(27, 22, shown(startPrompt) + "\x11\xC4\xD9\"  ");
  setTextColors(yellow, black);
  writeAt(18, 25, shown(infoLine));
}

// The flag kept in zenk.ins; false on the first run (no file, or an empty one).
bool readDisplayFlag(uint8_t& flag) {
  DosFile f;
  // A file that cannot be opened is the normal first run, so the error code is read and dropped.
  if (!resetFile(f, settingsPath(), 1)) {
    ioResult();
    return false;
  }
  uint8_t byte = 0;
  bool ok = readRecords(f, &byte, 1);
  closeFile(f);
  ioResult();
  // Other values than 0 become 1, because ESC flips the flag with ^= 1: a stored 2 would turn into
  // 3 and still count as set.
  flag = byte != 0 ? 1 : 0;
  return ok;
}

}  // namespace

bool writeDisplayFlag(uint8_t flag) {
  const std::string path = settingsPath();
  // The folder may not exist yet on a first run, so it is made before the file is written.
  makeFolder(path.substr(0, path.rfind('/')));
  std::string error;
  if (replaceFileSafely(path, "", 1, [&](DosFile& f) { return writeRecords(f, &flag, 1); }, error) == 0)
    return true;
  // The old settings stay; the choice holds for this run and is asked again next time.
  std::fprintf(stderr, "zenk: cannot keep the settings in %s\n", path.c_str());
  return false;
}

void startScreen() {
  clrScr();
  flushKeyboard();
  uint8_t flag = 0;
  if (!readDisplayFlag(flag)) flag = askDisplay();
  screenText.displayCodeFlag = flag;
  setTextColors(white, red);
  ShortText banner = shown(bannerLine);
  writeAt((80 - static_cast<int>(banner.size())) / 2, 12, banner);
  writeLine("");
  textBackground(black);
  alert(-1);
  flushKeyboard();  // keys typed while the banner sounds do not skip the start screen
  for (;;) {
    drawStartScreen();
    if (readCommandKey() != cmdEsc) break;
    screenText.displayCodeFlag ^= 1;
  }
  writeDisplayFlag(screenText.displayCodeFlag);
}
