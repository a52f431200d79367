// The editor's start-up: its part of the state dump, the redraw after a deletion, and the
// recovery save when the program is ended from outside or by a run-time error with an unsaved
// diagram.
#pragma once
#include <nlohmann/json.hpp>

// Called once, after setUpMainScreen.
void startEditor();
// The editor's part of the state dump: cursor, origin, strip, line mode, flags, blocks and
// segments, and the group `editor` (the chooser and the line being drawn).
void writeEditorState(nlohmann::json& state);
// Before the program ends from outside (the window closed, a termination signal) or by the
// run-time error report: an unsaved, non-empty diagram goes to the recovery file.
void saveForClose();
