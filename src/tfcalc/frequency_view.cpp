/*
 * Runs the interactive frequency display of one operand. The operand is read into calculator.left,
 * drawn, and then a key loop holds control until ESC or Enter. Each redraw begins with the
 * amplitude-phase view and lays the hodograph over it when that is chosen. The global state
 * carries the chosen view and the saved screens, which have to be put back from the top down: the
 * hodograph's first, then the large layout's.
 */
#include "tfcalc/frequency_view.h"
#include <cctype>
#include <cmath>
#include <string>
#include "help/help_browser.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "tfcalc/calculator_state.h"
#include "tfcalc/calculator_lines.h"
#include "tfcalc/expressions.h"
#include "tfcalc/frequency_plots.h"
#include "tfcalc/calculator_screen.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

FrequencyState frequency;

namespace {
constexpr int notUnderstood = 31;
constexpr const char* waitingText = "Computing ...";
const KeyLineEntry plotKeysSmall[] = {{"F1", "-Help"}, {"F2", "-Range"}, {"F3", "-Large"},
                                      {"F4", "-Hodograph"}, {"Alt-F4", "-Equal scales"},
                                      {"ESC", "-Return"}};
const KeyLineEntry plotKeysLarge[] = {{"F1", "-Help"}, {"F2", "-Range"}, {"F3", "-Small"},
                                      {"F4", "-Hodograph"}, {"Alt-F4", "-Equal scales"},
                                      {"ESC", "-Return"}};
const KeyLineEntry hodographKeys[] = {{"F1", "-Help"}, {"F2", "-Range"}, {"F3", "-Curves"},
                                      {"Alt-F4", "-Equal scales"}, {"ESC", "-Return"}};

// The waiting box while the points are computed.
void computeCurves(int mode, FrequencyCurves& c) {
  void* saved = nullptr;
  // The points are computed even when the window does not open; only its text and its closing
  // depend on that. Closing needs the size of the same rectangle.
  bool shown = openWindow(270, 160, 470, 183, saved);
  if (shown) drawText(276 + 55, 163 + 4, waitingText);
  TransferFunction& tf = calculator.left;
  frequencyResponse(calculator.plot.plotWidth, tf, powerOfTen(frequency.lgOmegaMin),
                    powerOfTen(frequency.lgOmegaMax), mode, c);
  if (shown) closeWindow(270, 160, saved, imageSize(270, 160, 470, 183));
}

// Puts a saved image of the whole screen back and gives it up; nothing when none was saved.
void putScreenBack(void*& image) {
  if (!image) return;
  putImage(0, 0, image, copyPut);
  heapGive(image, frame.fullScreenImageSize);
  image = nullptr;
}

// Resets the mode along with the screen, so a caller that still needs the chosen view must read
// the mode beforehand.
void leaveHodograph() {
  frequency.amplitudePhaseMode = 1;
  putScreenBack(frequency.hodographImage);
}

// The hodograph has to be left before this: its saved screen may show the large layout, which
// would otherwise come back over the restored small one.
void leaveLargeLayout() {
  frequency.largePlot = 0;
  putScreenBack(frequency.largeImage);
}

// Whether another image of the whole screen fits in the heap; a short beep when not.
bool screenImageFits() {
  // The image needs one contiguous piece, so the largest block counts and not the total of free
  // memory.
  if (largestFreeBlock() >= frame.fullScreenImageSize) return true;
  alert(0);
  return false;
}

// The amplitude-phase view in the present layout, and the hodograph over it when chosen.
void display() {
  // Read first, because leaveHodograph sets the mode back to 1.
  const bool hodograph = frequency.amplitudePhaseMode == 0;
  leaveHodograph();
  FrequencyCurves& curves = frequency.curves;
  drawFrequencyGrid(frequency.largePlot != 0);
  computeCurves(1, curves);
  drawAmplitudePhasePlot(curves);
  if (frequency.largePlot) drawKeyLine(plotKeysLarge, std::size(plotKeysLarge));
  else drawKeyLine(plotKeysSmall, std::size(plotKeysSmall));
  // Without room for the screen image the amplitude-phase view stays, and the mode is already 1 to
  // match it.
  if (!hodograph || !screenImageFits()) return;
  frequency.amplitudePhaseMode = 0;
  // Overwrites the amplitude and phase points; the plot drawn from them is already on the screen.
  computeCurves(0, curves);
  drawHodograph(curves);
  drawKeyLine(hodographKeys, std::size(hodographKeys));
}

// Changes only the saved image and the flag; the caller redraws with display(). The hodograph goes
// first so that it does not get into the image of the screen behind the large layout. When memory
// is short the layout stays small.
void switchLayout() {
  leaveHodograph();
  if (frequency.largePlot) {
    leaveLargeLayout();
    drawCalculatorKeyLine();
  } else if (screenImageFits()) {
    frequency.largeImage = heapTake(frame.fullScreenImageSize);
    getImage(0, 0, frame.maxX, frame.maxY, frequency.largeImage);
    frequency.largePlot = 1;
  }
}

void viewKeys() {
  for (;;) {
    switch (readCommandKey()) {
      case cmdF1: openHelp(); break;  // the browser from its main menu
      case cmdF2: editFrequencyRange(); display(); break;
      case cmdF3: switchLayout(); display(); break;
      case cmdF4:
        if (frequency.amplitudePhaseMode == 1) {
          frequency.amplitudePhaseMode = 0;
          display();
        }
        break;
      // Alt-F1 has code 20, so 20 + 3 = 23 is Alt-F4. It flips the scales and also chooses the
      // hodograph, from either view.
      case cmdAltF1 + 3:
        frequency.equalHodographScales = !frequency.equalHodographScales;
        frequency.amplitudePhaseMode = 0;
        display();
        break;
      case cmdEnter:
      case cmdEsc:
        leaveHodograph();
        leaveLargeLayout();
        drawCalculatorKeyLine();
        newInputLine();
        return;
      default: break;
    }
  }
}
}  // namespace

void showFrequencyCharacteristics() {
  const ShortText& w = parsing.workLine;
  if (w.size() < 2 || w[1] != '=') {
    showInputError({notUnderstood, 2});
    return;
  }
  parsing.parsePosition = 3;
  // The second call runs only when the operand was read; a failure of either one is reported
  // through parsing.error.
  if (!parseOperand(slotLeft, calculator.leftConstant) ||
      !transferFunctionOf(slotLeft, calculator.left)) {
    showInputError(parsing.error);
    return;
  }
  frequency.amplitudePhaseMode = 1;
  frequency.largePlot = 0;
  display();
  viewKeys();
}

// The images are given back before the assignment, which would lose their pointers.
// frame.fullScreenImageSize must still be the size they were taken with, so this belongs before
// resetFrame.
void resetFrequency() {
  if (frequency.hodographImage) heapGive(frequency.hodographImage, frame.fullScreenImageSize);
  if (frequency.largeImage) heapGive(frequency.largeImage, frame.fullScreenImageSize);
  frequency = FrequencyState{};
}
