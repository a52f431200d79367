// Placing blocks: the chooser moves over the two strip rows and scrolls through the five
// chooser rows; Enter puts a block of the selected kind at the cursor, fed by the line being
// drawn, and starts the block's own output line.
#include "editor/place_blocks.h"
#include <string>
#include "editor/diagram_view.h"
#include "editor/line_state.h"
#include "editor/links.h"
#include "editor/parameter_dialog.h"
#include "editor/undo_history.h"
#include "model/block_library.h"
#include "platform/graph.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

ChooserState chooser;

namespace {
constexpr int stubLength = 35;  // the output line of a new block; the room test adds it too
constexpr int diagramLeft = 2, diagramTop = 11;
constexpr int msgNoRoom = 2, msgStripPlaceTaken = 11;

// The chooser's key help over the menu bar: each key name shown inverted, then its role.
struct KeyHelp {
  const char* key;
  const char* role;
};
const KeyHelp keyHelp[] = {{"F1", "-Help   "},
                           {"\x1b\x1a\x18\x19", "-Choose the kind   "},
                           {"Enter", "-Place the block   "},
                           {"ESC", "-End"}};

// Shows the help of a kind in an information box at (0, 0).
void kindHelp(BlockType kind) { infoBox(0, 0, helpFirstRecord(kind), helpLineCount(kind)); }

void drawKeyHelp() {
  std::string bar = " ";
  for (const KeyHelp& k : keyHelp) bar += std::string(k.key) + k.role;
  drawTextInBox(0, 0, frame.maxX, 9, " ");
  drawTextInBox(0, 1, frame.maxX, 9, bar);
  int x = 8;
  for (const KeyHelp& k : keyHelp) {
    const int w = 8 * static_cast<int>(std::string(k.key).size());
    invertArea(x, 0, x + w - 1, 8);
    x += w + 8 * static_cast<int>(std::string(k.role).size());
  }
}

int rowCount() { return chooserCount(chooser.chooserRow); }

// The selected kind's picture at its strip place, in the given put mode.
void putSelection(int mode) {
  int x = 3;
  for (int i = 1; i < chooser.chooserColumn; ++i)
    x += screenText.pictureWidth[chooserKind(chooser.chooserRow, i)] + 2;
  const int y = frame.stripRow1 + 23 * (chooser.chooserPosition - 1);
  if (const uint8_t* pic = screenText.picture[selectedKind()]) putImage(x, y, pic, mode);
}
void highlight() { putSelection(notPut); }
void unhighlight() { putSelection(copyPut); }

void limitColumn() {
  if (chooser.chooserColumn > rowCount()) chooser.chooserColumn = static_cast<int16_t>(rowCount());
}

void showRows() { drawStripRows(chooser.chooserFirstRow); }

void selectUp() {
  if (chooser.chooserRow == 1) return;
  unhighlight();
  chooser.chooserPosition = 1;
  --chooser.chooserRow;
  if (chooser.chooserRow < chooser.chooserFirstRow) {
    --chooser.chooserFirstRow;
    showRows();
  }
  limitColumn();
  highlight();
}

void selectDown() {
  if (chooser.chooserRow == chooserRowCount) return;
  unhighlight();
  chooser.chooserPosition = 2;
  ++chooser.chooserRow;
  if (chooser.chooserRow > chooser.chooserFirstRow + 1) {
    ++chooser.chooserFirstRow;
    showRows();
  }
  limitColumn();
  highlight();
}

// The first row shown becomes `first`, and the selection moves to it (PgUp, PgDn, Home, End).
void showFrom(int first, int row, int position) {
  chooser.chooserFirstRow = static_cast<uint8_t>(first);
  chooser.chooserRow = static_cast<int16_t>(row);
  chooser.chooserPosition = static_cast<int16_t>(position);
  showRows();
  limitColumn();
  highlight();
}

// Two chooser rows up or down, the selection at the new upper strip row; near the first or
// the last row a single row.
void pageUp() {
  const int first = chooser.chooserFirstRow;
  if (first > 2) showFrom(first - 2, first - 2, 1);
  else selectUp();
}

void pageDown() {
  const int first = chooser.chooserFirstRow;
  if (first < chooserRowCount - 1) showFrom(first + 2, first + 2, 1);
  else selectDown();
}

// Room for the picture at the cursor and, in the direction of flow, for its output line. A
// line without a source always runs to the right once the block is placed.
bool roomAtCursor(BlockType kind) {
  const int w = screenText.pictureWidth[kind], b = screenText.pictureHeight[kind] / 2;
  const int a = w + stubLength, x = keys.cursorX, y = keys.cursorY;
  const int dir = lines.lineSource == 0 ? int{dirRight} : int{lines.lineDirection};
  if (y - b < diagramTop || y + b + 1 > frame.diagramBottom) return false;
  if (dir == dirRight && x + a >= frame.diagramRight) return false;
  if (dir == dirLeft && x - a <= diagramLeft) return false;
  return diagram.blockCount < maxBlocks;  // line sources are block numbers of 8 bits
}

// Enter: the dialog makes the parameters, then the block stands at the end of the line being
// drawn and its output stub becomes the line.
void placeSelected() {
  const BlockType kind = selectedKind();
  if (!roomAtCursor(kind)) {
    alert(msgNoRoom);
    return;
  }
  toggleCursor();  // the saved screen holds no cursor, whatever arrow the dialog chooses
  Single* params = nullptr;
  int16_t count = 0;
  int result = 0;
  enterTextScreen();
  editParameters(kind, params, count, false, result);
  leaveTextScreen();
  keys.cursorShape = lines.lineDirection;
  if (result != 1) {
    toggleCursor();
    return;
  }
  if (lines.segStartX != lines.segEndX || lines.segStartY != lines.segEndY) {
    appendSegment();
    toggleCursor();  // its arrowhead at the block's input
  }
  recordDiagramChange();  // the block placed before, with its line, is a change of its own
  diagram.modelSaved = 0;
  markModelChanged();
  const int w = screenText.pictureWidth[kind], h = screenText.pictureHeight[kind];
  const int y = keys.cursorY, top = y - h / 2;
  const bool right = lines.lineDirection == dirRight;
  const int left = right ? keys.cursorX : keys.cursorX - w;
  const int outX = right ? left + w : left;
  const int endX = right ? outX + stubLength : outX - stubLength;
  if (const uint8_t* pic = screenText.picture[kind]) putImage(left, top, pic, copyPut);
  setColor(15);
  line(outX, y, endX, y);
  Block b;
  b.type = kind;
  b.input1 = lines.lineSource;
  b.params = params;
  b.paramCount = count;
  b.x = static_cast<int16_t>(left + diagram.originX);
  b.y = static_cast<int16_t>(top + diagram.originY);
  lines.lineSource = static_cast<uint8_t>(appendBlock(b));
  lines.segStartX = outX, lines.segStartY = y;
  lines.segEndX = keys.cursorX = endX, lines.segEndY = y;
  toggleCursor();
}

// Reads chooser keys until ESC.
void chooserLoop() {
  for (;;) {
    switch (readCommandKey()) {
      case cmdF1: kindHelp(selectedKind()); break;
      case cmdLeft:
        unhighlight();
        if (--chooser.chooserColumn < 1) chooser.chooserColumn = static_cast<int16_t>(rowCount());
        highlight();
        break;
      case cmdRight:
        unhighlight();
        if (++chooser.chooserColumn > rowCount()) chooser.chooserColumn = 1;
        highlight();
        break;
      case cmdUp: selectUp(); break;
      case cmdDown: selectDown(); break;
      case cmdPgUp: pageUp(); break;
      case cmdPgDn: pageDown(); break;
      case cmdHome:
        chooser.chooserColumn = 1;
        showFrom(1, 1, 1);
        break;
      case cmdEnd:
        chooser.chooserColumn = static_cast<int16_t>(chooserCount(chooserRowCount));
        showFrom(chooserRowCount - 1, chooserRowCount, 2);
        break;
      case cmdEnter: placeSelected(); break;
      case cmdEsc: unhighlight(); return;
      default: break;
    }
  }
}
}  // namespace

BlockType selectedKind() { return chooserKind(chooser.chooserRow, chooser.chooserColumn); }

void placeBlocks() {
  // The strip cannot come over the cursor: what it draws would mix with the cursor's picture.
  if (!view.stripShown && keys.cursorY > frame.stripTop - 1) {
    alert(msgStripPlaceTaken);
    return;
  }
  // The cursor is hidden while the strip comes and goes: its picture may reach into the
  // strip's rows, and neither strip image may keep a trace of it.
  if (!view.stripShown) toggleCursor(), showStrip(), toggleCursor();
  showRows();
  if (!lines.lineMode && !branchUnderCursor()) startLineMode();
  drawKeyHelp();
  highlight();
  chooserLoop();
  if (!view.stripShown) toggleCursor(), hideStrip(), toggleCursor();
  drawMenuBar(lines.lineMode != 0);
  if (lines.lineSource == 0) stopLineMode();
}

void resetChooser() { chooser = ChooserState{}; }
