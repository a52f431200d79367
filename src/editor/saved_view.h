// What a full-screen command (the simulation menu, the optimization screen, the calculator)
// keeps of the diagram's view while it is open: the bottom of the diagram area and the view
// origin, saved when it opens and put back when it closes.
#pragma once
#include <cstdint>

struct SavedView {
  int diagramBottom = 0;
  int16_t originX = 0, originY = 0;
};

// Opening: the view as it is, then the diagram area above the strip (the command's own
// strip takes the strip's place).
SavedView openCommandView();
// Closing: the diagram area as it was and, unless keepOrigin, the origin too.
void closeCommandView(const SavedView& v, bool keepOrigin = false);
// The view as it is now, and its origin put back (a command returning to a view of its own).
SavedView currentView();
void restoreOrigin(const SavedView& v);
