/*
 * Holds the key loop for choosing a block: scroll to it if needed, blink it until a key arrives,
 * then step or return the key. Callers hook in through optional callbacks; a step calls leaving,
 * then moved, then scrolled if the new block needed a scroll.
 */
#include "editor/block_picker.h"
#include "editor/diagram_view.h"
#include "model/diagram.h"
#include "ui/frame.h"
#include "ui/screen_text.h"

namespace {
constexpr int diagramLeft = 2, diagramTop = 11;

// Makes block n wholly visible; true when the view scrolled and the diagram was drawn anew.
bool bringIntoView(const BlockPicker& p) {
  if (blockInView(p.current)) return false;
  showBlock(p.current, 0);  // scrolls and draws the diagram with the cursor
  // The redraw ends with the cursor toggled on, so a second toggle takes it off again.
  if (p.cursorHidden) toggleCursor();
  return true;
}
}  // namespace

CommandCode pickBlock(BlockPicker& p) {
  for (;;) {
    if (bringIntoView(p) && p.scrolled) p.scrolled();
    if (p.hideWhileBlinking) toggleCursor();
    showBlock(p.current, 2);
    if (p.hideWhileBlinking) toggleCursor();
    CommandCode k = readCommandKey();
    if (k != cmdLeft && k != cmdRight) return k;
    if (p.leaving) p.leaving(p.current);
    p.current = wrapBlock(p.current, k == cmdLeft ? -1 : 1);
    if (p.moved) p.moved(p.current);
  }
}

int firstPickedBlock(int remembered, bool cursorFirst) {
  int underCursor = 0;
  bool onBlock = blockAt(underCursor);
  if (cursorFirst && onBlock) return underCursor;
  if (remembered >= 1 && remembered <= diagram.blockCount) return remembered;
  return onBlock ? underCursor : 1;
}

int wrapBlock(int n, int step) {
  int count = diagram.blockCount;
  if (count < 1) return 0;
  // The second + count keeps the remainder from being negative: with 5 blocks, n = 1 and step -1,
  // -1 becomes 4 and the result is block 5.
  return ((n - 1 + step) % count + count) % count + 1;
}

bool blockInView(int n) {
  Block b = getBlock(n);
  // An unknown kind has no picture size and is treated as a single point.
  int w = isBlockKind(b.type) ? screenText.pictureWidth[b.type] : 0;
  int h = isBlockKind(b.type) ? screenText.pictureHeight[b.type] : 0;
  return b.x >= diagram.originX + diagramLeft && b.x + w <= diagram.originX + frame.diagramRight &&
         b.y >= diagram.originY + diagramTop && b.y + h <= diagram.originY + frame.diagramBottom;
}
