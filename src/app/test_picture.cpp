/*
 * Draws two sample pages, one in graphics mode and one on the text screen, and lets Tab switch
 * between them until Esc. The stroked font is registered once, before the first page, and the
 * result goes to each graphics page, which leaves out the stroked samples without it. The graphics
 * page enters its mode anew each time, because the text page leaves it.
 */
#include "test_picture.h"
#include <string>
#include <vector>
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"

namespace {
// Registers litt.chr from the data folder; false when it is missing or refused.
bool loadStrokedFont() {
  DosFile f;
  if (!resetFile(f, dataPath("litt.chr"), 1)) {
    ioResult();
    return false;
  }
  long size = fileSize(f);
  void* block = heapTake(static_cast<size_t>(size));
  // A failed read skips registerFont, so a partly filled block is not registered; an index of 0 or
  // more counts as success.
  bool ok = readRecords(f, block, static_cast<size_t>(size)) &&
            registerFont(block, static_cast<size_t>(size)) >= 0;
  closeFile(f);
  ioResult();
  return ok;  // the block stays with the adapter for the run
}

void drawLineStyles() {
  const char* names[] = {"solid", "dotted", "centre", "dashed", "user"};
  for (int s = 0; s <= userBitLn; ++s) {
    setLineStyle(s, 0xA0A0, normWidth);
    line(20, 40 + 8 * s, 180, 40 + 8 * s);
    outTextXY(190, 36 + 8 * s, names[s]);
  }
  setLineStyle(solidLn, 0, thickWidth);
  line(20, 84, 180, 84);
  outTextXY(190, 80, "thick");
  // The line style lasts until it is set again, so thin solid lines are restored for what
  // drawImageModes draws next.
  setLineStyle(solidLn, 0, normWidth);
}

void drawImageModes() {
  rectangle(300, 40, 323, 55);  // the source image: a framed diagonal
  line(300, 40, 323, 55);
  unsigned size = imageSize(300, 40, 323, 55);
  std::vector<unsigned char> image(size);
  getImage(300, 40, 323, 55, image.data());
  const char* names[] = {"copy", "xor", "or", "and", "not"};
  for (int mode = copyPut; mode <= notPut; ++mode) {
    // Modes 0 to 4 put the 24-pixel image at x = 340, 398, 456, 514 and 572. The stripes give each
    // mode lit and dark pixels to combine with.
    int x = 340 + 58 * mode;
    for (int k = 0; k < 24; k += 2) line(x + k, 40, x + k, 55);  // a striped background
    putImage(x, 40, image.data(), mode);
    outTextXY(x, 60, names[mode]);
  }
}

void drawGraphicsPage(bool haveStroked) {
  int driver = cgaDriver, mode = cgaHi;
  initGraph(driver, mode, "");
  rectangle(0, 0, getMaxX(), getMaxY());
  rectangle(5, 2, getMaxX() - 5, getMaxY() - 2);
  outTextXY(20, 10, "ZENK for Linux - adapter test picture");
  setTextStyle(defaultFont, horizDir, 2);
  outTextXY(20, 20, "Size 2");
  setTextStyle(defaultFont, vertDir, 1);
  outTextXY(620, 20, "vertical");
  drawLineStyles();
  drawImageModes();
  circle(80, 140, 40);
  circle(80, 140, 20);
  if (haveStroked) {
    setTextStyle(smallFont, horizDir, 4);
    outTextXY(160, 110, "Stroked font: 0123456789 ABC xyz (+-*/=)");
    setTextStyle(smallFont, horizDir, 8);
    outTextXY(160, 130, "Size 8");
  }
  setTextStyle(defaultFont, horizDir, 1);
  outTextXY(160, 180, haveStroked ? "Tab: text page   Esc: end" : "litt.chr missing   Tab, Esc");
}

void drawTextPage() {
  restoreCrtMode();
  textMode(co80);
  textBackground(1);
  textColor(14);
  clrScr();
  std::string top(78, static_cast<char>(205)), side(1, static_cast<char>(186));
  writeText(std::string(1, static_cast<char>(201)) + top + static_cast<char>(187));
  // Rows 1 and 24 hold the top and bottom borders, so the sides fill rows 2 to 23.
  for (int row = 2; row < 24; ++row) {
    gotoXY(1, row), writeText(side);
    gotoXY(80, row), writeText(side);
  }
  gotoXY(1, 24);
  writeText(std::string(1, static_cast<char>(200)) + top + static_cast<char>(188));
  textWindow(3, 3, 78, 22);
  textColor(15);
  writeLine("ZENK for Linux - text screen test page");
  writeLine("");
  textColor(14);
  // The counter is an int because an 8-bit one would wrap before 256. The 224 characters take
  // three rows of the 76-column window.
  for (int c = 32; c < 256; ++c) writeText(std::string(1, static_cast<char>(c)));
  writeLine("");
  writeLine("");
  textColor(15);
  writeText("Tab: graphics   Esc: end");
  // The full screen becomes the window again, so later output is not confined to the inner one.
  textWindow(1, 1, 80, 25);
}
}  // namespace

void showTestPicture() {
  bool haveStroked = loadStrokedFont();
  bool graphics = true;
  drawGraphicsPage(haveStroked);
  for (;;) {
    uint8_t c = readKey();
    // An extended key comes as 0 followed by its code; the code is read away so that it cannot
    // pass for Tab or Esc.
    if (c == 0) { readKey(); continue; }
    if (c == 27) { closeGraph(); endProgram(0); }
    if (c != 9) continue;
    graphics = !graphics;
    if (graphics) drawGraphicsPage(haveStroked);
    else drawTextPage();
  }
}
