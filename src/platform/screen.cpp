/*
 * Holds the display memory and at most one postponed drawing function.
 */
#include "screen.h"

Screen screen;

namespace {
void (*pendingDraw)() = nullptr;
}  // namespace

void setPendingDraw(void (*draw)()) {
  pendingDraw = draw;
  if (draw) touchScreen();  // a frame is due
}

void flushPendingDraw() {
  if (!pendingDraw || screen.mode != DisplayMode::graphics) return;
  void (*draw)() = pendingDraw;
  // Cleared before the call, so a draw function may postpone another one.
  pendingDraw = nullptr;
  draw();
}

void resetScreen() {
  // The version must not restart at 0, or a backend could miss the change.
  uint64_t version = screen.version;
  screen = Screen{};
  pendingDraw = nullptr;
  screen.version = version + 1;
}
