/*
 * Supplies the screen's side of a simulation run as callbacks collected in
 * simulationScreenWatcher. When recording starts the charts are prepared, stored rows extend them,
 * and the end of the run brings up a time box. The offer of a result file switches to the text
 * screen and back, whatever the answer. Keys are polled during the run, while disk errors, the
 * time box and some faults wait for one.
 */
#include "sim/run_screen.h"
#include <cstdio>
#include <string>
#include "editor/diagram_view.h"
#include "engine/integration.h"
#include "engine/results.h"
#include "engine/run.h"
#include "model/diagram.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "sim/run_charts.h"
#include "sim/settings.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

namespace {
constexpr const char* timeLabel = "Time of run:  ";  // 14 characters

std::string rightAligned(long value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*ld", width, value);
  return text;
}

// The offer on the text screen; true when the answer is Y.
bool askForDisk(int n) {
  textWindow(1, 1, 80, 25);
  gotoXY(3, 6);
  // A recorded value takes 4 bytes, so this is the number of block columns that fit: 40000 free
  // bytes and 101 points give 40000 / 404 = 99. outputPoints must be above 0.
  long fits = static_cast<long>(largestFreeBlock() / (static_cast<size_t>(simSettings.outputPoints) * 4));
  writeText(screenMessageText(63));
  writeText(rightAligned(fits, 4));
  writeText(screenMessageText(64));
  writeText(rightAligned(n, 4));
  writeText(screenMessageText(65));
  for (int m = 66; m <= 70; ++m) {
    gotoXY(3, 7 + (m - 66));
    writeText(screenMessageText(m));
  }
  gotoXY(12, 15);
  textColor(yellow);
  writeText(screenMessageText(71));
  alert(1);
  uint8_t key = readKey();
  // Such a key arrives as 0 followed by a second code; reading both keeps the second from being
  // taken for the next key.
  if (key == 0) readKey();  // an extended key is no answer
  if (key != 'Y' && key != 'y') return false;
  writeText("Y");
  return true;
}

void diskError(int code) {
  textFrame(30, 17, 50, 20, white, red, true, 0);
  gotoXY(5, 2);
  writeText("Disk ERROR " + std::to_string(code));
  writeLine("");
  writeText("  Press any key...");
  alert(23);
  readKey();
}

// A recorded run begins: the charts that have a block are prepared.
void prepareCharts() {
  for (int k = 1; k <= 2; ++k)
    if (diagram.plotBlocks[k - 1] > 0) prepareChart(k);
}

// extendChart itself returns when a chart has no block, so no test is needed here.
void extendCharts() {
  extendChart(1);
  extendChart(2);
}
}  // namespace

const RunObserver simulationScreenWatcher = {
    .fault = showRunFault,
    .recordingStarted = prepareCharts,
    .rowStored = extendCharts,
    .timeReached = showTimeValue,
    .endTimeChanged = showEndTime,
    .shouldStop = escStopsRun,
    .offerResultFile = offerResultFile,
    .offerHeapNeed = textScreenHeapNeed,
    .runEnded = showRunTime,
};

void showRunFault(int message, int block, bool waitForKey) {
  alert(message);
  if (block <= 0) return;
  showBlock(block, 2);
  if (waitForKey) readCommandKey();
}

bool escStopsRun() {
  // Without a waiting key the run goes on at once; F1 makes it wait for a second key.
  if (!keyPressed()) return false;
  CommandCode code = readCommandKey();
  if (code == cmdF1) {
    infoBox(0, 0, 940, 6);
    code = readCommandKey();
  }
  return code == cmdEsc;
}

bool offerResultFile() {
  int error = 0;
  enterTextScreen();
  if (!askForDisk(results.recordedCount)) {
    leaveTextScreen();
    return false;
  }
  if (!prepareResultFile(error)) {
    // The error frame is drawn on the text screen, so it has to come before leaveTextScreen.
    diskError(error);
    leaveTextScreen();
    return false;
  }
  leaveTextScreen();
  return true;
}

ShortText runTimeText(int32_t hundredths) {
  if (hundredths < 0) hundredths = 0;
  char text[32];
  // 754321 hundredths give 2 hours, 5 minutes, 43 seconds and 21 hundredths: 02:05:43.21. The
  // hours start again at 00 after 99. With the 14-character label the text fills the 25 characters
  // exactly.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", hundredths / 360000 % 100,
                hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
  return shortText(std::string(timeLabel) + text).substr(0, 25);
}

void showRunTime(int32_t hundredths) {
  unsigned size = imageSize(210, 125, 430, 139);
  // Two images of this size are held at once, the background and the finished box, hence the
  // doubled size in the test. Without that memory the box is left out, but the wait for a key
  // remains.
  void* saved = 2 * static_cast<size_t>(size) < largestFreeBlock() ? heapTake(size) : nullptr;
  if (saved) {
    getImage(210, 125, 430, 139, saved);
    setViewPort(210, 125, 430, 139, true);
    clearViewPort();
    setViewPort(0, 0, frame.maxX, frame.maxY, true);
    setColor(15);
    rectangle(213, 126, 427, 138);
    // The line style is kept and put back, so that later lines are not drawn thick.
    LineSettingsType lines{};
    getLineSettings(lines);
    setLineStyle(solidLn, 0, thickWidth);  // the vertical sides, three pixels about x
    line(213, 126, 213, 138);
    line(427, 126, 427, 138);
    setLineStyle(lines.lineStyle, lines.upattern, lines.thickness);
    drawTextInBox(218, 129, 422, 137, runTimeText(hundredths));
    void* box = heapTake(size);
    getImage(210, 125, 430, 139, box);
    putImage(210, 125, box, notPut);
    heapGive(box, size);
  }
  drawText(2, frame.maxY - 9, std::string(18, ' '));
  if (integration.errorBlock == 0) alert(-1);
  while (!keyPressed()) delayMs(20);
  if (saved) {
    putImage(210, 125, saved, copyPut);
    heapGive(saved, size);
  }
}
