// zenk simulate MODEL.ZKM: the model is compiled and run as the simulation menu runs it, and
// the recorded results are written as CSV. Faults go to stderr with exit code 1.
#include "batch.h"
#include <cfloat>
#include <cstdio>
#include <string>
#include <vector>
#include "app/parameter_override.h"
#include "app/setting_ranges.h"
#include "editor/model_file.h"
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
struct BatchOptions {
  std::string model;
  std::string csv;  // empty: stdout
  std::string plot;  // --plot FILE.png: the time plot of the --blocks
  std::vector<int> plotBlocks;
  std::vector<std::string> overrides;  // --set BLOCK.PARAM=VALUE, in their order
};

// "N,M,...": block numbers; false for anything else.
bool blockListOption(const std::string& text, std::vector<int>& blocks) {
  blocks.clear();
  size_t from = 0;
  for (;;) {
    size_t comma = text.find(',', from);
    int32_t n = 0;
    if (parseInteger(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from), n) != 0)
      return false;
    blocks.push_back(n);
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

// The value of a ranged option; false when the text is not a number of its range.
bool rangedValue(const RangedOption& o, const std::string& text, Single& value) {
  if (o.whole) {
    int32_t n = 0;
    if (parseInteger(text, n) != 0 || !inRange(o, static_cast<Single>(n))) return false;
    value = static_cast<Single>(n);
    return true;
  }
  if (!parseSettingText(text.c_str(), value)) return false;
  return inRange(o, value);
}

// Reads the command's arguments into the options and the settings; false with `error`.
bool parseArguments(const std::vector<std::string>& args, BatchOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      if (!o.model.empty()) return error = "more than one model file: " + a, false;
      o.model = a;
      continue;
    }
    if (i + 1 >= args.size()) return error = a + " needs a value", false;
    const std::string& v = args[++i];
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
      o.plot = v;
    } else if (a == "--blocks") {
      if (!blockListOption(v, o.plotBlocks))
        return error = "bad value for --blocks: " + v + " (one to four block numbers, separated by commas)", false;
    } else {
      return error = "unknown option " + a, false;
    }
  }
  if (o.model.empty()) return error = "no model file given", false;
  if (o.plot.empty() != o.plotBlocks.empty()) return error = "--plot and --blocks go together", false;
  return true;
}

std::string formatValue(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

bool writeCsv(const std::string& path) {
  std::FILE* out = path.empty() ? stdout : std::fopen(path.c_str(), "w");
  if (!out) return false;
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
    line = formatValue(resultRowTime(r));
    for (Single v : row) line.append(",").append(formatValue(v));
    std::fprintf(out, "%s\n", line.c_str());
  }
  bool ok = std::ferror(out) == 0;
  if (out != stdout) ok = std::fclose(out) == 0 && ok;
  return ok;
}

int simulate(const std::vector<std::string>& args) {
  BatchOptions o;
  std::string error;
  if (!parseArguments(args, o, error)) return fail(error);
  if (int fault = settingsFault(simSettings)) return fail(messageLine(fault));
  if (!readModelFile(o.model, error)) return fail(o.model + ": " + error);
  if (!applyOverrides(o.overrides, error)) return fail(error);
  if (!compileModel(batchWatcher) || !startRun(true, batchWatcher)) return 1;
  runLoop(batchWatcher);
  if (integration.errorBlock != 0) return 1;
  if (!writeCsv(o.csv)) return fail("cannot write " + (o.csv.empty() ? "the results" : o.csv));
  if (!o.plot.empty() && !writeTimePlotPng(o.plot, o.plotBlocks, error)) return fail(error);
  return 0;
}
}  // namespace

int runBatchCommand(const std::string& command, const std::vector<std::string>& args) {
  if (command != "simulate") return fail("unknown command " + command);
  initSimulation();
  resetFile(messages.messageFile, dataPath("zenk.hlp"), 79);
  ioResult();
  try {
    int code = simulate(args);
    closeResultFile();
    return code;
  } catch (const ProgramEnd& end) {
    return end.code;
  }
}
