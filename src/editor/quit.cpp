#include "editor/quit.h"
#include "editor/line_state.h"
#include "editor/model_file.h"
#include "model/diagram.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/program_end.h"
#include "ui/popups.h"

namespace {
// Ends the program; the menu's saved screen goes back to the heap first.
[[noreturn]] void endWithoutSaving(void* menuImage, unsigned menuImageSize) {
  if (menuImage) heapGive(menuImage, menuImageSize);
  closeGraph();
  setTextColors(15, 0);
  endProgram(0);
}
}  // namespace

void quitCommand() {
  if (lines.lineMode) endLine();  // the segment being drawn is saved with the rest
  if (diagram.blockCount == 0 || diagram.modelSaved) {
    closeGraph();
    endProgram(0);
  }
  int lastChoice = 2;
  uint8_t opened = 1;
  void* saved = nullptr;
  unsigned savedSize = 0;
  for (;;) {
    const int answer = menu(200, 80, opened, saved, 427, 5, 2, lastChoice, savedSize);
    if (answer == 0) break;
    if (answer == 2) endWithoutSaving(saved, savedSize);
    // A save that failed keeps the program running, so that the diagram is not lost.
    if (answer == 1 && saveModel() != SaveResult::failed) endWithoutSaving(saved, savedSize);
    if (answer == 1) break;
  }
  closeWindow(200, 80, saved, savedSize);
}
