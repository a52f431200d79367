#include "popups.h"
#include <string>
#include <vector>
#include "ui/frame.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"
#include "ui/messages.h"
#include "ui/screen_text.h"

namespace {
struct PopupsState {
  void* textScreenSaved = nullptr;  // the graphics screen while a text screen is up
  unsigned textScreenSavedSize = 0;
};
PopupsState pop;

// An image of a rectangle in a heap block of its own size.
struct TakenImage {
  void* image = nullptr;
  unsigned size = 0;
};

TakenImage takeImage(int x1, int y1, int x2, int y2) {
  TakenImage t{nullptr, imageSize(x1, y1, x2, y2)};
  t.image = heapTake(t.size);
  getImage(x1, y1, x2, y2, t.image);
  return t;
}

void giveImage(TakenImage& t) {
  if (t.image) heapGive(t.image, t.size);
  t = TakenImage{};
}

// The menu that refuses to open: its corners, a warble, and the end of the program.
[[noreturn]] void menuDoesNotFit(int x, int y, int x2, int y2) {
  void* saved = nullptr;
  openWindow(0, 0, 100, 60, saved);  // the coordinates show even without room for the window
  drawText(20, 10, "x1=" + std::to_string(x));
  drawText(20, 20, "y1=" + std::to_string(y));
  drawText(20, 30, "x2=" + std::to_string(x2));
  drawText(20, 40, "y2=" + std::to_string(y2));
  warble();
  while (!keyPressed()) delayMs(20);
  endProgram(0);
}
}  // namespace

void setTextColors(int fg, int bg) {
  textColor(fg);
  textBackground(bg);
}

void textFrame(int x1, int y1, int x2, int y2, int fg, int bg, bool framed, int joinStyle) {
  static const uint8_t corners[4][4] = {
      {201, 187, 200, 188}, {204, 185, 200, 188}, {201, 187, 204, 185}, {204, 185, 204, 185}};
  textWindow(x1, y1, x2, y2 - 1);
  setTextColors(fg, bg);
  clrScr();
  gotoXY(1, 1);
  if (!framed) return;
  const uint8_t* c = corners[joinStyle & 3];
  textWindow(1, 1, 80, 25);
  for (int row = y1 + 1; row <= y2 - 1; ++row) {
    gotoXY(x1, row), writeText("\xBA");
    gotoXY(x2, row), writeText("\xBA");
  }
  std::string across(static_cast<size_t>(x2 - x1 - 1), '\xCD');
  gotoXY(x1, y2);
  writeText(std::string(1, static_cast<char>(c[2])) + across + static_cast<char>(c[3]));
  gotoXY(x1, y1);
  writeText(std::string(1, static_cast<char>(c[0])) + across + static_cast<char>(c[1]));
  textWindow(x1 + 1, y1 + 1, x2, y2);
  gotoXY(1, 1);
}

namespace {
unsigned textScreenImageSize() { return imageSize(0, 0, frame.maxX, frame.maxY); }

// The picture of the graphics screen that the text screens put back, taken once for the run.
void takeTextScreenImage() {
  pop.textScreenSavedSize = textScreenImageSize();
  pop.textScreenSaved = heapTake(pop.textScreenSavedSize);
}
}  // namespace

bool holdTextScreenImage() {
  if (pop.textScreenSaved) return true;
  if (textScreenImageSize() > largestFreeBlock()) return false;
  takeTextScreenImage();
  return true;
}

void enterTextScreen() {
  if (!pop.textScreenSaved) takeTextScreenImage();
  getImage(0, 0, frame.maxX, frame.maxY, pop.textScreenSaved);
  restoreCrtMode();
  textMode(co80);  // setting the mode clears the text screen
  textFrame(1, 1, 80, 24, yellow, blue, true, 0);
  textWindow(3, 2, 78, 23);
  gotoXY(1, 1);
  textColor(white);
}

size_t textScreenHeapNeed() { return pop.textScreenSaved ? 0 : textScreenImageSize(); }

void leaveTextScreen() {
  textWindow(1, 1, 80, 25);
  setGraphMode(getGraphMode());
  if (pop.textScreenSaved) putImage(0, 0, pop.textScreenSaved, copyPut);
}

