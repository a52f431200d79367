#include "commands.h"
#include "app/frame.h"
#include "platform/graph.h"
#include "platform/program_end.h"
#include "editor/diagram_view.h"
#include "editor/model_file.h"
#include "editor/quit.h"

namespace {
void noCommand() {}

// The command of each command key, F1 ... F9 then ESC.
struct CommandEntry {
  CommandCode code;
  void (*run)();
};
const CommandEntry commandTable[] = {
    {cmdF1, noCommand},  // help browser
    {cmdF2, noCommand},  // place a block
    {cmdF3, noCommand},  // links
    {cmdF4, noCommand},  // block list
    {cmdF5, fileCommand},  // model files
    {cmdF6, toggleStrip},  // strip switch
    {cmdF7, noCommand},  // simulation menu
    {cmdF8, noCommand},  // optimization
    {cmdF9, noCommand},  // transfer-function calculator
    {cmdEsc, quitCommand},
};
}  // namespace

void dispatchCommand(CommandCode code) {
  for (const CommandEntry& e : commandTable)
    if (e.code == code) e.run();
}

void runAfterCommand() { afterCommand(); }

void setUpScreen() { setUpMainScreen(); }
