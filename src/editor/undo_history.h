// Undo and redo of the diagram editor: a ring of the diagrams that the changes made, each
// kept as the bytes of its model file with the view's origin, the charts' blocks and the
// saved flag. A change is one user command (a block placed with its line, a finished line, a
// deletion, a parameter dialog, a load, a run's memory values, a search's best values);
// Ctrl-Z (code 26) goes back one change, Ctrl-Y (code 25) forward again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>

constexpr uint8_t undoKey = 26;   // Ctrl-Z
constexpr uint8_t redoKey = 25;   // Ctrl-Y
constexpr int undoSlots = 128;    // the present diagram and up to 127 changes back
constexpr size_t undoByteBudget = size_t{16} << 20;  // what the kept diagrams take at most

// One diagram of the history.
struct UndoStep {
  std::vector<uint8_t> bytes;  // the model, byte for byte as a model file holds it
  int16_t originX = 0, originY = 0;
  int16_t plotBlocks[2] = {0, 0};
  uint8_t modelSaved = 1;
  const char* change = "";  // what made this diagram out of the one before
};

struct UndoHistory {
  UndoStep steps[undoSlots];
  int oldest = 0;      // the ring index of the oldest step
  int count = 0;       // the steps held; 0 until the history starts
  int present = 0;     // the present diagram's step, counted from the oldest
  size_t bytesHeld = 0;
  const char* pendingChange = nullptr;  // the name given to the change being made
  bool messageShown = false;            // the top line names the change undone or redone
  std::string message;
  bool registered = false;  // the state dump's part
};
extern UndoHistory undoHistory;

// The change names that the commands give; the others are read from the diagrams themselves.
extern const char* const changeLoading;
extern const char* const changeClearing;
extern const char* const changeRun;
extern const char* const changeSearch;

// Starts the history with the present diagram (once the main loop begins).
void startUndoHistory();
// Names the change being made (the last name given before it is recorded holds).
void nameDiagramChange(const char* name);
// After a change is complete: the present diagram becomes a new step when its model differs
// from the present step's, dropping the steps that could be redone; otherwise the present step
// takes the present origin, chart blocks and saved flag. Nothing before the history starts.
void recordDiagramChange();
// Ctrl-Z and Ctrl-Y in the main loop: the diagram one step back or forward, the step named on
// the top line; the short beep when there is none.
void undoChange();
void redoChange();
// Before the next command: the menu bar comes back over the undo's message.
void clearUndoMessage();
// The state dump's part: `undo` {`undoSteps`, `redoSteps`, `message`}.
void writeUndoState(nlohmann::json& state);
void resetUndoHistory();
