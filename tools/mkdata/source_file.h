// Reading the text sources of the data files, and error texts that name the source and line.
#pragma once
#include <string>
#include <vector>

struct SourceFile {
  std::string path;                // as given, used in error texts
  std::vector<std::string> lines;  // without line ends; line n is lines[n - 1]
};

// Reads a text file into lines (a trailing '\r' is dropped). False with `error` when it fails.
bool readSourceFile(const std::string& path, SourceFile& file, std::string& error);
// Splits a text into lines, as readSourceFile does with a file's contents.
SourceFile sourceFromText(const std::string& path, const std::string& text);
// "path:line: what" (line 0 leaves the line number out).
std::string sourceError(const std::string& path, int line, const std::string& what);
// The line without a trailing comment (from " #" or a leading "#") and trailing blanks.
std::string stripComment(const std::string& line);
// Splits at blanks.
std::vector<std::string> splitWords(const std::string& line);
// True when `text` is a whole decimal integer (optionally signed); sets `value`.
bool parseWholeNumber(const std::string& text, int& value);
// Writes bytes to a file. False with `error` when it fails.
bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);
// Sets `error` and gives false, for `return fail(error, ...)`.
inline bool fail(std::string& error, const std::string& text) {
  error = text;
  return false;
}
