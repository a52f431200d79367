// The diagram view on the main screen: the frame, the block strip and its switch (F6), the
// drawing of the diagram (pictures clipped to the diagram area, segments clamped with their
// arrowheads), scrolling by half screens, the cursor moves and the after-command handler.
#pragma once
#include <cstdint>

struct ViewState {
  uint8_t stripShown = 1;          // the block strip is shown below the diagram
  void* stripImage = nullptr;      // the strip rectangle showing the strip
  void* underStripImage = nullptr; // the strip rectangle showing what lies under the strip
  unsigned stripImageSize = 0;     // the heap size of each of the two images
};
extern ViewState view;

// Builds the main screen once at start-up: menu bar, frame, strip and its two images.
void setUpMainScreen();
// Clears the diagram area and draws every block and segment, then shows the cursor.
void redrawDiagram();
// Half a screen in the direction of dx's sign, or of dy's when dx = 0; refused (nothing
// drawn) when no block would be visible afterwards.
void scrollView(int dx, int dy);
// Moves the cursor, scrolling when the target lies outside the diagram area.
void moveCursorTo(int x, int y);
// The lowest-numbered block whose picture contains the world point (bounds included), 0 none.
int blockAtPoint(int worldX, int worldY);
// The block under the cursor (the cursor's world point): the lowest-numbered block whose
// picture contains it; false at once while a line is being drawn or the model is empty.
bool blockAt(int& number);
// Makes block n visible (moving the origin onto the half-screen grid when it is not wholly
// inside) and draws it: mode 0 nothing, 1 inverted, 2 blinking until a key waits, 3 normal.
void showBlock(int n, int mode);
// The chooser rows first and first + 1 in the strip.
void drawStripRows(int first);
void showStrip();
void hideStrip();
// F6.
void toggleStrip();
// After every key of the main loop: cursor keys, keypad digits, scrolling, Ins and Del.
void afterCommand();

// The origin that showBlock moves to for a picture at world (x, y): the half-screen grid.
int gridOriginX(int x);
int gridOriginY(int y);
// The part of a picture that falls inside (left, top)-(right, bottom), put at its place.
void putImageClipped(int x, int y, const void* image, int mode, int left, int top, int right,
                     int bottom);
void resetView();
