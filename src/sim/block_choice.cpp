/*
 * Finds the block a choice begins with, steps through the block numbers in a ring, and scrolls the
 * diagram when the current block's picture is not wholly shown.
 */
#include "sim/block_choice.h"
#include "editor/diagram_view.h"
#include "model/diagram.h"
#include "sim/simulation_menu_state.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/screen_text.h"

int firstChoiceBlock(bool cursorFirst) {
  int underCursor = 0;
  bool onBlock = blockAt(underCursor);
  if (cursorFirst && onBlock) return underCursor;
  // The remembered number may be 0 or lie beyond the present block count, so it is checked before
  // use.
  if (simMenu.pickedBlock >= 1 && simMenu.pickedBlock <= diagram.blockCount) return simMenu.pickedBlock;
  return onBlock ? underCursor : 1;
}

int wrapBlock(int n, int step) {
  int count = diagram.blockCount;
  if (count < 1) return 0;
  // The second count corrects the negative remainder of C++: with 5 blocks, block 1 and step -1
  // give -1, then 4, then block 5.
  return ((n - 1 + step) % count + count) % count + 1;
}

bool blockInView(int n) {
  Block b = getBlock(n);
  int w = b.type <= blockKindCount ? screenText.pictureWidth[b.type] : 0;
  int h = b.type <= blockKindCount ? screenText.pictureHeight[b.type] : 0;
  return b.x >= diagram.originX + 2 && b.x + w <= diagram.originX + frame.diagramRight &&
         b.y >= diagram.originY + 11 && b.y + h <= diagram.originY + frame.diagramBottom;
}

bool bringBlockIntoView(int n) {
  if (blockInView(n)) return false;
  showBlock(n, 0);  // scrolls and draws the diagram with the cursor
  toggleCursor();
  return true;
}
