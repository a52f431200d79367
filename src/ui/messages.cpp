#include "messages.h"
#include <cstdio>
#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/state_dump.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/windows.h"
#include "ui/screen_text.h"

MessagesState messages;

namespace {
constexpr size_t recordSize = 79;

// The message boxes' first text record and line count, for messages 1..40.
const int16_t boxFirstRecord[41] = {
    0,   286, 288, 0,   0,   291, 0,   0,   0,   0,   293, 296, 298, 157, 301, 304, 0,
    305, 305, 308, 311, 314, 317, 318, 320, 323, 326, 329, 332, 383, 384, 385, 386, 387,
    388, 391, 393, 395, 946, 949, 950};
const int16_t boxLineCount[41] = {0, 2, 3, 0, 0, 2, 0, 0, 0, 0, 3, 2, 3, 3, 3, 1, 0, 3, 3, 3, 3,
                                  3, 1, 2, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 3, 2, 2, 1, 3, 1, 1};

// A tone sequence: pairs of (hz, ms).
void play(const int (*tones)[2], int count) {
  if (!messages.soundOn) return;
  for (int i = 0; i < count; ++i) {
    sound(tones[i][0]);
    delayMs(tones[i][1]);
  }
  noSound();
}

void fallingSignal() {
  static const int tones[][2] = {{800, 300}, {600, 300}, {500, 400}};
  play(tones, 3);
}

// Draws with the whole screen's width as viewport, cut off below row lastRow; the viewport
// is the whole screen afterwards, as after openWindow.
template <class Draw>
void drawClipped(int lastRow, Draw draw) {
  setViewPort(0, 0, getMaxX(), lastRow, true);
  draw();
  setViewPort(0, 0, getMaxX(), getMaxY(), true);
}

// Up to 15 waits of 30 ms, ending early when a key is waiting.
void flashWait() {
  for (int i = 0; i < 15 && !keyPressed(); ++i) delayMs(30);
}
}  // namespace

void writeMessagesState(nlohmann::json& state) { state["alerts"] = messages.alerts; }

ShortText messageText(MessageNumber n) {
  DosFile& f = messages.messageFile;
  if (n >= 1 && filePos(f) != n - 1) seekFile(f, n - 1);  // a seek before record 1 would fail
  if (n < 1 || filePos(f) >= fileSize(f))
    return shortText("ZENK.HLP[" + std::to_string(n) + "] - no such record.").substr(0, 78);
  uint8_t record[recordSize];
  if (!readRecords(f, record, 1)) checkIo();
  size_t length = record[0] <= 78 ? record[0] : 78;
  return ShortText(reinterpret_cast<const char*>(record + 1), length);
}

ShortText screenMessageText(MessageNumber n) {
  ShortText s = messageText(n);
  return screenText.displayCodeFlag ? convertText(s) : s;
}

ShortText nextMessageText(MessageNumber& n) { return screenMessageText(n++); }

void shortBeep() {
  static const int tones[][2] = {{1200, 50}};
  play(tones, 1);
}

void warble() {
  static const int tones[][2] = {{800, 80}, {400, 100}, {800, 80}, {400, 100}, {800, 80}, {400, 100},
                                 {800, 80}, {400, 100}, {800, 80}, {400, 100}, {800, 80}, {400, 100}};
  play(tones, 12);
}

void alert(int n) {
  messages.alerts.push_back(n);
  if (n == 0) shortBeep();
  else if (n > 0) messageBox(n);
  else fallingSignal();
}

int messageBoxFirstRecord(int n) { return n >= 1 && n <= 40 ? boxFirstRecord[n] : 0; }
int messageBoxLineCount(int n) { return n >= 1 && n <= 40 ? boxLineCount[n] : 0; }

void messageBox(int n) {
  int lines = messageBoxLineCount(n);
  int bottom = 90 + 8 * lines;
  void* saved = nullptr;
  if (!openWindow(88, 72, 560, bottom, saved)) {  // no room to save the screen: sound only
    warble();
    readCommandKey();
    return;
  }
  for (int k = 0; k < lines; ++k) drawText(102, 80 + 8 * k, messageText(messageBoxFirstRecord(n) + k));
  char title[16];
  std::snprintf(title, sizeof title, "Message  %3d ", n);
  // A glyph is ten rows tall: the title keeps its first eight, off the first text line, and
  // the prompt stops above the bottom edge, so that nothing is drawn outside the saved area.
  drawClipped(79, [&] { drawTextWithMode(272, 72, notPut, title); });
  ShortText prompt = messageText(21);
  int x2 = 218 + 8 * static_cast<int>(prompt.size());
  drawClipped(bottom - 1, [&] { drawText(218, bottom - 8, prompt); });
  unsigned promptSize = imageSize(218, bottom - 8, x2, bottom);
  void* promptImage = heapTake(promptSize);
  getImage(218, bottom - 8, x2, bottom, promptImage);
  warble();
  while (!keyPressed()) {
    putImage(218, bottom - 8, promptImage, copyPut);
    flashWait();
    if (keyPressed()) break;
    putImage(218, bottom - 8, promptImage, notPut);
    flashWait();
  }
  readCommandKey();
  closeWindow(88, 72, saved, imageSize(88, 72, 560, bottom));
  heapGive(promptImage, promptSize);
}

void showNumberAndWait(int n) {
  unsigned size = imageSize(500, 189, 639, 199);
  void* image = heapTake(size);
  getImage(500, 189, 639, 199, image);
  drawTextInBox(500, 189, 639, 199, "  " + std::to_string(n));
  readCommandKey();
  putImage(500, 189, image, copyPut);
  heapGive(image, size);
}

void resetMessages() {
  closeFile(messages.messageFile);
  messages = MessagesState{};
}
