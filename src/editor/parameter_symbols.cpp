/*
 * Builds the short names under which parameters are listed and looked up. Transfer and table
 * functions get a letter and an index worked out from the array layout, and other parameters take
 * the last word of their library name. trimmedSymbol strips the padding so that a typed name can
 * match.
 */
#include "editor/parameter_symbols.h"
#include <cstdio>
#include "model/block_library.h"
#include "engine/block_kinds.h"

namespace {
// The last word of a library name, at most four characters.
std::string lastWord(const ShortText& name) {
  std::string s = name;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  // Trailing blanks must be gone by now, or the last blank found would leave an empty word.
  size_t blank = s.find_last_of(' ');
  if (blank != std::string::npos) s.erase(0, blank + 1);
  return s.substr(0, 4);
}

// A coefficient's symbol: its letter and index.
std::string symbolOf(char letter, int index) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%d", letter, index);
  return text;
}
}  // namespace

std::string parameterSymbol(const Block& b, int m) {
  std::string s;
  if (b.type == BlockKind::TransferFunctionBlock && m >= 3) {
    // With degrees 1 and 2, parameters 3 and 4 are b0 and b1, 5 to 7 are a0 to a2, and 8 to 10 are
    // Y0 to Y2.
    int j = m - 3, n = transferNumeratorDegree(b.params), d = transferDenominatorDegree(b.params, b.paramCount);
    if (j <= n) s = symbolOf('b', j);
    else if ((j -= n + 1) <= d) s = symbolOf('a', j);
    else s = symbolOf('Y', j - d - 1);
  } else if (b.type == BlockKind::TransferFunctionBlock && m == 2) {
    s = "K";
  } else if (b.type == BlockKind::TableFunction) {
    int n = b.paramCount / 2;
    s = m <= n ? symbolOf('x', m) : symbolOf('y', m - n);
  } else if (m <= 7) {
    s = lastWord(readLibraryRecord(b.type).names[m - 1]);
  }
  // Catches a blank library name and parameters past the seventh, which have none: the eighth
  // becomes "P8".
  if (s.empty()) s = symbolOf('P', m);
  s.resize(4, ' ');
  return s.substr(0, 4);
}

std::string trimmedSymbol(const Block& b, int m) {
  std::string s = parameterSymbol(b, m);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
