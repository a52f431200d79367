// Text sources: lines, comments, words, numbers; and writing the built files.
#include "source_file.h"
#include <fstream>
#include <sstream>

// Holds the text and file handling that the source parsers share. A file is read whole and cut
// into lines; a parser then passes a line through stripComment, splitWords and parseWholeNumber.
// Blank lines stay in the list, so that index + 1 is the line number sourceError reports.
SourceFile sourceFromText(const std::string& path, const std::string& text) {
  SourceFile file;
  file.path = path;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    file.lines.push_back(line);
  }
  return file;
}

bool readSourceFile(const std::string& path, SourceFile& file, std::string& error) {
  // Binary mode leaves line ends as they are; sourceFromText drops the '\r'.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  file = sourceFromText(path, text.str());
  return true;
}

std::string sourceError(const std::string& path, int line, const std::string& what) {
  return line > 0 ? path + ":" + std::to_string(line) + ": " + what : path + ": " + what;
}

std::string stripComment(const std::string& line) {
  std::string s = line;
  if (!s.empty() && s[0] == '#') s.clear();
  // The blank is required: "a #b" becomes "a", but "a#b" stays whole.
  size_t hash = s.find(" #");
  if (hash != std::string::npos) s.erase(hash);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

bool parseWholeNumber(const std::string& text, int& value) {
  // Nine characters at most keep the value within a 32-bit int, so stoi cannot throw for range. On
  // failure `value` is left alone.
  if (text.empty() || text.size() > 9) return false;
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  value = std::stoi(text);
  return true;
}

bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes,
                std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}
