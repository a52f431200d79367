/*
 * Turns the text of a key script into a flat list of items for the headless backend to feed in
 * order. The whole source is first split into tokens that remember where they began; each token
 * then loses its repetition count, is translated, and is appended as often as the count says. An
 * unterminated text is therefore reported before any item is added, while a bad token found later
 * leaves the items of the tokens before it in the list. Nothing is kept between calls.
 */
#include "key_script.h"
#include <cctype>
#include <cstdlib>
#include <strings.h>
#include "platform/charset.h"
#include "platform/keyboard.h"

namespace {
struct NamedKey {
  const char* name;
  uint8_t first, second;  // first 0: an extended key with scan code `second`
};

const NamedKey namedKeys[] = {
    {"Esc", 27, 0},     {"Enter", 13, 0},    {"Bksp", 8, 0},       {"Tab", 9, 0},
    {"Space", 32, 0},   {"Up", 0, scanUp},   {"Down", 0, scanDown}, {"Left", 0, scanLeft},
    {"Right", 0, scanRight}, {"Home", 0, scanHome}, {"End", 0, scanEnd}, {"PgUp", 0, scanPgUp},
    {"PgDn", 0, scanPgDn},   {"Ins", 0, scanIns},   {"Del", 0, scanDel}};

struct Token {
  std::string text;
  int line, column;
};

// A plain key is one byte and an extended key two: (13, 0) gives {13}, and (0, scanUp) gives {0,
// scanUp}. `second` is ignored unless `first` is 0.
ScriptItem keyItem(uint8_t first, uint8_t second) {
  ScriptItem item{ScriptItemKind::key, {first}, 0, {}};
  if (first == 0) item.bytes.push_back(second);
  return item;
}

// A number of 0..limit spelled by digits only.
bool number(std::string_view s, long limit, long& value) {
  // Nine digits at most keep the value within a 32-bit long, so strtol cannot overflow.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s) if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  value = std::strtol(std::string(s).c_str(), nullptr, 10);
  return value <= limit;
}

// F1..F10 with an optional S-, C- or A- prefix.
bool functionKey(std::string_view s, uint8_t& scan) {
  uint8_t base = scanF1;
  if (s.size() > 2 && s[1] == '-') {
    char p = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    // An unknown prefix letter leaves 0, which the next line refuses.
    base = p == 'S' ? scanShiftF1 : p == 'C' ? scanCtrlF1 : p == 'A' ? scanAltF1 : 0;
    if (!base) return false;
    s.remove_prefix(2);
  }
  long n;
  if (s.size() < 2 || (s[0] != 'F' && s[0] != 'f') || !number(s.substr(1), 10, n) || n < 1)
    return false;
  // The ten keys of a row have consecutive scan codes: S-F3 is scanShiftF1 + 3 - 1.
  scan = static_cast<uint8_t>(base + n - 1);
  return true;
}

// The characters of a quoted text, each a plain key in the system's code.
bool quotedText(std::string_view s, std::vector<ScriptItem>& out, std::string& why) {
  std::string raw;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] == '\\' && i + 2 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) ++i;
    raw += s[i];
  }
  std::string codes;
  size_t bad = 0;
  if (!utf8ToSystem(raw, codes, bad)) {
    why = "a character in the text has no code";
    return false;
  }
  // One item a character, so the backend hands them over singly; an empty text adds none and still
  // succeeds.
  for (char c : codes) out.push_back(keyItem(static_cast<uint8_t>(c), 0));
  return true;
}

bool fileItem(std::string_view s, std::string_view prefix, ScriptItemKind kind,
              std::vector<ScriptItem>& out) {
  // The prefix matches in any case, and at least one character of file name has to follow it.
  if (s.size() <= prefix.size() || strncasecmp(s.data(), prefix.data(), prefix.size())) return false;
  out.push_back({kind, {}, 0, std::string(s.substr(prefix.size()))});
  return true;
}

