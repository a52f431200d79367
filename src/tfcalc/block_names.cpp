/*
 * Gives names to the diagram's blocks of the named kinds and finds blocks by name. nameBlocks
 * walks blockList in order, so entry i belongs to block i + 1, and blockNamed turns a match back
 * into that number. The table is a heap block owned by blockNaming; tableCount keeps the size it
 * was taken with, which releaseBlockNames needs to give it back.
 */
#include "tfcalc/block_names.h"
#include <string>
#include "platform/graph.h"
#include "platform/heap.h"
#include "ui/frame.h"
#include "ui/messages.h"
#include "ui/screen_text.h"

BlockNamesState blockNaming;

namespace {
constexpr int noSuitableBlock = 15;
constexpr int diagramLeft = 2, diagramTop = 11;

// One test skips both letters: K steps to L, which is replaced by N, so M is not reached.
char nextLetter(char c) {
  ++c;
  if (c == 'L') c = 'N';
  return c;
}

// The label (a blank and the two name characters) inverted at the top-right corner of the
// picture, drawn only when the picture lies wholly inside the diagram area, as the chart tags
// are; here the leading blank belongs to the label.
void drawNameLabel(const Block& b, BlockName name) {
  if (!isBlockKind(b.type)) return;
  int x = b.x - diagram.originX, y = b.y - diagram.originY;
  int w = screenText.pictureWidth[b.type], h = screenText.pictureHeight[b.type];
  if (x < diagramLeft || y < diagramTop || x + w - 1 > frame.diagramRight ||
      y + h - 1 > frame.diagramBottom)
    return;
  const std::string label = {' ', name.letter, name.digit};
  // Aligns the label with the picture's right edge: with x 100 and width 40 the 24 pixels start at
  // 116 and end at 139. For a picture narrower than the label this can fall left of the diagram
  // area, hence the next test.
  int lx = x + w - 8 * static_cast<int>(label.size());
  if (lx < diagramLeft) return;
  drawTextWithMode(lx, y, notPut, label);
}
}  // namespace

BlockName nextBlockName(BlockName name) {
  if (name.letter != 'Z') {
    name.letter = nextLetter(name.letter);
    return name;
  }
  name.letter = 'A';
  name.digit = name.digit == ' ' || name.digit == '9' ? '0' : static_cast<char>(name.digit + 1);
  return name;
}

void releaseBlockNames() {
  if (blockNaming.blockNames)
    heapGive(blockNaming.blockNames, sizeof(BlockName) * static_cast<size_t>(blockNaming.tableCount));
  // Clears the pointer and the count, so a second release does nothing and blockNamed finds no
  // block.
  blockNaming = BlockNamesState{};
}

bool nameBlocks() {
  releaseBlockNames();
  if (diagram.blockCount == 0) {
    alert(noSuitableBlock);
    return false;
  }
  blockNaming.tableCount = diagram.blockCount;
  blockNaming.blockNames = static_cast<BlockName*>(
      heapTake(sizeof(BlockName) * static_cast<size_t>(blockNaming.tableCount)));
  BlockName current{'A', ' '};
  bool any = false;
  int i = 0;
  for (const Block* b = diagram.blockList; b && i < blockNaming.tableCount; b = b->next, ++i) {
    // Unnamed blocks keep an entry of two blanks, so that the index still matches the block
    // number; the next name is used up only by a named block.
    blockNaming.blockNames[i] = BlockName{};
    if (!isNamedKind(b->type)) continue;
    drawNameLabel(*b, current);
    blockNaming.blockNames[i] = current;
    current = nextBlockName(current);
    any = true;
  }
  if (!any) {
    releaseBlockNames();
    alert(noSuitableBlock);
    return false;
  }
  return true;
}

int blockNamed(char letter, char digit) {
  for (int i = 0; i < blockNaming.tableCount && blockNaming.blockNames; ++i)
    if (blockNaming.blockNames[i].letter == letter && blockNaming.blockNames[i].digit == digit)
      return i + 1;
  return 0;
}
