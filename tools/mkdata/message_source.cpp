/*
 * Turns the message source files into one map of records keyed by number. readMessageSources goes
 * through the sorted .txt files of a folder and hands each line to parseMessageLine, which checks
 * its form, converts the text to the system code and checks the result for control codes and
 * length. The reader then adds file name and line, which later error texts rely on, and refuses a
 * number that is already in the map. Reading stops at the first error.
 */
#include "message_source.h"
#include "source_file.h"
#include "platform/charset.h"
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Codes that the text console treats as controls (bell, backspace, line feed, return); a
// text holding one would not show as written.
bool isConsoleControl(unsigned char c) { return c == 7 || c == 8 || c == 10 || c == 13; }

// Position of byte offset `at` of a UTF-8 text, counted in characters from 1.
size_t characterColumn(const std::string& utf8, size_t at) {
  // Counts the bytes before `at` that are not UTF-8 continuation bytes (10xxxxxx). In "aéb" the b
  // is at byte offset 3, but the é takes two bytes, so the column is 3.
  size_t column = 1;
  for (size_t i = 0; i < at && i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++column;
  return column;
}

}  // namespace

// `out` is assigned only once all checks have passed, so an ignored or refused line leaves it as
// it was.
bool parseMessageLine(const std::string& raw, MessageLine& out, bool& isRecord,
                      std::string& error) {
  std::string line = raw;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  isRecord = false;
  // A '#' opens a comment only in the first column; after leading blanks the line goes on to the
  // record checks.
  if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') return true;
  size_t bar = line.find('|');
  size_t last = line.rfind('|');
  // The closing bar must be the very last character, so blanks after it are refused. Bars in
  // between belong to the text: 12|a|b| gives a|b.
  if (bar == std::string::npos || bar == 0 || last == bar || last != line.size() - 1) {
    error = "malformed line (expected NNNN|text|)";
    return false;
  }
  for (size_t i = 0; i < bar; ++i)
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) {
      error = "malformed record number";
      return false;
    }
  // With at most five digits the number stays within the range of stoi. Leading zeros count as
  // digits but not in the value: 0012 is record 12.
  if (bar > 5) {
    error = "record number too large";
    return false;
  }
  int number = std::stoi(line.substr(0, bar));
  if (number < 1) {
    error = "record numbers start at 1";
    return false;
  }
  std::string utf8 = line.substr(bar + 1, last - bar - 1);
  std::string text;
  size_t badIndex = 0;
  if (!utf8ToSystem(utf8, text, badIndex)) {
    error = "character " + std::to_string(characterColumn(utf8, badIndex)) +
            " of record " + std::to_string(number) + " has no system code";
    return false;
  }
  // Tested after the conversion, because the control codes are those of the system code and not of
  // UTF-8.
  for (size_t i = 0; i < text.size(); ++i)
    if (isConsoleControl(static_cast<unsigned char>(text[i]))) {
      error = "character " + std::to_string(i + 1) + " of record " + std::to_string(number) +
              " is a control code of the text screen";
      return false;
    }
  if (static_cast<int>(text.size()) > maxMessageLength) {
    error = "record " + std::to_string(number) + " has " + std::to_string(text.size()) +
            " characters, more than " + std::to_string(maxMessageLength);
    return false;
  }
  out.number = number;
  out.text = text;
  isRecord = true;
  return true;
}

bool readMessageSources(const std::string& dir, std::map<int, MessageLine>& records,
                        std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt")
      files.push_back(entry.path());
  if (ec) {
    error = "cannot read the folder " + dir;
    return false;
  }
  // Directory order is not fixed; sorting decides which of two duplicates counts as the first, and
  // so which line gets the error.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    SourceFile source;
    if (!readSourceFile(path.string(), source, error)) return false;
    std::string name = path.filename().string();
    for (int lineNo = 1; lineNo <= static_cast<int>(source.lines.size()); ++lineNo) {
      MessageLine rec;
      bool isRecord = false;
      std::string why;
      if (!parseMessageLine(source.lines[lineNo - 1], rec, isRecord, why))
        return fail(error, sourceError(name, lineNo, why));
      if (!isRecord) continue;
      rec.file = name;
      rec.line = lineNo;
      // Looked up before adding because emplace keeps the existing entry and would drop the second
      // text without a word. The map spans all files, so duplicates are found across them too.
      auto found = records.find(rec.number);
      if (found != records.end()) {
        return fail(error, sourceError(name, lineNo, "record " + std::to_string(rec.number) +
                                                         " is already defined at " +
                                                         found->second.file + ":" +
                                                         std::to_string(found->second.line)));
      }
      records.emplace(rec.number, rec);
    }
  }
  return true;
}
