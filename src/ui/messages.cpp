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

namespace {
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
  std::snprintf(title, sizeof title, "MESSAGE  %3d ", n);
  // The title's band keeps to the seven rows of its capitals, so that a blank row parts it
  // from the first text line. The prompt stands a line below the last text line, its letters
  // clear of the inner frame two rows above the bottom edge; it flashes in its own rows only.
  drawClipped(78, [&] { drawTextWithMode(272, 72, notPut, title); });
  ShortText prompt = messageText(21);
  const int py = bottom - 10, x2 = 218 + 8 * static_cast<int>(prompt.size()) - 1;
  drawClipped(py + 7, [&] { drawText(218, py, prompt); });
  unsigned promptSize = imageSize(218, py, x2, py + 7);
  void* promptImage = heapTake(promptSize);
  getImage(218, py, x2, py + 7, promptImage);
  warble();
  while (!keyPressed()) {
    putImage(218, py, promptImage, copyPut);
    flashWait();
    if (keyPressed()) break;
    putImage(218, py, promptImage, notPut);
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
