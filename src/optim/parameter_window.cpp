// The parameter window of F6: a row per parameter of the block with its value and the two
// bounds of the search; typing different bounds makes the parameter varied, equal ones
// remove it again.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include "editor/parameter_symbols.h"
#include "model/block_library.h"
#include "optim/block_choice.h"
#include "optim/optimization_screen.h"
#include "platform/decimal.h"
#include "platform/graph.h"
#include "ui/frame.h"
#include "ui/messages.h"
#include "ui/number_format.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

namespace {
constexpr int maxRows = 23;
constexpr int windowWidth = 360;
const char bar = static_cast<char>(179);
const char* const headingNames[4] = {"Name", "   Value    ", "  Minimum   ", "  Maximum   "};

struct ParameterWindow {
  int block = 0;
  Block b;
  int x = 0, y = 0, rows = 0;
  Single lower[maxRows + 1] = {}, upper[maxRows + 1] = {};  // the rows' bounds, from 1
};

ShortText cellText(Single v) { return v == 0 ? ShortText(" 0.000000000") : formatReal(v); }

int entryOf(int block, int m) {
  const OptimizationState& o = optimization;
  for (int k = 0; k < o.variedCount; ++k)
    if (o.variedParameters[k].block == block && o.variedParameters[k].parameter == m) return k;
  return -1;
}

int cellX(const ParameterWindow& w, int c) { return w.x + 104 * c + 48; }
int rowY(const ParameterWindow& w, int m) { return w.y + 8 * m + 4; }
Single& bound(ParameterWindow& w, int m, int c) { return c == 1 ? w.lower[m] : w.upper[m]; }

void drawRows(ParameterWindow& w) {
  std::string heading = std::string(headingNames[0]) + bar + headingNames[1] + bar + headingNames[2] +
                        bar + headingNames[3];
  // The rows are 8 pixels apart and the last lies on the frame: each keeps to its own rows.
  drawGlyphRows(w.x + 8, w.y + 4, notPut, heading);
  for (int m = 1; m <= w.rows; ++m) {
    int k = entryOf(w.block, m);
    Single value = w.b.params[m - 1];
    w.lower[m] = k >= 0 ? optimization.variedParameters[k].lower : value;
    w.upper[m] = k >= 0 ? optimization.variedParameters[k].upper : value;
    std::string row = parameterSymbol(w.b, m) + bar + std::string(cellText(value)) + bar +
                      std::string(cellText(w.lower[m])) + bar + std::string(cellText(w.upper[m]));
    drawGlyphRows(w.x + 8, rowY(w, m), copyPut, row);
  }
}

// The table after row m's bounds changed; false (with its message) when the row would be an
// eleventh parameter or one that may not be varied.
bool updateEntry(ParameterWindow& w, int m) {
  OptimizationState& o = optimization;
  int k = entryOf(w.block, m);
  if (k >= 0) {
    VariedParameter& e = o.variedParameters[k];
    if (w.lower[m] == w.upper[m]) {
      e = o.variedParameters[o.variedCount - 1];
      o.variedCount = static_cast<int16_t>(o.variedCount - 1);
      showStatus();
    } else {
      e.lower = w.lower[m];
      e.upper = w.upper[m];
    }
    return true;
  }
  if (w.lower[m] == w.upper[m]) return true;
  if (!mayVary(w.b, m)) return alert(15), false;
  if (o.variedCount == maxVaried) return alert(38), false;
  o.variedParameters[o.variedCount] = VariedParameter{static_cast<int16_t>(w.block), static_cast<int16_t>(m),
                                                      w.lower[m], w.upper[m]};
  o.variedCount = static_cast<int16_t>(o.variedCount + 1);
  showStatus();
  return true;
}

// Takes the typed text into cell (m, c): empty keeps the old value, a text that is no number
// (or no single) is message 33.
void accept(ParameterWindow& w, int m, int c, const ShortText& text) {
  Single& v = bound(w, m, c);
  ShortText old = cellText(v);
  Extended typed = 0;
  if (text.empty()) return drawGlyphRows(cellX(w, c), rowY(w, m), copyPut, old);
  if (parseReal(std::string(text), typed) != 0 || !(std::fabs(typed) <= FLT_MAX)) {
    alert(33);
    return drawGlyphRows(cellX(w, c), rowY(w, m), copyPut, old);
  }
  Single before = v;
  v = static_cast<Single>(typed);
  if (!updateEntry(w, m)) v = before;
  drawGlyphRows(cellX(w, c), rowY(w, m), copyPut, cellText(v));
}

void editRows(ParameterWindow& w) {
  int m = 1, c = 1;
  for (;;) {
    int x = cellX(w, c), y = rowY(w, m);
    drawGlyphRows(x, y, notPut, cellText(bound(w, m, c)));
    ShortText text;
    CommandCode code = cmdOther;
    lineInput(x, y, text, code, 12);
    if (code == cmdF1) {
      drawGlyphRows(x, y, copyPut, cellText(bound(w, m, c)));
      infoBox(0, 0, 929, 11);
      continue;
    }
    accept(w, m, c, text);
    if (code == cmdLeft || code == cmdRight) {
      c = c == 1 ? 2 : 1;
      continue;
    }
    if (w.lower[m] > w.upper[m]) {
      alert(41);
      continue;
    }
    if (code == cmdUp) m = m == 1 ? w.rows : m - 1;
    else if (code == cmdDown) m = m == w.rows ? 1 : m + 1;
    else return;  // ESC or Enter
  }
}
}  // namespace

void parameterWindow(int n) {
  ParameterWindow w;
  w.block = n;
  w.b = getBlock(n);
  w.rows = windowRows(w.b);
  if (w.b.paramCount == 0 || paramForm(w.b.type) == ParamForm::runningValue || w.rows < 1) {
    alert(15);
    return;
  }
  int height = 8 * w.rows + 14;
  w.x = w.b.x - diagram.originX;
  if (w.x + windowWidth > frame.maxX) w.x = frame.maxX - windowWidth;
  w.y = w.b.y - diagram.originY + screenText.pictureHeight[w.b.type];
  if (w.y + height > frame.maxY) w.y = frame.maxY - height;
  void* saved = nullptr;
  if (!openWindow(w.x, w.y, w.x + windowWidth, w.y + height, saved)) return;
  drawRows(w);
  editRows(w);
  closeWindow(w.x, w.y, saved, imageSize(w.x, w.y, w.x + windowWidth, w.y + height));
}
