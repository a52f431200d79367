// The one file of the Python module that calls the engine.
#include "engine_bridge.h"
#include <dlfcn.h>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <mutex>
#include "app/setting_ranges.h"
#include "editor/parameter_setting.h"
#include "editor/parameter_symbols.h"
#include "model/block_library.h"
#include "model/diagram.h"
#include "model/model_format.h"
#include "platform/charset.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/program_end.h"
#include "engine/block_kinds.h"
#include "engine/evaluation_order.h"
#include "engine/integration.h"
#include "engine/results.h"
#include "engine/run.h"
#include "engine/run_observer.h"
#include "engine/run_settings.h"
#include "engine/simulation_data.h"
#include "ui/message_line.h"
#include "ui/messages.h"

namespace {
struct Bridge {
  std::mutex engine;         // one run, load or change at a time
  Failure fault;             // the last fault the run's watcher was told
  // The column headings of the last model run (made once per model, not once per run).
  std::shared_ptr<const std::vector<std::string>> headings;
  uint64_t headingsVersion = 0;
  std::vector<Single> row;  // one row read back
  uint64_t loaded = 0;       // the version of the model the diagram holds, 0 none
  uint64_t lastVersion = 0;  // the versions handed out so far
  bool (*interruptCheck)() = nullptr;  // the module's look for a pending Ctrl-C
  bool interrupted = false;            // the check answered true during this call
  unsigned pollsLeft = 0;              // steps until the clock is read again
  std::chrono::steady_clock::time_point nextCheck;
};
Bridge bridge;

std::string moduleDirectory() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&bridgeStart), &info) == 0 || !info.dli_fname) return ".";
  return std::filesystem::path(info.dli_fname).parent_path().string();
}

// The data folders: ZENK of the build tree (build/python/zenk -> build/ZENK), then the share
// folder of the prefix the package is installed under, then the configured one.
std::vector<std::string> dataCandidates() {
  std::string dir = moduleDirectory();
  return {std::filesystem::path(dir + "/../../ZENK").lexically_normal().string(),
          std::filesystem::path(dir + "/" ZENK_PYTHON_DATA_REL).lexically_normal().string(),
          ZENK_SHARE_DIR};
}

size_t heapBudgetBytes() {
  const char* env = std::getenv("ZENK_HEAP_KB");
  long kb = env ? std::strtol(env, nullptr, 10) : 0;
  return static_cast<size_t>(kb > 0 ? kb : 512) * 1024;
}

uint64_t nextVersion() { return ++bridge.lastVersion; }

// The diagram holds `model` (loaded from its bytes when another model was there).
void hold(const ModelData& model) {
  if (bridge.loaded == model.version) return;
  std::string error;
  loadModelBytes(model.bytes.data(), model.bytes.size(), error);
  diagram.modelSaved = 1;
  bridge.loaded = model.version;
}

// The model the diagram now holds, with a version of its own.
void take(ModelData& model) {
  model.bytes = modelBytes();
  model.version = nextVersion();
  bridge.loaded = model.version;
  diagram.modelSaved = 1;
}

bool refuse(Failure& f, FailureKind kind, const std::string& text, int block = 0, int message = 0) {
  f = Failure{kind, text, block, message};
  return false;
}

// The run's watcher keeps the fault as zenk simulate prints it; nothing else is watched.
void keepFault(int message, int block, bool) {
  bridge.fault = Failure{FailureKind::simulation, faultLine(message, block), block, message};
}
// The interrupt check, asked when a few milliseconds have passed since the last time; the
// clock is read every few hundred steps only.
bool pollInterrupt() {
  if (!bridge.interruptCheck || bridge.interrupted) return bridge.interrupted;
  if (bridge.pollsLeft-- > 0) return false;
  bridge.pollsLeft = 255;
  auto now = std::chrono::steady_clock::now();
  if (now < bridge.nextCheck) return false;
  bridge.nextCheck = now + std::chrono::milliseconds(5);
  bridge.interrupted = bridge.interruptCheck();
  return bridge.interrupted;
}

const RunObserver bridgeWatcher = {.fault = keepFault, .shouldStop = pollInterrupt};

bool simulationFault(Failure& f) {
  if (bridge.interrupted) return refuse(f, FailureKind::interrupted, "interrupted");
  f = bridge.fault;
  return false;
}

// The settings of a run from its arguments, each in the command line's range.
bool takeSettings(const RunArguments& a, Failure& f) {
  const struct { const char* option; double value; } given[] = {
      {"--method", static_cast<double>(a.method)}, {"--step", a.step}, {"--tol", a.tol},
      {"--t0", a.t0}, {"--tk", a.tk}, {"--points", static_cast<double>(a.points)}};
  simSettings = SimSettings{};
  for (const auto& g : given) {
    const RangedOption& o = *rangedOption(g.option);
    Single v = static_cast<Single>(g.value);
    if (!inRange(o, v) || (o.whole && v != g.value))
      return refuse(f, FailureKind::value, std::string(o.name + 2) + " must be " + o.range);
    o.store(v);
  }
  if (int fault = settingsFault(simSettings)) return refuse(f, FailureKind::value, messageLine(fault), 0, fault);
  return true;
}