int16_t menu(int x, int y, uint8_t& opened, void*& saved, int firstRecord, int lineCount,
             int choiceCount, int& lastChoice, unsigned& savedSize) {
  std::vector<ShortText> lines;
  size_t w = 0;
  for (int i = 0; i < lineCount; ++i) {
    lines.push_back(messageText(firstRecord + i));
    if (lines.back().size() > w) w = lines.back().size();
  }
  int x2 = x + 8 * static_cast<int>(w) + 32, y2 = y + 8 * lineCount + 20;
  if (opened != 0) {
    savedSize = imageSize(x, y, x2, y2);
    if (!openWindow(x, y, x2, y2, saved)) menuDoesNotFit(x, y, x2, y2);
  } else {  // drawn again: clear a bar left inverted by the last call
    setViewPort(x + 6, y + 10, x2 - 6, y + 9 + 8 * lineCount, true);
    clearViewPort();
    setViewPort(0, 0, frame.maxX, frame.maxY, true);
  }
  for (int i = 0; i < lineCount; ++i)
    drawText(x + (x2 - x - 8 * static_cast<int>(lines[i].size())) / 2, y + 10 + 8 * i, lines[i]);
  int firstChoice = lineCount - choiceCount + 1;
  int s = firstChoice - 1 + lastChoice;
  if (s < firstChoice || s > lineCount) s = firstChoice;
  opened = 0;
  for (;;) {
    int top = y + 10 + 8 * (s - 1);
    TakenImage bar = takeImage(x + 6, top, x2 - 6, top + 7);
    putImage(x + 6, top, bar.image, notPut);
    int16_t result = 0;
    bool done = false;
    while (!done) {
      CommandCode k = readCommandKey();
      if (k == cmdUp || k == cmdDown) {
        putImage(x + 6, top, bar.image, copyPut);
        s = k == cmdUp ? (s - 1 < firstChoice ? lineCount : s - 1)
                       : (s + 1 > lineCount ? firstChoice : s + 1);
        break;
      }
      if (k == cmdEnter) result = static_cast<int16_t>(s - lineCount + choiceCount), lastChoice = result, done = true;
      else if (k == cmdEsc) result = 0, done = true;
      else if (k == cmdF1) result = static_cast<int16_t>(lineCount - choiceCount - s), done = true;
    }
    giveImage(bar);
    if (done) return result;
  }
}

void infoBox(int x, int y, int firstRecord, int lineCount) {
  uint8_t flag = screenText.displayCodeFlag;
  screenText.displayCodeFlag = 0;
  size_t w = 0;
  for (int i = 0; i < lineCount; ++i) w = std::max(w, messageText(firstRecord + i).size());
  int x2 = x + 8 * static_cast<int>(w) + 12, y2 = y + 8 * lineCount + 40;
  void* saved = nullptr;
  if (openWindow(x, y, x2, y2, saved)) {
    ShortText title = messageText(170);
    drawText(x + (x2 - x - 8 * static_cast<int>(title.size())) / 2, y + 10, title);
    line(x + 6, y + 22, x2 - 6, y + 22);
    for (int k = 0; k < lineCount; ++k) drawText(x + 6, y + 26 + 8 * k, messageText(firstRecord + k));
    ShortText prompt = messageText(21);
    int py = y + 8 * lineCount + 30;
    drawText(x + (x2 - x - 8 * static_cast<int>(prompt.size())) / 2, py, prompt);
    TakenImage image = takeImage(x + 6, py, x2 - 6, py + 7);
    while (!keyPressed()) {
      putImage(x + 6, py, image.image, xorPut);
      delayMs(500);
    }
    closeWindow(x, y, saved, imageSize(x, y, x2, y2));
    giveImage(image);
  }
  screenText.displayCodeFlag = flag;
  readCommandKey();
}

