// Running `zenk simulate` in a fresh process and a fresh working directory, with the model
// files, CSV tables and message texts that the batch tests need.
#pragma once
#include <string>
#include <vector>
#include "model/kind_table.h"

struct BatchRun {
  int exitCode = -1;  // -1: killed by a signal or not started
  std::string dir;    // the working directory
  std::string stdoutText, stderrText;
};

// Runs `zenk --data DIR [--heap KB] simulate ARGS...` in a new temporary directory into which
// `setUp` may first put files; `env` as runProcess takes it.
BatchRun runSimulate(const std::vector<std::string>& args, const std::string& heapKb = "",
                     void (*setUp)(const std::string& dir) = nullptr,
                     const std::vector<std::string>& env = {});

struct CsvTable {
  std::vector<std::string> header;
  std::vector<std::vector<double>> rows;
  // The column headed `name` ("2 FirstOrderLag"); -1 when there is none.
  int column(const std::string& name) const;
};
CsvTable parseCsv(const std::string& text);

// A block of a model file written by the tests: kind, inputs and parameters.
struct TestBlock {
  int type = 0, input1 = 0, input2 = 0;
  std::vector<float> params;
};
// Writes a model file of the blocks (placed in a row) with one line segment from block 1.
void writeTestModel(const std::string& path, const std::vector<TestBlock>& blocks);

// Message record n of the built message file, without its trailing blanks.
std::string messageRecord(int n);