std::shared_ptr<const std::vector<std::string>> headings(uint64_t version, int columns) {
  if (bridge.headings && bridge.headingsVersion == version && static_cast<int>(bridge.headings->size()) == columns)
    return bridge.headings;
  auto h = std::make_shared<std::vector<std::string>>(1, "t");
  for (int b = 1; b < columns; ++b) {
    h->push_back(std::to_string(b) + " " + kindName(getBlock(b).type));
  }
  bridge.headingsVersion = version;
  return bridge.headings = h;
}

void copyResults(uint64_t version, RunOutput& out) {
  out.rows = results.pointCount;
  out.columns = results.recordedCount + 1;
  out.headings = headings(version, out.columns);
  out.table.resize(static_cast<size_t>(out.rows) * out.columns);
  std::vector<Single>& row = bridge.row;
  row.resize(static_cast<size_t>(out.columns));
  for (int r = 1; r <= out.rows; ++r) {
    row[0] = resultRowTime(r);
    readResultRow(r, row.data() + 1);
    for (int c = 0; c < out.columns; ++c) out.table[static_cast<size_t>(c) * out.rows + r - 1] = row[c];
  }
}

bool runModel(uint64_t version, const RunArguments& args, RunOutput& out, Failure& f) {
  if (!takeSettings(args, f)) return false;
  results.resultsExist = false;  // a fresh run from t0, never a continued one
  if (!compileModel(bridgeWatcher) || !startRun(true, bridgeWatcher)) return simulationFault(f);
  runLoop(bridgeWatcher);
  closeResultFile();
  if (integration.errorBlock != 0 || bridge.interrupted) return simulationFault(f);
  copyResults(version, out);
  return true;
}

// Runs `body` under the engine's lock; a run-time error report of the emulated PC becomes a
// failure instead of the end of the process.
template <class Body>
bool locked(Failure& f, Body body) {
  std::lock_guard<std::mutex> lock(bridge.engine);
  bridge.interrupted = false;
  bridge.pollsLeft = 0;
  bridge.nextCheck = std::chrono::steady_clock::now();
  try {
    return body();
  } catch (const ProgramEnd& end) {
    bridge.loaded = 0;
    return refuse(f, FailureKind::io, "Runtime error " + std::to_string(end.code));
  }
}
}  // namespace

bool bridgeStart(std::string& error) {
  std::lock_guard<std::mutex> lock(bridge.engine);
  std::vector<std::string> dirs = dataCandidates();
  std::string found;
  std::error_code ec;
  for (const std::string& d : dirs)
    if (found.empty() && std::filesystem::exists(d + "/zenk-s.blc", ec)) found = d;
  if (found.empty()) {
    error = "the data files of zenk (zenk-s.blc, zenk.hlp) are not in";
    for (size_t i = 0; i < dirs.size(); ++i) error += (i ? ", " : " ") + dirs[i];
    return false;
  }
  setDataDirectory(found);
  setHeapBudget(heapBudgetBytes());
  resetFile(messages.messageFile, dataPath("zenk.hlp"), 79);
  ioResult();
  openBlockLibrary();
  return true;
}

bool bridgeLoad(const std::string& path, ModelData& model, Failure& f) {
  return locked(f, [&] {
    std::string error;
    bridge.loaded = 0;
    if (!readModelFile(path, error)) {
      const bool missing = !fileExists(userPath(path));
      return refuse(f, missing ? FailureKind::missing : FailureKind::model, path + ": " + error);
    }
    take(model);
    return true;
  });
}

bool bridgeLoadBytes(const std::vector<uint8_t>& bytes, ModelData& model, Failure& f) {
  return locked(f, [&] {
    std::string error;
    bridge.loaded = 0;
    if (!loadModelBytes(bytes.data(), bytes.size(), error)) return refuse(f, FailureKind::model, error);
    take(model);
    return true;
  });
}

bool bridgeSave(const ModelData& model, const std::string& path, Failure& f) {
  return locked(f, [&] {
    std::string error;
    hold(model);
    if (!writeModelFile(path, error)) return refuse(f, FailureKind::io, saveFailureLine(path, error));
    return true;
  });
}

namespace {
BlockInfo blockInfo(int n, const Block& b) {
  BlockInfo info{n, b.type, kindName(b.type), {}, {}};
  int inputs = inputCount(b.type);
  if (inputs >= 1) info.inputs.push_back(b.input1);
  if (inputs >= 2) info.inputs.push_back(b.input2);
  LibraryRecord record = readLibraryRecord(b.type);
  for (int m = 1; m <= b.paramCount; ++m) {
    std::string symbol = systemToUtf8(trimmedSymbol(b, m)), name = symbol;
    if (!hasTwoScreens(b.type) && m <= 7) name = systemToUtf8(record.names[m - 1]);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    info.parameters.push_back({m, symbol, name, b.params[m - 1]});
  }
  return info;
}
}  // namespace

