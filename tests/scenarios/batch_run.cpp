/*
 * Helpers for scenario tests that run the program as a separate process and look at what it leaves
 * behind. A test may write a model file, run the simulate command in a scenario directory, then
 * parse the CSV text it produced or compare its messages with the records of the help file. Apart
 * from the files they read and write, the helpers share no state.
 */
#include "batch_run.h"
#include "scenario.h"
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Appends the low 16 bits of v, low byte first: -2 becomes FE FF.
void putWord(std::string& out, int v) {
  uint16_t w = static_cast<uint16_t>(static_cast<int16_t>(v));
  out.push_back(static_cast<char>(w & 0xff));
  out.push_back(static_cast<char>(w >> 8));
}
}  // namespace

BatchRun runSimulate(const std::vector<std::string>& args, const std::string& heapKb,
                     void (*setUp)(const std::string& dir), const std::vector<std::string>& env) {
  BatchRun run;
  run.dir = newScenarioDirectory("zenk_batch");
  // Called once the directory exists and before the process starts, so it can put input files
  // there.
  if (setUp) setUp(run.dir);
  std::vector<std::string> argv = {ZENK_BINARY, "--data", ZENK_TEST_DATA_DIR};
  if (!heapKb.empty()) argv.insert(argv.end(), {"--heap", heapKb});
  argv.push_back("simulate");
  argv.insert(argv.end(), args.begin(), args.end());
  run.exitCode = runProcess(argv, run.dir, 120, env);
  run.stdoutText = readFileText(run.dir + "/stdout.log");
  run.stderrText = readFileText(run.dir + "/stderr.log");
  return run;
}

// The first column of that name, or -1.
int CsvTable::column(const std::string& name) const {
  for (size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return static_cast<int>(i);
  return -1;
}

CsvTable parseCsv(const std::string& text) {
  CsvTable t;
  std::istringstream lines(text);
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    std::istringstream cells(line);
    std::string cell;
    std::vector<double> row;
    while (std::getline(cells, cell, ',')) {
      // Only the first line is kept as text; std::stod throws on a later cell that does not start
      // with a number.
      if (first)
        t.header.push_back(cell);
      else
        row.push_back(std::stod(cell));
    }
    if (!first) t.rows.push_back(row);
    first = false;
  }
  return t;
}

void writeTestModel(const std::string& path, const std::vector<TestBlock>& blocks) {
  std::string out;
  putWord(out, static_cast<int>(blocks.size()));
  putWord(out, 1);
  int x = 20;
  for (const TestBlock& b : blocks) {
    for (int v : {b.type, b.input1, b.input2, static_cast<int>(b.params.size()), x, 40}) putWord(out, v);
    for (float p : b.params) {
      uint32_t bits = 0;
      std::memcpy(&bits, &p, sizeof bits);
      // A single goes out as two words, low half first: 1.0f is 3F800000 hex, stored as 00 00 80
      // 3F.
      putWord(out, static_cast<int>(bits & 0xffff));
      putWord(out, static_cast<int>(bits >> 16));
    }
    x += 60;
  }
  for (int v : {50, 50, 70, 50, 1, 1}) putWord(out, v);
  std::ofstream(path, std::ios::binary) << out;
}

std::string messageRecord(int n) {
  std::ifstream in(std::string(ZENK_TEST_DATA_DIR) + "/zenk.hlp", std::ios::binary);
  char record[79] = {};
  // Records are 79 bytes and numbered from 1, so record 3 starts at byte 158.
  in.seekg(79L * (n - 1));
  in.read(record, sizeof record);
  // Byte 0 holds the length; the remainder keeps it within the 78 text bytes. A failed read leaves
  // zeros and gives "".
  std::string text(record + 1, static_cast<size_t>(static_cast<unsigned char>(record[0]) % 79));
  size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}
