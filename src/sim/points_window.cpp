// The points window of the results menu: how many blocks' results fit, and outputPoints.
#include <cstdio>
#include <string>
#include "platform/decimal.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "engine/evaluation_order.h"
#include "model/diagram.h"
#include "sim/settings.h"
#include "ui/messages.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

namespace {
constexpr int wx1 = 300, wy1 = 45, wx2 = 556, wy2 = 80;

std::string columns(long value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*ld", width, value);
  return text;
}

void drawPointsLines() {
  long n = diagram.blockCount;
  long fits = static_cast<long>(largestFreeBlock() / (static_cast<size_t>(simSettings.outputPoints) * 4)) + n;
  drawTextWithMode(312, 51, notPut, "Results fit for " + columns(fits, 4) + " blocks");
  drawTextWithMode(312, 59, notPut, "Model holds     " + columns(n, 4) + " blocks");
  drawText(312, 67, "Points per block: " + columns(simSettings.outputPoints, 3));
}

// One showing of the window; false when the typed value is refused (asked again).
bool askPoints() {
  void* saved = nullptr;
  if (!openWindow(wx1, wy1, wx2, wy2, saved)) return true;
  drawPointsLines();
  ShortText text;
  CommandCode code = cmdEsc;
  lineInput(456, 67, text, code, 4);
  closeWindow(wx1, wy1, saved, imageSize(wx1, wy1, wx2, wy2));
  if (code == cmdEsc || text.empty()) return true;
  int32_t value = 0;
  if (parseInteger(text, value) != 0 || value < 2) {  // fewer than 2 points have no interval
    alert(5);
    return false;
  }
  simSettings.outputPoints = static_cast<int16_t>(value > maxOutputPoints ? maxOutputPoints : value);
  return true;
}
}  // namespace

void pointsWindow() {
  while (!askPoints()) {
  }
}
