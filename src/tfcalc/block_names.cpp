#include "tfcalc/block_names.h"
#include <string>
#include "platform/graph.h"
#include "ui/frame.h"
#include "ui/messages.h"
#include "ui/screen_text.h"

namespace {
constexpr int noSuitableBlock = 15;
constexpr int diagramLeft = 2, diagramTop = 11;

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

bool nameBlocks() {
  if (buildBlockNames() == 0) {
    releaseBlockNames();
    alert(noSuitableBlock);
    return false;
  }
  int i = 0;
  for (const Block* b = diagram.blockList; b && i < blockNaming.tableCount; b = b->next, ++i)
    if (blockNaming.blockNames[i].letter != ' ') drawNameLabel(*b, blockNaming.blockNames[i]);
  return true;
}
