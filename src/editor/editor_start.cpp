/*
 * Connects the editor to the code that calls back into it: the state dump, the redraw, the bad
 * block report, the line hooks, the close request and the window title. startEditor hands over the
 * functions, and the others run later through those hooks. They work on the shared diagram, line,
 * cursor and chooser state: the dump reads it, while saveForClose may also append a segment and
 * set modelSaved.
 */
#include "editor/editor_start.h"
#include <cstdio>
#include "editor/block_list.h"
#include "editor/diagram_view.h"
#include "editor/line_state.h"
#include "editor/links.h"
#include "editor/model_file.h"
#include "editor/place_blocks.h"
#include "editor/undo_history.h"
#include "model/diagram.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/state_dump.h"
#include "platform/user_folders.h"
#include "platform/window_title.h"
#include "ui/keys.h"
#include "ui/messages.h"

namespace {
// An internal error: a block number that the model does not hold.
void reportBadBlock(int n) {
  alert(100);
  showNumberAndWait(n);
}
}  // namespace

void startEditor() {
  registerStatePart(writeEditorState);
  registerStatePart(writeBlockListState);
  setDiagramRedraw(redrawDiagram);
  setBadBlockReport(reportBadBlock);
  setLineExtender(drawLineTowards);
  setLineEndWatcher(recordDiagramChange);  // a finished line is a change of its own
  onCloseRequest = saveForClose;
  // Both entries are functions, so each call sees the current file name and flag; the lambda gives
  // true while the diagram is unsaved.
  titleSource = {modelFileName, [] { return diagram.modelSaved == 0; }};
}

void writeEditorState(nlohmann::json& state) {
  state["cursor"] = {{"x", keys.cursorX}, {"y", keys.cursorY}, {"shape", keys.cursorShape}};
  state["origin"] = {{"x", diagram.originX}, {"y", diagram.originY}};
  state["stripShown"] = view.stripShown;
  state["lineMode"] = lines.lineMode;
  state["modelSaved"] = diagram.modelSaved;
  state["diagramEdited"] = diagram.diagramEdited;
  nlohmann::json blocks = nlohmann::json::array();
  for (const Block* b = diagram.blockList; b; b = b->next) {
    nlohmann::json params = nlohmann::json::array();
    // A block without a parameter array gives an empty list, even if its count is above 0.
    for (int i = 0; i < b->paramCount && b->params; ++i) params.push_back(jsonReal(b->params[i]));
    blocks.push_back({{"type", b->type}, {"input1", b->input1}, {"input2", b->input2},
                      {"x", b->x}, {"y", b->y}, {"params", params}});
  }
  state["blocks"] = blocks;
  nlohmann::json segments = nlohmann::json::array();
  for (const LinkSegment* s = diagram.segmentList; s; s = s->next)
    segments.push_back({{"x1", s->x1}, {"y1", s->y1}, {"x2", s->x2}, {"y2", s->y2},
                        {"source", s->source}, {"direction", s->direction}});
  state["segments"] = segments;
  // The keys are set one by one through the reference, since assigning a whole object would drop
  // keys already in the group.
  nlohmann::json& editor = state["editor"];  // other editor commands add their keys here too
  editor["chooserRow"] = chooser.chooserRow;
  editor["chooserColumn"] = chooser.chooserColumn;
  editor["chooserPosition"] = chooser.chooserPosition;
  editor["chooserFirstRow"] = chooser.chooserFirstRow;
  editor["lineSource"] = lines.lineSource;
  editor["lineDirection"] = lines.lineDirection;
  editor["segment"] = {{"x1", lines.segStartX}, {"y1", lines.segStartY},
                       {"x2", lines.segEndX}, {"y2", lines.segEndY}};
}

void saveForClose() {
  // Segments alone do not count: a diagram without blocks is not written.
  if (diagram.blockCount == 0 || diagram.modelSaved) return;
  // The segment being drawn is kept too, without drawing, when the heap has room for it (a
  // full heap may be why the program ends: the diagram is kept without it).
  if (lines.lineMode && (lines.segStartX != lines.segEndX || lines.segStartY != lines.segEndY) &&
      largestFreeBlock() >= sizeof(LinkSegment))
    appendSegment();
  std::string error;
  const std::string path = stateFilePath(recoveryFileName);
  if (writeModelFile(path, error)) {
    // A second call now returns at the first test. After a failed write the flag stays 0, so a
    // later call tries again; it does not append the segment twice, because appendSegment left its
    // start equal to its end.
    diagram.modelSaved = 1;
    std::fprintf(stderr, "zenk: the diagram was not saved; it is kept in %s\n", path.c_str());
  } else {
    std::fprintf(stderr, "zenk: the unsaved diagram could not be kept: %s\n", error.c_str());
  }
}
