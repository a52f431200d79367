// Messages as one line of plain text, for the callers that print them instead of showing a
// box: the batch command and the Python package.
#pragma once
#include <string>

// A message box's text lines (above the boxes' numbers, the record itself) as one line of
// UTF-8; "message N" when there is no text or the message file is missing.
std::string messageLine(int message);
// A run's fault as one line: its message (in the words of a run without a screen where the
// box speaks of the screen), then "(block N)" when a block is concerned.
std::string faultLine(int message, int block);
// The records of `lines` (0 an empty line) as one line of UTF-8, blanks trimmed.
std::string recordsLine(const int* lines, int count);
// A failed save of the diagram as one line: message 57 with the file's name, then what
// failed and the system's reason ("cannot write ./A.ZKM: Permission denied").
std::string saveFailureLine(const std::string& name, const std::string& why);
