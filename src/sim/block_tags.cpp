/*
 * Writes short tags over the drawn block pictures and keeps the block at which a choice left off,
 * from which the next one can start. A tag is only pixels on the screen, so drawing the block
 * again takes it away.
 */
#include "sim/block_tags.h"
#include <string>
#include "editor/diagram_view.h"
#include "model/diagram.h"
#include "platform/graph.h"
#include "ui/frame.h"
#include "ui/screen_text.h"

namespace {
constexpr int diagramLeft = 2, diagramTop = 11;

bool wholyVisible(const Block& b, int w, int h) {
  return b.x >= diagram.originX + diagramLeft && b.x + w <= diagram.originX + frame.diagramRight &&
         b.y >= diagram.originY + diagramTop && b.y + h <= diagram.originY + frame.diagramBottom;
}
}  // namespace

void tagBlock(int n, char c1, char c2) {
  if (n < 1 || n > diagram.blockCount) return;
  Block b = getBlock(n);
  int w = b.type <= blockKindCount ? screenText.pictureWidth[b.type] : 0;
  int h = b.type <= blockKindCount ? screenText.pictureHeight[b.type] : 0;
  // This test comes before the removal too, so a partly hidden block is left untouched even for a
  // blank tag.
  if (!wholyVisible(b, w, h)) return;
  if (c1 == ' ') {
    showBlock(n, 3);
    return;
  }
  std::string tag(1, c1);
  if (c2) tag += c2;
  int right = b.x - diagram.originX + w;
  // Characters take 8 pixels: a picture from 40 with width 30 ends at 70, so a two-character tag
  // starts at 70 - 16 + 1 = 55.
  int x = right - 8 * static_cast<int>(tag.size()) + 1;
  if (x < b.x - diagram.originX) x = b.x - diagram.originX;
  drawTextWithMode(x, b.y - diagram.originY, notPut, tag);
}

BlockChoiceState blockChoice;

int firstChoiceBlock(bool cursorFirst) {
  int underCursor = 0;
  bool onBlock = blockAt(underCursor);
  if (cursorFirst && onBlock) return underCursor;
  if (blockChoice.lastPicked >= 1 && blockChoice.lastPicked <= diagram.blockCount) return blockChoice.lastPicked;
  return onBlock ? underCursor : 1;
}

int wrapBlock(int n, int step) {
  int count = diagram.blockCount;
  if (count < 1) return 0;
  // With 5 blocks, block 5 and step 1 give remainder 0 and so block 1.
  return ((n - 1 + step) % count + count) % count + 1;
}

void resetBlockChoice() { blockChoice = BlockChoiceState{}; }