// One token without repetition; false with `why`.
bool simpleToken(std::string_view s, std::vector<ScriptItem>& out, std::string& why) {
  why = "unknown token";
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return quotedText(s, out, why);
  for (const NamedKey& k : namedKeys)
    if (strcasecmp(std::string(s).c_str(), k.name) == 0) {
      out.push_back(keyItem(k.first, k.second));
      return true;
    }
  uint8_t scan;
  if (functionKey(s, scan)) {
    out.push_back(keyItem(0, scan));
    return true;
  }
  long n;
  // 0 is refused because a first byte of 0 marks an extended key.
  if (s.rfind("chr:", 0) == 0 && number(s.substr(4), 255, n) && n > 0) {
    out.push_back(keyItem(static_cast<uint8_t>(n), 0));
    return true;
  }
  if (s.rfind("scan:", 0) == 0 && number(s.substr(5), 255, n)) {
    out.push_back(keyItem(0, static_cast<uint8_t>(n)));
    return true;
  }
  if (s.rfind("wait:", 0) == 0 && number(s.substr(5), 86400000, n)) {
    out.push_back({ScriptItemKind::wait, {}, static_cast<int>(n), {}});
    return true;
  }
  if (s.rfind("pause:", 0) == 0 && number(s.substr(6), 86400000, n)) {
    out.push_back({ScriptItemKind::pause, {}, static_cast<int>(n), {}});
    return true;
  }
  return fileItem(s, "shot:", ScriptItemKind::shot, out) ||
         fileItem(s, "text:", ScriptItemKind::text, out) ||
         fileItem(s, "state:", ScriptItemKind::state, out);
}

// Splits the source into tokens; a quoted text is one token even with blanks inside.
bool tokenize(std::string_view src, std::vector<Token>& tokens, std::string& error) {
  int line = 1, column = 1;
  for (size_t i = 0; i < src.size();) {
    char c = src[i];
    if (c == '\n') { ++line, column = 1, ++i; continue; }
    if (std::isspace(static_cast<unsigned char>(c))) { ++column, ++i; continue; }
    // Reached only between tokens, so a # inside a token belongs to it. The column may lag here,
    // as the line end resets it.
    if (c == '#') { while (i < src.size() && src[i] != '\n') ++i; continue; }
    Token t{"", line, column};
    bool quoted = false;
    while (i < src.size() && (quoted || !std::isspace(static_cast<unsigned char>(src[i])))) {
      // A text cannot run over a line end; stopping here with `quoted` still set leads to the
      // error below.
      if (src[i] == '\n') break;
      // The backslash is copied here and the character after it below, unexamined, so an escaped
      // quote does not end the text. quotedText removes the backslash later.
      if (src[i] == '\\' && quoted && i + 1 < src.size() && src[i + 1] != '\n') {
        t.text += src[i++], ++column;
      } else if (src[i] == '"') {
        quoted = !quoted;
      }
      t.text += src[i++], ++column;
    }
    if (quoted) {
      error = std::to_string(t.line) + ":" + std::to_string(t.column) + ": unterminated text";
      return false;
    }
    tokens.push_back(t);
  }
  return true;
}
}  // namespace

bool parseKeyScript(std::string_view source, std::vector<ScriptItem>& items, std::string& error) {
  std::vector<Token> tokens;
  if (!tokenize(source, tokens, error)) return false;
  for (const Token& t : tokens) {
    std::string_view s = t.text;
    long repeat = 1;
    size_t star = s.find('*');
    // In 3*Up the star is at 1, number reads 3 and s becomes Up. A star after anything but digits,
    // as in shot:a*b.png, stays part of the token.
    if (star != std::string_view::npos && star > 0 && s[0] != '"' &&
        number(s.substr(0, star), 100000, repeat)) {
      s.remove_prefix(star + 1);
    }
    std::vector<ScriptItem> one;
    std::string why = "unknown token";
    // A count of 0 is an error, not an empty repetition.
    if (repeat < 1 || !simpleToken(s, one, why)) {
      error = std::to_string(t.line) + ":" + std::to_string(t.column) + ": " + why + " '" +
              t.text + "'";
      return false;
    }
    // The whole sequence repeats: 2*"ab" types a, b, a, b.
    for (long r = 0; r < repeat; ++r) items.insert(items.end(), one.begin(), one.end());
  }
  return true;
}
