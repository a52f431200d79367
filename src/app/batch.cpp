// zenk simulate MODEL.ZKM: the model is compiled and run as the simulation menu runs it, and
// the recorded results are written as CSV. Faults go to stderr with exit code 1.
#include "batch.h"
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <iostream>
#include <string>
#include <vector>
#include "app/command_line.h"
#include "app/data_directory.h"
#include "app/data_files.h"
#include "app/frame.h"
#include "app/parameter_override.h"
#include "app/setting_ranges.h"
#include "app/shortest_text.h"
#include "editor/model_file.h"
#include "model/block_library.h"
#include "model/diagram.h"
#include "model/kind_table.h"
#include "platform/decimal.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "engine/evaluation_order.h"
#include "engine/integration.h"
#include "sim/result_plots.h"
#include "engine/results.h"
#include "engine/run.h"
#include "sim/settings.h"
#include "sim/simulation.h"
#include "ui/message_line.h"
#include "ui/messages.h"

namespace {
constexpr size_t maxPlotBlocks = 4;

struct BatchOptions {
  std::string model;  // "-": the standard input
  std::string csv;  // empty or "-": stdout
  std::string plot;  // --plot FILE.png: the time plot of the --blocks
  std::vector<int> plotBlocks;
  bool help = false;
  std::vector<std::string> overrides;  // --set BLOCK.PARAM=VALUE, in their order
};

// "N,M,...": block numbers; false for anything else.
bool blockListOption(const std::string& text, std::vector<int>& blocks) {
  blocks.clear();
  size_t from = 0;
  for (;;) {
    size_t comma = text.find(',', from);
    long n = 0;
    if (!parseWholeNumber(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from), n))
      return false;
    blocks.push_back(static_cast<int>(n));
    if (comma == std::string::npos) return true;
    from = comma + 1;
  }
}

int fail(const std::string& text) {
  std::fprintf(stderr, "zenk simulate: %s\n", text.c_str());
  return 1;
}

// The batch run's watcher prints each fault; the run itself reports failure to its caller.
void printFault(int message, int block, bool) { fail(faultLine(message, block)); }

const RunObserver batchWatcher = {.fault = printFault};

// The help of zenk simulate: its own options with their ranges and defaults.
std::string simulateUsage() {
  std::string text =
      "usage: zenk simulate MODEL.ZKM|- [OPTION]...\n"
      "Simulates the model file (-: the standard input) as the simulation menu runs it and\n"
      "writes the recorded results as CSV.\n";
  for (const RangedOption& r : rangedOptions()) {
    std::string head = std::string("  ") + r.name + " " + r.value;
    head.resize(16, ' ');
    text += head + r.meaning + ": " + r.range + ", default " + shortestText(r.initial) + "\n";
    if (std::string(r.name) == "--method")
      text += "                1 Runge-Kutta-Merson and 2 Runge-Kutta-Fehlberg 4(5) take --tol,\n"
              "                3 classical Runge-Kutta and 4 Heun take --step\n";
  }
  return text +
         "  --csv FILE    the table's file; - or none: the standard output\n"
         "  --plot FILE.png --blocks N,M,...  a time plot of one to four blocks, as PNG\n"
         "  --set BLOCK.PARAM=VALUE  a parameter's value for this run (may be repeated)\n"
         "  --data DIR    the data folder\n"
         "  --heap KB     the heap: a whole number from 1 to 1048576, default 512\n"
         "The output times t0 + k*(tk - t0)/(points - 1) must lie 1.2e-38 apart at least, and\n"
         "1.2e-7 of the larger of |t0| and |tk|. --opt=value works too. Exit codes: 0 done,\n"
         "1 a wrong command line or a failed run, 4 a missing or damaged data file.\n";
}

// The value of a ranged option; false when the text is not a number of its range.
bool rangedValue(const RangedOption& o, const std::string& text, Single& value) {
  if (o.whole) {
    long n = 0;
    if (!parseWholeNumber(text, n) || !inRange(o, static_cast<Single>(n))) return false;
    value = static_cast<Single>(n);
    return true;
  }
  if (!parseSettingText(text.c_str(), value)) return false;
  return inRange(o, value);
}

bool endsWithPng(const std::string& name) {
  return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".png") == 0;
}

// Reads the command's arguments into the options and the settings; false with `error`.
// "--opt=value" is "--opt value"; "-" alone is the standard input as the model.
bool parseArguments(const std::vector<std::string>& args, BatchOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i], v;
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    if (a == "-" || a.empty() || a[0] != '-') {
      if (!o.model.empty()) return error = "more than one model file: " + a, false;
      o.model = a;
      continue;
    }
    const size_t eq = a.find('=');
    if (a.rfind("--", 0) == 0 && eq != std::string::npos) {
      v = a.substr(eq + 1);
      a.resize(eq);
    } else if (!rangedOption(a) && a != "--csv" && a != "--set" && a != "--plot" && a != "--blocks") {
      return error = "unknown option " + a, false;
    } else if (i + 1 >= args.size()) {
      return error = a + " needs a value", false;
    } else {
      v = args[++i];
    }
    if (const RangedOption* r = rangedOption(a)) {
      Single value = 0;
      if (!rangedValue(*r, v, value)) return error = "bad value for " + a + ": " + v + " (" + r->range + ")", false;
      r->store(value);
    } else if (a == "--csv") {
      if (v.empty()) return error = "--csv needs a file name", false;
      o.csv = v;
    } else if (a == "--set") {
      if (!overrideFormHolds(v, error)) return false;
      o.overrides.push_back(v);
    } else if (a == "--plot") {
      if (!endsWithPng(v)) return error = "--plot needs a file name ending in .png, not '" + v + "'", false;
      o.plot = v;
    } else if (a == "--blocks") {
      if (!blockListOption(v, o.plotBlocks))
        return error = "bad value for --blocks: " + v + " (one to four block numbers, separated by commas)", false;
      if (o.plotBlocks.size() > maxPlotBlocks)
        return error = "--blocks takes one to four block numbers, not " + std::to_string(o.plotBlocks.size()), false;
    } else {
      return error = "unknown option " + a, false;
    }
  }
  if (o.help) return true;
  if (o.model.empty()) return error = "no model file given", false;
  if (o.plot.empty() != o.plotBlocks.empty()) return error = "--plot and --blocks go together", false;
  return true;
}

