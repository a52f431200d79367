#include "editor/undo_history.h"
#include <nlohmann/json.hpp>
#include "editor/diagram_view.h"
#include "editor/line_state.h"
#include "model/diagram.h"
#include "model/model_format.h"
#include "platform/state_dump.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/screen_text.h"

UndoHistory undoHistory;

const char* const changeLoading = "loading a diagram";
const char* const changeClearing = "clearing the diagram";
const char* const changeRun = "the run's memory values";
const char* const changeSearch = "the search's best values";

namespace {
UndoHistory& h = undoHistory;

UndoStep& stepAt(int k) { return h.steps[(h.oldest + k) % undoSlots]; }

// Word i of a model's bytes.
int wordAt(const std::vector<uint8_t>& b, size_t i) {
  return static_cast<int16_t>(b[2 * i] | b[2 * i + 1] << 8);
}

// What a change did, read from the model before and after it (when no command named it).
const char* changeBetween(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
  const int n0 = wordAt(before, 0), n1 = wordAt(after, 0);
  if (n1 > n0) return "placing a block";
  if (n1 < n0) return "deleting a block";
  bool moved = false, inputs = false;
  size_t w = 2;
  for (int k = 0; k < n0; ++k) {  // both hold the same blocks in the same places of the list
    const int count0 = wordAt(before, w + 3), count1 = wordAt(after, w + 3);
    if (count0 != count1 || wordAt(before, w) != wordAt(after, w)) return "changing parameters";
    for (size_t i = 0; i < 2 * static_cast<size_t>(count0); ++i)
      if (wordAt(before, w + 6 + i) != wordAt(after, w + 6 + i)) return "changing parameters";
    inputs = inputs || wordAt(before, w + 1) != wordAt(after, w + 1) ||
             wordAt(before, w + 2) != wordAt(after, w + 2);
    moved = moved || wordAt(before, w + 4) != wordAt(after, w + 4) ||
            wordAt(before, w + 5) != wordAt(after, w + 5);
    w += 6 + 2 * static_cast<size_t>(count0);
  }
  if (moved) return "moving a block";
  return inputs || wordAt(before, 1) != wordAt(after, 1) ? "drawing a line" : "changing a line";
}

// The present view and flags go into a step.
void takeView(UndoStep& s) {
  s.originX = diagram.originX, s.originY = diagram.originY;
  s.plotBlocks[0] = diagram.plotBlocks[0], s.plotBlocks[1] = diagram.plotBlocks[1];
  s.modelSaved = diagram.modelSaved;
}

void dropOldest() {
  UndoStep& s = stepAt(0);
  h.bytesHeld -= s.bytes.size();
  s.bytes = {};
  h.oldest = (h.oldest + 1) % undoSlots;
  --h.count;
  --h.present;
}

// The steps after the present one go: a new change cannot be followed by the old redos.
void dropRedoSteps() {
  while (h.count > h.present + 1) {
    UndoStep& s = stepAt(h.count - 1);
    h.bytesHeld -= s.bytes.size();
    s.bytes = {};
    --h.count;
  }
}

void pushStep(std::vector<uint8_t>&& bytes, const char* change) {
  dropRedoSteps();
  if (h.count == undoSlots) dropOldest();
  UndoStep& s = stepAt(h.count);
  h.bytesHeld += bytes.size();
  s.bytes = std::move(bytes);
  s.change = change;
  takeView(s);
  h.present = h.count++;
  while (h.bytesHeld > undoByteBudget && h.present > 0) dropOldest();
}

// Only the diagram saved last is the one in its file: every other step counts as unsaved.
void keepOneSavedStep() {
  if (!diagram.modelSaved) return;
  for (int k = 0; k < h.count; ++k)
    if (k != h.present) stepAt(k).modelSaved = 0;
}

void showMessage(const std::string& text) {
  h.message = text;
  h.messageShown = true;
  toggleCursor();  // the bar's rows may touch the cursor's picture
  drawTextInBox(0, 0, frame.maxX, 9, " ");
  drawTextInBox(0, 1, frame.maxX, 9, shortText(text));
  toggleCursor();
}

// The present diagram becomes step k; false when its model cannot be built (no memory).
bool restoreStep(int k) {
  const UndoStep& s = stepAt(k);
  if (!restoreModelBytes(s.bytes.data(), s.bytes.size())) return false;
  diagram.originX = s.originX, diagram.originY = s.originY;
  diagram.plotBlocks[0] = s.plotBlocks[0], diagram.plotBlocks[1] = s.plotBlocks[1];
  diagram.modelSaved = s.modelSaved;
  h.present = k;
  toggleCursor();
  redrawDiagram();  // it shows the cursor again
  return true;
}

// A line being drawn is finished first: with what started it, it is the change to undo
// (ending it records it).
void finishLine() {
  if (lines.lineMode) endLine();
}
}  // namespace

void startUndoHistory() {
  if (!h.registered) registerStatePart(writeUndoState);
  resetUndoHistory();
  h.registered = true;
  pushStep(modelBytes(), "");
}

void nameDiagramChange(const char* name) { h.pendingChange = name; }

void recordDiagramChange() {
  if (h.count == 0) return;
  std::vector<uint8_t> bytes = modelBytes();
  UndoStep& present = stepAt(h.present);
  if (bytes == present.bytes) {
    takeView(present);
  } else {
    const char* change = h.pendingChange ? h.pendingChange : changeBetween(present.bytes, bytes);
    pushStep(std::move(bytes), change);
  }
  h.pendingChange = nullptr;
  keepOneSavedStep();
}

void undoChange() {
  finishLine();
  if (h.count == 0 || h.present == 0) return alert(0);
  const char* change = stepAt(h.present).change;
  if (!restoreStep(h.present - 1)) return alert(0);
  showMessage(std::string("Undone: ") + change + "    (Ctrl-Y redoes it)");
}

void redoChange() {
  finishLine();
  if (h.present + 1 >= h.count) return alert(0);
  if (!restoreStep(h.present + 1)) return alert(0);
  showMessage(std::string("Redone: ") + stepAt(h.present).change);
}

void clearUndoMessage() {
  if (!h.messageShown) return;
  h.messageShown = false;
  h.message.clear();
  toggleCursor();
  drawMenuBar(lines.lineMode != 0);
  toggleCursor();
}

void writeUndoState(nlohmann::json& state) {
  state["undo"] = {{"undoSteps", h.count == 0 ? 0 : h.present},
                   {"redoSteps", h.count == 0 ? 0 : h.count - 1 - h.present},
                   {"message", h.message}};
}

void resetUndoHistory() {
  const bool registered = h.registered;
  h = UndoHistory{};
  h.registered = registered;
}
