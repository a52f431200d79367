#include "screen.h"

Screen screen;

void resetScreen() {
  uint64_t version = screen.version;
  screen = Screen{};
  screen.version = version + 1;
}
