// The headless backend: no window and no audio; a virtual clock from a fixed date and time;
// input from a key script; PNG shots, text dumps and JSON state dumps.
//
// Keys become available one at a time, as soon as the program polls. A wait item holds back
// everything after it until that much virtual time has passed. Shots and dumps are written when
// the program waits for a key (reads one, or polls after a delay) and every earlier key has
// been read. When the script has run out and the program waits, the run ends with exit code 3.
#pragma once
#include <vector>
#include "key_script.h"

void openHeadlessBackend(std::vector<ScriptItem> script);

// Writes the screen, the text screen or the state to a file; false when it cannot.
bool writeShot(const std::string& path);
bool writeTextDump(const std::string& path);
bool writeStateDump(const std::string& path);
