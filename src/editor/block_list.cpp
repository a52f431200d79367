/*
 * Lets the user step through the diagram's blocks from a remembered number, deleting or editing
 * the selected one. blockListCommand hands the keys to pickBlock, whose moved callback writes each
 * step into blockList.listSelection, which the loop reads back through a reference. Deletions keep
 * the loop going, while Enter and ESC end it.
 */
#include "editor/block_list.h"
#include <nlohmann/json.hpp>
#include "editor/block_picker.h"
#include "editor/diagram_view.h"
#include "editor/line_state.h"
#include "editor/parameter_dialog.h"
#include "editor/undo_history.h"
#include "model/diagram.h"
#include "platform/graph.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/popups.h"

BlockListState blockList;

namespace {
constexpr int msgEmptyModel = 28;

void putF4Caption(int mode) {
  if (frame.f4CaptionImage) putImage(frame.f4CaptionX, 0, frame.f4CaptionImage, mode);
}

// Enter: the selected block's parameters in the dialog; an accepted dialog is written back.
void editSelected() {
  // The dialog works on this copy and can change its parameter pointer and count, so both reach
  // the diagram only through putBlock, on result 1.
  Block copy = getBlock(blockList.listSelection);
  int result = 0;
  enterTextScreen();
  editParameters(copy.type, copy.params, copy.paramCount, true, result);
  if (result == 1) putBlock(blockList.listSelection, copy);
  leaveTextScreen();
}
}  // namespace

void blockListCommand() {
  int16_t& selection = blockList.listSelection;
  int under = 0;
  // Asked before endLine, since blockAt finds nothing while a line is drawn; the remembered number
  // then stands.
  if (blockAt(under)) {
    selection = static_cast<int16_t>(under);
  } else if (diagram.blockCount == 0) {
    alert(msgEmptyModel);
    return;
  }
  if (lines.lineMode) endLine();
  putF4Caption(notPut);
  BlockPicker picker;
  picker.cursorHidden = false;  // a scroll comes first, so the cursor is hidden where it shows
  picker.hideWhileBlinking = true;
  picker.moved = [](int block) { blockList.listSelection = static_cast<int16_t>(block); };
  while (diagram.blockCount > 0) {
    // Checked on each pass because a deletion lowers blockCount: deleting block 5 of 5 leaves
    // selection 5 above 4, so it becomes 1.
    if (selection > diagram.blockCount) selection = 1;
    if (selection < 1) selection = diagram.blockCount;
    picker.current = selection;
    const CommandCode k = pickBlock(picker);
    if (k == cmdDel) deleteBlock(selection), recordDiagramChange();  // each deletion by itself
    else if (k == cmdEnter) {
      editSelected();
      break;
    } else if (k == cmdEsc) break;
  }
  putF4Caption(copyPut);
}

void writeBlockListState(nlohmann::json& state) {
  state["editor"]["listSelection"] = blockList.listSelection;
}

void resetBlockList() { blockList = BlockListState{}; }
