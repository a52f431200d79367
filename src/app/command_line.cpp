#include "command_line.h"
#include <cstdlib>
#include <cstring>

const char* const usageText =
    "usage: zenk                         the interactive program in its window\n"
    "       zenk --headless --keys FILE  run a key script (or --keys-text 'TOKENS')\n"
    "            [--end-shot F.png] [--end-text F.txt] [--end-state F.json]\n"
    "       zenk simulate MODEL.ZKM [--method 1..4] [--step H] [--tol E] [--t0 A] [--tk B]\n"
    "            [--points N] [--csv FILE] [--plot FILE.png --blocks N,M,...]\n"
    "            [--set BLOCK.PARAM=VALUE]...\n"
    "common options: --data DIR, --heap KB, --help, --version\n";

namespace {
// The value after an option that takes one.
bool takeValue(int argc, const char* const* argv, int& i, std::string& value,
               std::string& error) {
  if (i + 1 >= argc) {
    error = std::string("option ") + argv[i] + " needs a value";
    return false;
  }
  value = argv[++i];
  return true;
}

bool parseKb(const std::string& s, long& kb) {
  char* end = nullptr;
  kb = std::strtol(s.c_str(), &end, 10);
  return !s.empty() && *end == 0 && kb > 0 && kb <= 1024 * 1024;
}
}  // namespace

bool parseCommandLine(int argc, const char* const* argv, CommandLine& cl, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i], v;
    if (!cl.command.empty() && a != "--data" && a != "--heap") {
      cl.commandArgs.push_back(a);  // the batch command checks its own options
      continue;
    }
    if (a == "--headless") cl.headless = true;
    else if (a == "--help" || a == "-h") cl.help = true;
    else if (a == "--version") cl.version = true;
    else if (a == "--keys") { if (!takeValue(argc, argv, i, cl.keysFile, error)) return false; }
    else if (a == "--keys-text") {
      if (!takeValue(argc, argv, i, cl.keysText, error)) return false;
      cl.haveKeysText = true;
    }
    else if (a == "--end-shot") { if (!takeValue(argc, argv, i, cl.endShot, error)) return false; }
    else if (a == "--end-text") { if (!takeValue(argc, argv, i, cl.endText, error)) return false; }
    else if (a == "--end-state") { if (!takeValue(argc, argv, i, cl.endState, error)) return false; }
    else if (a == "--data") { if (!takeValue(argc, argv, i, cl.dataDir, error)) return false; }
    else if (a == "--heap") {
      if (!takeValue(argc, argv, i, v, error)) return false;
      if (!parseKb(v, cl.heapKb)) {
        error = "--heap needs a size in KB from 1 to 1048576, not '" + v + "'";
        return false;
      }
    }
    else if (a == "simulate" && cl.command.empty()) cl.command = a;
    else { error = "unknown argument '" + a + "'"; return false; }
  }
  if (cl.headless && cl.keysFile.empty() && !cl.haveKeysText) {
    error = "--headless needs --keys FILE or --keys-text TOKENS";
    return false;
  }
  if (!cl.headless && (!cl.keysFile.empty() || cl.haveKeysText || !cl.endShot.empty() ||
                       !cl.endText.empty() || !cl.endState.empty())) {
    error = "key scripts and end files need --headless";
    return false;
  }
  return true;
}