std::vector<BlockInfo> bridgeBlocks(const ModelData& model) {
  std::vector<BlockInfo> blocks;
  Failure f;
  locked(f, [&] {
    hold(model);
    int n = 0;
    for (const Block* b = diagram.blockList; b; b = b->next) blocks.push_back(blockInfo(++n, *b));
    return true;
  });
  return blocks;
}

bool bridgeBlock(const ModelData& model, int n, BlockInfo& info) {
  Failure f;
  return locked(f, [&] {
    hold(model);
    const Block* b = blockNode(n);
    if (b) info = blockInfo(n, *b);
    return b != nullptr;
  });
}

bool bridgeRead(Failure& f, const std::function<bool()>& read) { return locked(f, read); }

bool bridgeSet(ModelData& model, int block, const std::string& param, double value, Failure& f) {
  return locked(f, [&] {
    std::string error;
    hold(model);
    int m = parameterByName(block, param, error);
    if (m == 0 || !setParameter(block, m, value, error)) return refuse(f, FailureKind::value, error);
    take(model);
    return true;
  });
}

bool bridgeSimulate(const ModelData& model, const RunArguments& args, RunOutput& out, Failure& f) {
  return locked(f, [&] {
    hold(model);
    return runModel(model.version, args, out, f);
  });
}

namespace {
// Run i of a sweep into its place of the output.
void keepRun(int i, int criterion, const RunOutput& run, SweepOutput& out) {
  if (out.headings.empty()) {
    out.headings = *run.headings;
    out.rows = criterion ? 1 : run.rows;
    out.columns = criterion ? 1 : run.columns;
  }
  size_t cells = static_cast<size_t>(out.rows) * out.columns, first = static_cast<size_t>(i) * cells;
  if (out.values.size() < first + cells) out.values.resize(first + cells, NAN);
  if (criterion) {
    out.values[first] = run.table[static_cast<size_t>(criterion) * run.rows + run.rows - 1];
    return;
  }
  for (int r = 0; r < run.rows && r < out.rows; ++r)
    for (int c = 0; c < run.columns && c < out.columns; ++c)
      out.values[first + static_cast<size_t>(r) * out.columns + c] = run.table[static_cast<size_t>(c) * run.rows + r];
}

// The parameter numbers of the keys on the held model; false with the first that names none.
bool keyNumbers(const std::vector<std::pair<int, std::string>>& keys, std::vector<int>& numbers, Failure& f) {
  std::string error;
  for (const auto& [block, name] : keys) {
    numbers.push_back(parameterByName(block, name, error));
    if (numbers.back() == 0) return refuse(f, FailureKind::value, error);
  }
  return true;
}
}  // namespace

bool bridgeSweep(const ModelData& model, const std::vector<std::pair<int, std::string>>& keys,
                 const std::vector<double>& values, int criterion, const RunArguments& args,
                 SweepOutput& out, Failure& f) {
  return locked(f, [&] {
    hold(model);
    bridge.loaded = 0;  // the runs change the diagram: it no longer holds the model
    std::vector<int> numbers;
    if (!keyNumbers(keys, numbers, f)) return false;
    if (criterion < 0 || criterion > diagram.blockCount)
      return refuse(f, FailureKind::value, "there is no block " + std::to_string(criterion) + " for the criterion");
    size_t runs = keys.empty() ? 0 : values.size() / keys.size();
    std::vector<int> failed;
    for (size_t i = 0; i < runs; ++i) {
      std::string error;
      bridge.pollsLeft = 0;  // between runs the clock is read every time
      if (pollInterrupt()) return simulationFault(f);
      for (size_t k = 0; k < keys.size(); ++k)
        if (!setParameter(keys[k].first, numbers[k], values[i * keys.size() + k], error))
          return refuse(f, FailureKind::value, error);
      RunOutput run;
      Failure fault;
      if (runModel(model.version, args, run, fault)) {
        keepRun(static_cast<int>(i), criterion, run, out);
      } else if (fault.kind == FailureKind::simulation) {
        out.failures.emplace_back(static_cast<int>(i), fault.text);
        failed.push_back(static_cast<int>(i));
      } else {
        f = fault;
        return false;
      }
    }
    size_t cells = static_cast<size_t>(out.rows) * out.columns;
    out.values.resize(runs * cells, NAN);
    for (int i : failed) std::fill_n(out.values.begin() + static_cast<long>(i * cells), cells, NAN);
    return true;
  });
}

bool bridgeWithModel(ModelData& model, Failure& f, const std::function<bool()>& work) {
  return locked(f, [&] {
    hold(model);
    const uint64_t held = model.version;
    bool ok = work();
    if (model.version == held) bridge.loaded = 0;
    return ok;
  });
}

void bridgeAdopt(ModelData& model) { take(model); }

bool bridgeSettings(const RunArguments& args, Failure& f) { return takeSettings(args, f); }

void setInterruptCheck(bool (*check)()) { bridge.interruptCheck = check; }

bool bridgeWithHeldModel(const ModelData& model, const RunArguments* run,
                     const std::function<bool(Failure&)>& body, Failure& f) {
  return locked(f, [&] {
    hold(model);
    RunOutput out;
    if (run && !runModel(model.version, *run, out, f)) return false;
    return body(f);
  });
}
