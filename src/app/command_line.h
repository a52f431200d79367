// The command line of zenk: the window, a headless key-script run, or a batch command.
#pragma once
#include <string>
#include <vector>

struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string keysFile;     // --keys FILE
  std::string keysText;     // --keys-text 'TOKENS'
  bool haveKeysText = false;
  std::string endShot, endText, endState;
  std::string dataDir;      // --data DIR; empty: the default
  long heapKb = -1;         // --heap KB; -1: ZENK_HEAP_KB or 512
  std::string modelFile;    // the model the program starts with, empty for none
  std::string command;      // a batch command ("simulate"), empty for the program
  std::vector<std::string> commandArgs;  // what follows the batch command
};

// Parses argv; false with `error` for a wrong command line. "--opt=value" is "--opt value".
bool parseCommandLine(int argc, const char* const* argv, CommandLine& cl, std::string& error);

// The --help text.
extern const char* const usageText;