namespace {
// Up to 30 waits of 5 ms, ending early when a key is waiting.
void fieldWait() {
  for (int i = 0; i < 30 && !keyPressed(); ++i) delayMs(5);
}

// The field cursor at cell (p, y): two rows blinking under the cell until a key is waiting,
// over what they cover (a frame right under the field, say), which is put back on return.
void blinkFieldCursor(int p, int y) {
  TakenImage under = takeImage(p, y + 7, p + 7, y + 8);
  line(p, y + 7, p + 7, y + 7);
  line(p, y + 8, p + 7, y + 8);
  TakenImage lines = takeImage(p, y + 7, p + 7, y + 8);
  putImage(p, y + 7, under.image, copyPut);
  while (!keyPressed()) {
    putImage(p, y + 7, lines.image, copyPut);
    fieldWait();
    putImage(p, y + 7, under.image, copyPut);
    fieldWait();
  }
  giveImage(lines);
  giveImage(under);
}

// The field's texts keep to their glyphs' rows, so that a frame or a line of text right under
// the field stays.
void clearField(int x, int y, int maxLen) {
  drawGlyphRows(x, y, copyPut, ShortText(static_cast<size_t>(maxLen), ' '));
}
}  // namespace

void showFieldCursor(int p, int y) { blinkFieldCursor(p, y); }

void lineInput(int x, int y, ShortText& text, CommandCode& code, int maxLen) {
  text.clear();
  int p = x;
  bool first = true;
  for (;;) {
    blinkFieldCursor(p, y);
    code = readCommandKey();
    switch (code) {
      case cmdF1: case cmdUp: case cmdLeft: case cmdRight: case cmdDown: case cmdEsc:
      case cmdEnter:
        return;
      case cmdDel: case cmdBackspace:
        if (text.empty()) break;
        text.pop_back();
        clearField(x, y, maxLen);
        drawGlyphRows(x, y, copyPut, text);
        p -= 8;
        break;
      case cmdDigit8: case cmdDigit2: case cmdDigit4: case cmdDigit6: case cmdOther:
        // Only printable plain keys type: an extended key's scan code or a control code is no
        // character of the text.
        if (keys.lastKeyExtended || keys.lastKeyChar < 32) break;
        if (static_cast<int>(text.size()) >= maxLen) {
          alert(29);
          break;
        }
        text += static_cast<char>(keys.lastKeyChar);
        if (first) {
          clearField(x, y, maxLen);
          drawGlyphRows(x, y, copyPut, text);
          first = false;
        } else {
          drawGlyphRows(p, y, copyPut, text.substr(text.size() - 1));
        }
        p += 8;
        break;
      default:
        break;
    }
  }
}

namespace {
constexpr size_t fileNameCells = 28;  // the character cells of the name field

// The end of a name that fits the field: a long path shows its last cells.
ShortText fieldTail(const ShortText& name) {
  return name.size() <= fileNameCells ? name : name.substr(name.size() - fileNameCells);
}

// A typed name: .ZKM added when its own name has no point, that name in capitals; the
// folders before it keep their case.
void completeFileName(ShortText& name) {
  const size_t slash = name.find_last_of("/\\");
  const size_t base = slash == ShortText::npos ? 0 : slash + 1;
  if (base < name.size() && name.find('.', base) == ShortText::npos) name += ".ZKM";
  for (size_t i = base; i < name.size(); ++i)
    if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
}
}  // namespace

void askFileName(ShortText& name, void*& saved, int& wx, int& wy, unsigned& savedSize,
                 const ShortText& offered) {
  wx = 120, wy = 170;
  savedSize = imageSize(120, 170, 520, 191);
  name.clear();
  saved = nullptr;
  if (!openWindow(120, 170, 520, 191, saved)) return;
  drawText(130, 177, "Model file name:    ");
  if (!offered.empty()) drawText(290, 177, fieldTail(offered));
  CommandCode code;
  for (;;) {
    lineInput(290, 177, name, code, static_cast<int>(fileNameCells));
    if (code != cmdF1) break;
    infoBox(0, 0, 914, 8);
  }
  if (name.empty() && code == cmdEnter && !offered.empty()) {
    name = offered;  // Enter alone takes the offered name as it is
    return;
  }
  completeFileName(name);
  // The echo keeps inside the window's inner frame, however long the extension made it.
  drawText(290, 177, name.substr(0, fileNameCells));
}

void resetPopups() {
  if (pop.textScreenSaved) heapGive(pop.textScreenSaved, pop.textScreenSavedSize);
  pop = PopupsState{};
}
