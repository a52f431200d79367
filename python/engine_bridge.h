// The engine as the Python module uses it: loading, saving and changing models, and runs with
// their recorded results. Every call takes the engine's lock (the engine keeps its state in
// records of its own, so a process runs one simulation at a time); its caller releases the
// GIL first. Nothing here touches Python.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One model: its bytes as a model file holds them, and a number that changes with them.
struct ModelData {
  std::vector<uint8_t> bytes;
  uint64_t version = 0;
};

struct ParameterInfo {
  int number = 0;
  std::string symbol;  // as the optimization lists it: "k", "T", "b0"
  std::string name;    // the library's name: "Gain k"
  float value = 0;
};

struct BlockInfo {
  int number = 0;
  int kind = 0;
  std::string kindName;
  std::vector<int> inputs;  // the feeding block of each input, 0 unconnected
  std::vector<ParameterInfo> parameters;
};

// The arguments of a run, as zenk simulate's options.
struct RunArguments {
  int method = 3;
  double step = 0.1, tol = 1e-3, t0 = 0, tk = 1;
  int points = 100;
};

// A run's recorded rows: `columns` columns of `rows` singles one after the other, column 0 the
// time, then one per block.
struct RunOutput {
  std::vector<float> table;
  int rows = 0, columns = 0;
  std::shared_ptr<const std::vector<std::string>> headings;  // "t", "1 Constant", ...
};

enum class FailureKind { none, model, simulation, value, io, missing, interrupted };
struct Failure {
  FailureKind kind = FailureKind::none;
  std::string text;
  int block = 0;    // the block concerned, 0 none
  int message = 0;  // the program's message number, 0 none
};

// Finds the data files beside the module (build tree or install) and opens them; false with
// the folders searched when they are missing.
bool bridgeStart(std::string& error);
// A model file, or the bytes of one; false with the program's reason.
bool bridgeLoad(const std::string& path, ModelData& model, Failure& failure);
bool bridgeLoadBytes(const std::vector<uint8_t>& bytes, ModelData& model, Failure& failure);
// Writes the model as the program saves it (the old file becoming NAME.BAK).
bool bridgeSave(const ModelData& model, const std::string& path, Failure& failure);
std::vector<BlockInfo> bridgeBlocks(const ModelData& model);
// Block n alone; false when the model has no block n.
bool bridgeBlock(const ModelData& model, int n, BlockInfo& info);
// Runs `read` under the engine's lock (a run-time error report becoming a failure), for what
// the module's other files ask of the library and the messages.
bool bridgeRead(Failure& failure, const std::function<bool()>& read);
// Sets parameter `param` (its symbol or number) of `block`; false, the model unchanged, with
// the rule that refuses it.
bool bridgeSet(ModelData& model, int block, const std::string& param, double value, Failure& failure);
// Runs the model as zenk simulate runs it; false with the fault (or the refused setting).
bool bridgeSimulate(const ModelData& model, const RunArguments& args, RunOutput& out, Failure& failure);

// The runs of a sweep: run i sets parameter keys[k] (block, symbol or number) to
// values[i * keys + k] for every k, then runs. With a criterion block its value at tK per run,
// else every run's table (rows x columns, row by row); a failed run gives NaN and its message.
struct SweepOutput {
  std::vector<float> values;
  int rows = 0, columns = 0;
  std::vector<std::string> headings;
  std::vector<std::pair<int, std::string>> failures;  // run index, message
};
bool bridgeSweep(const ModelData& model, const std::vector<std::pair<int, std::string>>& keys,
                 const std::vector<double>& values, int criterion, const RunArguments& args,
                 SweepOutput& out, Failure& failure);

// Runs `work` under the engine's lock with the diagram holding `model` (a run-time error report
// becoming a failure). Afterwards the diagram holds the model's state only when `work` adopted
// its changes (bridgeAdopt): whatever else it changed is not the model's.
bool bridgeWithModel(ModelData& model, Failure& failure, const std::function<bool()>& work);
// Inside bridgeWithModel: the diagram as it is becomes the model (a new version).
void bridgeAdopt(ModelData& model);
// Inside bridgeWithModel: the simulation settings from the arguments, each in the command
// line's range; false with the one refused.
bool bridgeSettings(const RunArguments& args, Failure& failure);
// Asked during runs and between the runs of a sweep, at most every few milliseconds: true ends
// the run, and the call fails with FailureKind::interrupted (the model as it was). The module
// sets it to look for a pending Ctrl-C.
void setInterruptCheck(bool (*check)());
// Runs `body` with the diagram holding `model`, under the engine's lock, after running it with
// `run` when given (its results then in the engine's store): the pictures draw so. False with
// the failure of the run or the body.
bool bridgeWithHeldModel(const ModelData& model, const RunArguments* run,
                     const std::function<bool(Failure&)>& body, Failure& failure);
