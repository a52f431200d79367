#include "commands.h"
#include "ui/frame.h"
#include "platform/graph.h"
#include "platform/program_end.h"
#include "editor/diagram_view.h"
#include "editor/editor_start.h"
#include "editor/model_file.h"
#include "editor/block_list.h"
#include "editor/links.h"
#include "editor/place_blocks.h"
#include "editor/quit.h"
#include "editor/line_state.h"
#include "editor/undo_history.h"
#include "help/help_browser.h"
#include "optim/optimization.h"
#include "sim/simulation_menu.h"
#include "tfcalc/calculator.h"

namespace {
// The command of each command key, F1 ... F9 then ESC.
struct CommandEntry {
  CommandCode code;
  void (*run)();
};
const CommandEntry commandTable[] = {
    {cmdF1, openHelp},  // help browser
    {cmdF2, placeBlocks},  // place a block
    {cmdF3, lineCommand},  // links
    {cmdF4, blockListCommand},  // block list
    {cmdF5, fileCommand},  // model files
    {cmdF6, toggleStrip},  // strip switch
    {cmdF7, simulationMenu},  // simulation menu
    {cmdF8, optimizationCommand},  // optimization
    {cmdF9, calculatorCommand},  // transfer-function calculator
    {cmdEsc, quitCommand},
};
}  // namespace

void dispatchCommand(CommandCode code) {
  clearUndoMessage();
  if (code == cmdOther && !keys.lastKeyExtended && keys.lastKeyChar == undoKey) undoChange();
  if (code == cmdOther && !keys.lastKeyExtended && keys.lastKeyChar == redoKey) redoChange();
  for (const CommandEntry& e : commandTable)
    if (e.code == code) e.run();
}

void runAfterCommand() {
  afterCommand();
  if (!lines.lineMode) recordDiagramChange();  // a line being drawn belongs to what began it
}

void setUpScreen() {
  setUpMainScreen();
  startEditor();
}
