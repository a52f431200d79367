// Key scripts of the headless backend. Tokens are separated by blanks or line ends; # starts a
// comment. Keys: F1..F10, S-F1.. (Shift), C-F1.. (Ctrl), A-F1.. (Alt), Esc, Enter, Bksp, Tab,
// Space, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del; "text" types each character
// (\" and \\ inside); chr:N a plain key, scan:N an extended key; N*TOKEN repeats a token.
// wait:MS lets virtual time pass before what follows; pause:MS lets real time pass while the
// program waits for its next key (the virtual clock stands still); shot:F.png, text:F.txt, state:F.json
// write the screen, the text screen or the state when the program next waits for a key.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ScriptItemKind { key, wait, pause, shot, text, state };

struct ScriptItem {
  ScriptItemKind kind;
  std::vector<uint8_t> bytes;  // a key: its character, or 0 and its scan code
  int ms = 0;                  // wait, pause
  std::string file;            // shot, text, state
};

// Parses a whole script. False with `error` = "LINE:COLUMN: message" for the first bad token.
bool parseKeyScript(std::string_view source, std::vector<ScriptItem>& items, std::string& error);