bool toStdout(const std::string& csv) { return csv.empty() || csv == "-"; }

// Whether a file could be written, found out before the run without changing it: an existing
// file is opened for appending, a new one is made and removed again.
bool writable(const std::string& path, std::string& why) {
  const bool existed = fileExists(path);
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return why = std::strerror(errno), false;
  std::fclose(f);
  if (!existed) std::remove(path.c_str());
  return true;
}

// Every option that depends on the model, checked before the run.
bool checkAgainstModel(const BatchOptions& o, std::string& error) {
  for (int b : o.plotBlocks)
    if (b < 1 || b > diagram.blockCount)
      return error = "no block " + std::to_string(b) + " in the model (it has " +
                     std::to_string(diagram.blockCount) + ")", false;
  std::string why;
  if (!toStdout(o.csv) && !writable(o.csv, why)) return error = "cannot write " + o.csv + ": " + why, false;
  if (!o.plot.empty() && !writable(o.plot, why)) return error = "cannot write " + o.plot + ": " + why, false;
  return true;
}

// The model file, or the standard input for "-".
bool readModel(const std::string& name, std::string& error) {
  if (name != "-") return readModelFile(name, error);
  // The standard input may never end: it is read up to one byte more than any model holds.
  std::string bytes;
  static char piece[64 * 1024];
  while (bytes.size() <= maxModelFileBytes && (std::cin.read(piece, sizeof piece), std::cin.gcount() > 0))
    bytes.append(piece, static_cast<size_t>(std::cin.gcount()));
  openBlockLibrary();
  return loadModelBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
}

// The table on stdout or in the file; false with `error` when any write, the flush or the
// close fails.
bool writeCsv(const std::string& path, std::string& error) {
  const bool console = toStdout(path);
  const std::string name = console ? "the standard output" : path;
  std::FILE* out = console ? stdout : std::fopen(path.c_str(), "w");
  if (!out) return error = "cannot write " + name + ": " + std::strerror(errno), false;
  int n = results.recordedCount;
  std::string line = "t";
  for (int b = 1; b <= n; ++b) {
    BlockType kind = getBlock(b).type;
    line.append(",").append(std::to_string(b)).append(" ");
    line.append(kindName(kind));
  }
  std::fprintf(out, "%s\n", line.c_str());
  std::vector<Single> row(static_cast<size_t>(n));
  for (int r = 1; r <= results.pointCount; ++r) {
    readResultRow(r, row.data());
    line = shortestText(resultRowTime(r));
    for (Single v : row) line.append(",").append(shortestText(v));
    std::fprintf(out, "%s\n", line.c_str());
  }
  bool ok = std::fflush(out) == 0 && std::ferror(out) == 0;
  int why = errno;
  if (!console && std::fclose(out) != 0 && ok) ok = false, why = errno;
  if (!ok) error = "cannot write " + name + ": " + std::strerror(why);
  return ok;
}

int simulate(const std::vector<std::string>& args) {
  BatchOptions o;
  std::string error;
  if (!parseArguments(args, o, error)) return fail(error);
  if (o.help) {
    std::fputs(simulateUsage().c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : fail("cannot write the standard output");
  }
  if (int fault = settingsFault(simSettings)) return fail(messageLine(fault));
  if (!readModel(o.model, error)) return fail((o.model == "-" ? "the standard input" : o.model) + ": " + error);
  if (!applyOverrides(o.overrides, error)) return fail(error);
  if (!checkAgainstModel(o, error)) return fail(error);
  if (!compileModel(batchWatcher) || !startRun(true, batchWatcher)) return 1;
  runLoop(batchWatcher);
  if (integration.errorBlock != 0) return 1;
  if (!writeCsv(o.csv, error)) return fail(error);
  if (!o.plot.empty() && !writeTimePlotPng(o.plot, o.plotBlocks, error)) return fail(error);
  return 0;
}
}  // namespace

int runBatchCommand(const std::string& command, const std::vector<std::string>& args) {
  if (command != "simulate") return fail("unknown command " + command);
  initSimulation();
  // The data files of a run: a missing one ends the command as it ends the program's start.
  for (const char* file : {"zenk.hlp", "zenk-s.blc"}) {
    if (fileExists(dataPath(file))) continue;
    std::fprintf(stderr, "%s\n", missingDataReport(file).c_str());
    return startFailureExit;  // as at the program's start
  }
  const std::string damage = batchDataFault();  // and so does a damaged one
  if (!damage.empty()) {
    std::fprintf(stderr, "zenk: %s\n", damage.c_str());
    return startFailureExit;
  }
  resetDataFile(messages.messageFile, "zenk.hlp", 79);
  ioResult();
  try {
    int code = simulate(args);
    closeResultFile();
    return code;
  } catch (const ProgramEnd& end) {
    return end.code;
  }
}
