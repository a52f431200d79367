// Message sources: data/messages/*.txt, one record a line as "NNNN|text|" (UTF-8).
#pragma once
#include <map>
#include <string>

// One record of the message file as a source line gives it.
struct MessageLine {
  int number = 0;
  std::string text;  // in the system's character code
  std::string file;  // source file name (for error reports)
  int line = 0;      // 1-based line in that file
};

// The longest text a record can hold.
constexpr int maxMessageLength = 78;

// Parses one source line. Blank lines and lines starting with '#' give true with
// `isRecord` false. A record line is the number, a bar, the text and a closing bar (the last
// bar ends the text). False with `error` (without file and line) when the line is malformed,
// the text has a character without a system code or a control code, or is too long.
bool parseMessageLine(const std::string& line, MessageLine& out, bool& isRecord,
                      std::string& error);

// Reads every *.txt file of `dir`, in name order, into `records` keyed by number. False with
// `error` "file:line: ..." on the first bad line or duplicate number.
bool readMessageSources(const std::string& dir, std::map<int, MessageLine>& records,
                        std::string& error);
