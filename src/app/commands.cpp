#include "commands.h"
#include "app/frame.h"
#include "platform/graph.h"
#include "platform/program_end.h"

namespace {
void noCommand() {}

// Quitting, until the quit command exists: ESC ends the program.
void quitCommand() {
  closeGraph();
  endProgram(0);
}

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
    {cmdF5, noCommand},  // model files
    {cmdF6, noCommand},  // strip switch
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

void runAfterCommand() {}

void setUpScreen() {
  clearDevice();
  drawMenuBar();
}
