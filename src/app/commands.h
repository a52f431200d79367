// Where every command of the main loop is wired: the command of each command key (and the
// undo keys), and the after-command handler that runs after every key.
#pragma once
#include "ui/keys.h"

// Runs the command of a command key (F1-F9, ESC) or an undo key (Ctrl-Z, Ctrl-Y); other
// codes start nothing.
void dispatchCommand(CommandCode code);
// The after-command handler: cursor keys, scrolling, Ins and Del; then a finished change of
// the diagram becomes a step of the undo history.
void runAfterCommand();
// The main screen: frame, diagram and strip.
void setUpScreen();
