// The dialog of the frequency range (F2 of the frequency views).
#include <cmath>
#include <string>
#include "platform/decimal.h"
#include "platform/graph.h"
#include "tfcalc/calculator_screen.h"
#include "tfcalc/frequency_response.h"
#include "tfcalc/frequency_view.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/number_format.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

namespace {
constexpr int left = 156, top = 123;  // the inner viewport's corner
constexpr int notANumber = 5, fieldFull = 29;
constexpr size_t typedMax = 12;
constexpr Single lgLowest = -37, lgHighest = 38;  // w stays a normal single
constexpr const char* omegaCaption = "W, 1/s";
constexpr const char* lgCaption = "lg(W), decades";

// The lg bounds live in frequency itself, and omega holds the matching w values for display. While
// typing is true, neither cell of the current column shows its value.
struct RangeDialog {
  Single omega[2];   // lower, upper
  int row = 0;       // 0 w, 1 lg w
  int column = 0;    // 0 lower, 1 upper
  bool typing = false;
  std::string typed;
};

int cellX(int column) { return left + (column == 0 ? 46 : 198); }
int cellY(int row) { return top + (row == 0 ? 18 : 42); }

// Inverting twice restores the cell, so calls must pair up unless the cell is redrawn in between.
void invertCell(const RangeDialog& d) {
  const int x = cellX(d.column) - 2, y = cellY(d.row) - 1;
  unsigned size = imageSize(x, y, x + 97, y + 7);
  std::string image(size, '\0');
  getImage(x, y, x + 97, y + 7, image.data());
  putImage(x, y, image.data(), notPut);
}

void clearCell(int row, int column) {
  const int x = cellX(column) - 2, y = cellY(row) - 1;
  clearArea(x, y, x + 97, y + 7);
}

void drawValue(int row, int column, Single v) {
  clearCell(row, column);
  setTextStyle(defaultFont, horizDir, 1);
  outTextXY(cellX(column), cellY(row), formatReal(v));
}

void drawValues(const RangeDialog& d) {
  drawValue(0, 0, d.omega[0]);
  drawValue(1, 0, frequency.lgOmegaMin);
  drawValue(0, 1, d.omega[1]);
  drawValue(1, 1, frequency.lgOmegaMax);
}

// The typed value into its cell: false after message 5 (nothing changed).
bool takeOver(RangeDialog& d) {
  Extended v = 0;
  bool ok = !d.typed.empty() && parseReal(d.typed, v) == 0 && std::isfinite(v);
  Extended lg = 0;
  if (ok && d.row == 0) {
    ok = v > 0;
    if (ok) lg = std::log10(v);
  } else {
    lg = v;
  }
  // The two bounds are not compared with each other; drawFrequencyGrid replaces a reversed range
  // by one decade.
  ok = ok && lg >= lgLowest && lg <= lgHighest;
  d.typing = false;
  d.typed.clear();
  if (ok) {
    Single& bound = d.column == 0 ? frequency.lgOmegaMin : frequency.lgOmegaMax;
    bound = static_cast<Single>(lg);
    d.omega[d.column] = static_cast<Single>(powerOfTen(bound));
    // A typed w is kept as entered, since going through the rounded logarithm could change its
    // last digits: 100 gives lg 2 and stays 100.
    if (d.row == 0) d.omega[d.column] = static_cast<Single>(v);
  }
  // The redraw comes before the message, so a refused entry already shows the old values again; it
  // also clears any inversion.
  drawValues(d);
  if (!ok) alert(notANumber);
  return ok;
}

void typeCharacter(RangeDialog& d, char ch) {
  shortBeep();
  // The limit is tested before anything changes, so a thirteenth character leaves the twelve typed
  // ones as they are.
  if (d.typed.size() >= typedMax) {
    alert(fieldFull);
    return;
  }
  // The first character clears both rows of the column, because w and lg w change together. This
  // also removes the inversion.
  if (!d.typing) {
    d.typing = true;
    clearCell(0, d.column);
    clearCell(1, d.column);
  }
  d.typed += ch;
  setTextStyle(defaultFont, horizDir, 1);
  outTextXY(cellX(d.column) + 8 * static_cast<int>(d.typed.size() - 1), cellY(d.row), std::string(1, ch));
}

// Typing stays on when the last character is erased, so leaving the empty cell goes through
// takeOver and gives message 5.
void eraseCharacter(RangeDialog& d) {
  if (!d.typing || d.typed.empty()) return;
  d.typed.pop_back();
  clearCell(d.row, d.column);
  setTextStyle(defaultFont, horizDir, 1);
  outTextXY(cellX(d.column), cellY(d.row), d.typed);
}

// Leaves the current cell: a typed value is taken over, else the inversion is removed.
void leaveCell(RangeDialog& d) {
  // takeOver redraws every value without inversion, so inverting here as well would leave the cell
  // marked.
  if (d.typing) takeOver(d);
  else invertCell(d);
}
}  // namespace

void editFrequencyRange() {
  constexpr int x1 = 150, y1 = 120, x2 = 490, y2 = 180;
  void* saved = nullptr;
  if (!openWindow(x1, y1, x2, y2, saved)) return;
  RangeDialog d;
  // The w values are derived from the stored logarithms at each opening, so a w typed earlier may
  // return slightly rounded.
  d.omega[0] = static_cast<Single>(powerOfTen(frequency.lgOmegaMin));
  d.omega[1] = static_cast<Single>(powerOfTen(frequency.lgOmegaMax));
  drawText(left + 140, top + 6, omegaCaption);
  drawText(left + 104, top + 30, lgCaption);
  drawValues(d);
  invertCell(d);
  for (bool done = false; !done;) {
    if (d.typing)
      showFieldCursor(cellX(d.column) + 8 * static_cast<int>(d.typed.size()), cellY(d.row));
    CommandCode code = readCommandKey();
    switch (code) {
      case cmdUp:
      // With two rows, up and down both switch to the other one. leaveCell must run before the row
      // changes, as it works on the current cell.
      case cmdDown: leaveCell(d); d.row = 1 - d.row; invertCell(d); break;
      case cmdLeft:
      case cmdRight: leaveCell(d); d.column = 1 - d.column; invertCell(d); break;
      case cmdEnter: if (d.typing) takeOver(d); done = true; break;
      // ESC drops only the text being typed; values taken over on leaving a cell are already in
      // frequency and stay.
      case cmdEsc: done = true; break;
      case cmdBackspace:
      case cmdDel: eraseCharacter(d); break;
      case cmdDigit8: case cmdDigit2: case cmdDigit4: case cmdDigit6: case cmdOther:
        // A result of 0 marks a key that types nothing and is passed over without a beep.
        if (char ch = typedCharacter(code)) typeCharacter(d, ch);
        break;
      default: break;
    }
  }
  // The size must be computed from the same corners as the opened window, since it describes the
  // saved image.
  closeWindow(x1, y1, saved, imageSize(x1, y1, x2, y2));
}
