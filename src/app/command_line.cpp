/*
 * Walks argv once from left to right and fills a CommandLine, stopping at the first word it cannot
 * accept. A word is split at its '=' and tried as an option with a value, as --heap, as a flag,
 * and last as the batch command or the model file. After a batch command, words other than --data
 * and --heap are handed on to it unparsed. Rules that join several options are checked after the
 * last word, so those options may come in either order.
 */
#include "command_line.h"
#include <cstdlib>
#include <cstring>
#include "app/setting_ranges.h"

const char* const usageText =
    "usage: zenk [MODEL.ZKM]             the interactive program in its window\n"
    "       zenk --headless --keys FILE [MODEL.ZKM]   run a key script (or --keys-text 'TOKENS')\n"
    "            [--end-shot F.png] [--end-text F.txt] [--end-state F.json]\n"
    "       zenk simulate MODEL.ZKM|- [--method 1..4] [--step H] [--tol E] [--t0 A] [--tk B]\n"
    "            [--points N] [--csv FILE|-] [--plot FILE.png --blocks N,M,...]\n"
    "            [--set BLOCK.PARAM=VALUE]...\n"
    "common options: --data DIR, --heap KB, --help, --version (--opt=value works too);\n"
    "zenk simulate --help lists the options of a simulation\n";

namespace {
// An option word split at its '=': "--points=5" is "--points" with the value "5".
struct OptionWord {
  std::string name, value;
  bool hasValue = false;
};

OptionWord splitOption(const std::string& word) {
  OptionWord o{word, "", false};
  size_t eq = word.find('=');
  // Only words with two leading dashes are split, so a model file named "a=b.zkm" stays whole. The
  // first '=' counts: "--data=x=y" gives the value "x=y".
  if (word.rfind("--", 0) == 0 && eq != std::string::npos)
    o = OptionWord{word.substr(0, eq), word.substr(eq + 1), true};
  return o;
}

// The value of an option that takes one: after its '=' or the next word.
bool takeValue(int argc, const char* const* argv, int& i, const OptionWord& o, std::string& value,
               std::string& error) {
  if (o.hasValue) {
    value = o.value;
    return true;
  }
  if (i + 1 >= argc) {
    error = o.name + " needs a value";
    return false;
  }
  // Moving the caller's index on keeps the loop in parseCommandLine from reading the value again
  // as a word of its own.
  value = argv[++i];
  return true;
}

bool parseKb(const std::string& s, long& kb) { return parseWholeNumber(s, kb) && kb > 0 && kb <= 1024 * 1024; }

// The options that take a value, with where it goes.
struct ValueOption {
  const char* name;
  std::string CommandLine::*field;
};
const ValueOption valueOptions[] = {
    {"--keys", &CommandLine::keysFile},       {"--keys-text", &CommandLine::keysText},
    {"--end-shot", &CommandLine::endShot},    {"--end-text", &CommandLine::endText},
    {"--end-state", &CommandLine::endState},  {"--data", &CommandLine::dataDir},
};

const ValueOption* valueOption(const std::string& name) {
  for (const ValueOption& v : valueOptions)
    if (name == v.name) return &v;
  return nullptr;
}

// One word of the program's own command line; false with `error`.
bool parseWord(int argc, const char* const* argv, int& i, CommandLine& cl, std::string& error) {
  const std::string a = argv[i];
  const OptionWord o = splitOption(a);
  std::string v;
  if (const ValueOption* vo = valueOption(o.name)) {
    if (!takeValue(argc, argv, i, o, cl.*(vo->field), error)) return false;
    // Tells an empty script, --keys-text '', from no script at all; the text alone could not.
    if (vo->field == &CommandLine::keysText) cl.haveKeysText = true;
    if (vo->field == &CommandLine::dataDir && cl.dataDir.empty())
      return error = "--data needs a folder name", false;
    return true;
  }
  if (o.name == "--heap") {
    if (!takeValue(argc, argv, i, o, v, error)) return false;
    if (parseKb(v, cl.heapKb)) return true;
    error = "--heap needs a size in KB from 1 to 1048576, not '" + v + "'";
    return false;
  }
  bool* flag = o.name == "--headless" ? &cl.headless
               : o.name == "--help" || o.name == "-h" ? &cl.help
               : o.name == "--version" ? &cl.version : nullptr;
  if (flag && o.hasValue) return error = o.name + " takes no value", false;
  if (flag) return *flag = true;
  // A lone "-" passes this test and is taken as a model file name.
  if (a.size() > 1 && a[0] == '-') return error = "unknown option " + o.name, false;
  // The command word counts only before a model file: in "zenk a.zkm simulate" the second word is
  // refused as another model file.
  if (a == "simulate" && cl.command.empty() && cl.modelFile.empty()) {
    cl.command = a;
    return true;
  }
  if (!cl.modelFile.empty()) return error = "more than one model file: '" + a + "'", false;
  cl.modelFile = a;
  return true;
}
}  // namespace

bool parseCommandLine(int argc, const char* const* argv, CommandLine& cl, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = splitOption(argv[i]).name;
    // --help after the command goes to the command, while "zenk --help simulate" sets the
    // program's own flag.
    if (!cl.command.empty() && name != "--data" && name != "--heap") {
      cl.commandArgs.push_back(argv[i]);  // the batch command checks its own options
      continue;
    }
    if (!parseWord(argc, argv, i, cl, error)) return false;
  }
  // This also holds with a batch command: "zenk --headless simulate" fails here without a key
  // script.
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
