// Reading the block library's text sources into kind sections.
#include "library_source.h"
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include "platform/charset.h"
#include "source_file.h"

namespace {
// Where a file is being read: the section under way and how far it has got.
struct SourceReader {
  std::string path;
  // Raised before each line is handled, so it counts from 1 and errors can use it directly.
  int lineNo = 0;
  // Belongs to the caller of readLibrarySource; only complete sections are added to it.
  std::vector<LibraryKind>* kinds = nullptr;
  LibraryKind section;  // the section under way, appended to `kinds` when it is complete
  bool open = false;
  int paramsLine = 0;  // 0 until the section's "params" line
  // Serves both as the count so far and as the index of the next free parameter; linesRead does
  // the same for the description.
  int paramsRead = 0;
  int linesRead = 0;
  std::string error;
};

// Returns false in each case, so a check can record its error and leave in one statement.
bool fail(SourceReader& r, int line, const std::string& what) {
  r.error = sourceError(r.path, line, what);
  return false;
}

// A default must be written as a user could type it: sign, digits, fraction, exponent.
bool isTypedNumber(const std::string& s) {
  // This is stricter than strtod, which would also take "inf", hex numbers, ".5" or "5.". Here
  // "-1.5e3" passes, but digits are required before the point, after it and in an exponent.
  size_t i = 0;
  auto digits = [&] {
    size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i > from;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (!digits()) return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  // Anything left over refuses the word, as in "1.5x".
  return i == s.size();
}

bool parseDefault(SourceReader& r, const std::string& word, float& value) {
  if (!isTypedNumber(word)) return fail(r, r.lineNo, "'" + word + "' is not a number");
  double v = std::strtod(word.c_str(), nullptr);
  // The range is tested on the double, before narrowing: 1e39 is finite as a double but too large
  // for a float, and 1e400 already comes back as infinity.
  if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
    return fail(r, r.lineNo, "'" + word + "' does not fit a single real");
  value = static_cast<float>(v);
  return true;
}

// The text between the first and the last bar of `line`, in system code, at most `width` long.
bool barText(SourceReader& r, const std::string& line, size_t width, const char* what,
             std::string& out) {
  // Taking the outermost bars lets a text contain bars itself: |a|b| gives a|b. With a single bar
  // both searches find the same place, which is refused below.
  size_t first = line.find('|'), last = line.rfind('|');
  if (first == std::string::npos || first == last)
    return fail(r, r.lineNo, std::string("the ") + what + " must stand between two bars");
  if (line.find_first_not_of(" \t", last + 1) != std::string::npos)
    return fail(r, r.lineNo, "nothing may follow the closing bar");
  size_t bad = 0;
  if (!utf8ToSystem(line.substr(first + 1, last - first - 1), out, bad))
    return fail(r, r.lineNo, "the character at byte " + std::to_string(first + 1 + bad) +
                                 " has no system code");
  // The width is measured on the converted text, since that is what goes into the record, not on
  // the UTF-8 bytes of the source.
  if (out.size() > width)
    return fail(r, r.lineNo, std::string("the ") + what + " has " + std::to_string(out.size()) +
                                 " characters, at most " + std::to_string(width) + " fit");
  return true;
}

// Ends the section under way: its counts must be complete.
bool closeSection(SourceReader& r) {
  // No section is open at the first kind line of a file, nor at the end of a file without
  // sections.
  if (!r.open) return true;
  const LibraryKind* k = &r.section;
  // A kind without parameters still needs its "params 0" line, because paramsLine stays 0 until
  // one is read.
  if (!r.paramsLine) return fail(r, k->line, "kind " + std::to_string(k->kind) + " has no params line");
  if (r.paramsRead < k->paramCount)
    return fail(r, r.paramsLine, "kind " + std::to_string(k->kind) + " declares " +
                                     std::to_string(k->paramCount) + " parameters but gives " +
                                     std::to_string(r.paramsRead));
  if (r.linesRead < descriptionLines)
    return fail(r, k->line, "kind " + std::to_string(k->kind) + " has " +
                                std::to_string(r.linesRead) + " description lines, not 12");
  // The section is copied into the result and then marked closed, so it can't be added a second
  // time.
  r.kinds->push_back(r.section);
  r.open = false;
  return true;
}

bool readKindHeader(SourceReader& r, const std::vector<std::string>& words) {
  // A section has no end mark; the next header ends it. An incomplete section is therefore noticed
  // here but reported at its own line.
  if (!closeSection(r)) return false;
  int kind = 0;
  if (words.size() != 3 || !parseWholeNumber(words[1], kind))
    return fail(r, r.lineNo, "expected: kind NUMBER NAME");
  if (!isBlockKind(kind)) return fail(r, r.lineNo, "no kind " + words[1]);
  if (words[2] != kindName(kind))
    return fail(r, r.lineNo, "kind " + words[1] + " is " + kindName(kind));
  // Section and counters are reset together. Values left from the section before would make the
  // new params line look like a second one or shift the parameter index.
  r.section = LibraryKind{};
  r.section.kind = kind;
  r.section.path = r.path;
  r.section.line = r.lineNo;
  r.open = true;
  r.paramsLine = r.paramsRead = r.linesRead = 0;
  return true;
}

bool readParamCount(SourceReader& r, const std::vector<std::string>& words) {
  LibraryKind* k = &r.section;
  if (r.paramsLine) return fail(r, r.lineNo, "a second params line");
  int count = 0;
  if (words.size() != 2 || !parseWholeNumber(words[1], count))
    return fail(r, r.lineNo, "expected: params COUNT");
  // The count must equal the kind table's. It also decides how many places of the maxParams-sized
  // arrays get filled, so no table entry may exceed maxParams.
  if (count != kindRow(k->kind).paramCount)
    return fail(r, r.lineNo, std::string(kindName(k->kind)) + " has " +
                                 std::to_string(kindRow(k->kind).paramCount) +
                                 " parameters, not " + words[1]);
  k->paramCount = count;
  r.paramsLine = r.lineNo;
  return true;
}

bool readParam(SourceReader& r, const std::string& line, const std::vector<std::string>& words) {
  LibraryKind* k = &r.section;
  if (!r.paramsLine) return fail(r, r.lineNo, "a param line before the params line");
  // This test keeps the index `i` below the declared count. Too few parameters are found later, by
  // closeSection.
  if (r.paramsRead == k->paramCount)
    return fail(r, r.lineNo, "more parameters than the " + std::to_string(k->paramCount) + " declared");
  if (r.linesRead) return fail(r, r.lineNo, "parameters come before the description");
  // A second word that opens with a bar means the default was left out, as in "param |Gain k|".
  if (words.size() < 2 || words[1][0] == '|') return fail(r, r.lineNo, "expected: param DEFAULT |NAME|");
  int i = r.paramsRead;
  if (!parseDefault(r, words[1], k->defaults[i])) return false;
  if (!barText(r, line, nameWidth, "parameter name", k->names[i])) return false;
  if (k->names[i].empty()) return fail(r, r.lineNo, "a parameter needs a name");
  // Kept so that checkLibraryKind can name the line of a refused default after the reader is gone.
  k->paramLines[i] = r.lineNo;
  ++r.paramsRead;
  return true;
}

bool readDescriptionLine(SourceReader& r, const std::string& line) {
  LibraryKind* k = &r.section;
  // Must come before the index is used below: with twelve lines read, linesRead is already one
  // past the last place.
  if (r.linesRead == descriptionLines) return fail(r, r.lineNo, "more than 12 description lines");
  if (!r.paramsLine || r.paramsRead < k->paramCount)
    return fail(r, r.lineNo, "the description comes after the parameters");
  // The count goes up even if barText fails, which has no effect because a failure ends the
  // reading of the file.
  return barText(r, line, descriptionWidth, "description line", k->lines[r.linesRead++]);
}

bool readLine(SourceReader& r, const std::string& line) {
  std::vector<std::string> words = splitWords(line);
  if (words.empty() || words[0][0] == '#') return true;
  if (words[0] == "kind") return readKindHeader(r, words);
  if (!r.open) return fail(r, r.lineNo, "expected a kind line first");
  if (words[0] == "params") return readParamCount(r, words);
  if (words[0] == "param") return readParam(r, line, words);
  // The prefix test also accepts the text written straight after the keyword, as in "line|TEXT|",
  // where the first word is not just "line".
  if (words[0] == "line" || words[0].rfind("line|", 0) == 0) return readDescriptionLine(r, line);
  return fail(r, r.lineNo, "unknown line '" + words[0] + "'");
}
}  // namespace

// Sections completed before an error stay in `kinds`, so the caller must drop the list on failure,
// as makeLibraryFile does.
bool readLibrarySource(const std::string& path, std::vector<LibraryKind>& kinds,
                       std::string& error) {
  SourceFile file;
  if (!readSourceFile(path, file, error)) return false;
  SourceReader r;
  r.path = path;
  r.kinds = &kinds;
  for (const std::string& line : file.lines) {
    ++r.lineNo;
    if (!readLine(r, line)) return error = r.error, false;
  }
  // The last section has no header after it, so it is closed here; without this call it would be
  // lost.
  if (!closeSection(r)) return error = r.error, false;
  return true;
}

bool checkLibraryKind(const LibraryKind& k, std::string& error) {
  int param = 0;
  std::string what = kindRuleError(k.kind, k.defaults, param);
  if (what.empty()) return true;
  // kindRuleError counts parameters from 1 and paramLines from 0, so a fault in parameter 2 is
  // reported at paramLines[1].
  error = sourceError(k.path, k.paramLines[param - 1], "default refused: " + what);
  return false;
}
