// Damaged data files: each kind of damage on each of the five files ends the start with the
// start failure code and a message that names the file, with no run-time error and nothing
// drawn from a broken file.
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include "model/kind_table.h"
#include "scenario.h"

namespace fs = std::filesystem;

namespace {
using Bytes = std::string;
using Damage = std::function<Bytes(Bytes)>;

const char* const dataFiles[] = {"litt.chr", "3.fnt", "zenk.hlp", "zenk-s.blc", "zenk.pic"};

// A copy of the built data folder with `file` replaced by `bytes`.
std::string damagedData(const std::string& file, const Bytes& bytes) {
  static int count = 0;
  fs::path dir = fs::temp_directory_path() / ("zenk_damaged_" + std::to_string(::getpid()) + "_" +
                                              std::to_string(++count));
  fs::create_directories(dir);
  for (const char* f : dataFiles) fs::copy_file(fs::path(ZENK_TEST_DATA_DIR) / f, dir / f);
  std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << bytes;
  return dir.string();
}

Bytes builtFile(const std::string& file) {
  std::ifstream in(fs::path(ZENK_TEST_DATA_DIR) / file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the library's record of the constant begins.
constexpr size_t constantRecord = 1148 * (BlockKind::Constant - 1);

Bytes setByte(Bytes b, size_t at, int value) {
  b[at] = static_cast<char>(value);
  return b;
}

// A count or index of each file that the program uses, set beyond what the file holds.
Bytes wrongCount(const std::string& file, const Bytes& b) {
  if (file == "litt.chr") return setByte(b, 5, 255);                 // the last code: past the table
  if (file == "3.fnt") return setByte(b, 14 * 65 + 2, 10);           // glyph 65: 11 rows high
  if (file == "zenk.hlp") return setByte(b, 79 * 20, 79);            // record 21: 79 characters
  if (file == "zenk-s.blc") return setByte(b, constantRecord, 8);     // Constant: 8 parameters
  return setByte(b, 8448, static_cast<uint8_t>(b[8448]) + 1);        // kind 1's picture length
}

// A count that fits the layout but not what the program reads of it.
Bytes wrongButPlausible(const std::string& file, const Bytes& b) {
  if (file == "litt.chr") return setByte(b, 3, '2');                 // another format's magic
  if (file == "3.fnt") return setByte(b, 14 * 200, 15);              // glyph 200: 16 pixels wide
  if (file == "zenk.hlp") return setByte(b, 79 * 894, 78);           // the file menu's first line: too wide
  if (file == "zenk-s.blc") return setByte(b, constantRecord, 2);     // Constant: 2 parameters
  return setByte(b, 8448 + 128 + 1, 40);                             // kind 1: 41 rows high
}

struct DamageKind {
  const char* name;
  std::function<Bytes(const std::string& file, const Bytes&)> damage;
};

const DamageKind damages[] = {
    {"empty", [](const std::string&, const Bytes&) { return Bytes(); }},
    {"truncated to half", [](const std::string&, const Bytes& b) { return b.substr(0, b.size() / 2); }},
    {"one byte short", [](const std::string&, const Bytes& b) { return b.substr(0, b.size() - 1); }},
    {"same size of 0xFF", [](const std::string&, const Bytes& b) { return Bytes(b.size(), '\xFF'); }},
    {"random bytes", [](const std::string&, const Bytes& b) {
       std::mt19937 random(19);
       Bytes r(b.size(), 0);
       for (char& c : r) c = static_cast<char>(random() & 0xFF);
       return r;
     }},
    {"a count past the file", wrongCount},
    {"a count the program does not read", wrongButPlausible},
};
}  // namespace

TEST(DataDamage, EachDamageOfEachFileEndsTheStartNamingTheFile) {
  for (const char* file : dataFiles) {
    const Bytes built = builtFile(file);
    ASSERT_FALSE(built.empty()) << file;
    for (const DamageKind& d : damages) {
      SCOPED_TRACE(std::string(file) + ", " + d.name);
      ScenarioOptions options;
      options.dataDir = damagedData(file, d.damage(file, built));
      ScenarioRun run = runScenario("Enter F5 Esc F2 Esc F1 Esc", options, withZenkIns);
      EXPECT_EQ(run.exitCode, 4) << run.stderrText;
      EXPECT_NE(run.stderrText.find(std::string("data file ") + options.dataDir + "/" + file + " is damaged: "),
                std::string::npos) << run.stderrText;
      EXPECT_EQ(run.stderrText.find("Runtime error"), std::string::npos) << run.stderrText;
      fs::remove_all(options.dataDir);
    }
  }
}

// The batch command blames the block library, not the model, when the library is damaged, and
// ends as the program's start would.
TEST(DataDamage, ABatchRunOnADamagedLibraryBlamesTheLibrary) {
  ScenarioOptions options;
  const std::string dir = damagedData("zenk-s.blc", wrongButPlausible("zenk-s.blc", builtFile("zenk-s.blc")));
  const std::string model = std::string(ZENK_SOURCE_DIR) + "/examples/LAG.ZKM";
  const std::string work = newScenarioDirectory("zenk_damaged_batch");
  const int code = runProcess({ZENK_BINARY, "--data", dir, "simulate", model}, work, 60);
  const std::string err = readFileText(work + "/stderr.log");
  EXPECT_EQ(code, 4);
  EXPECT_NE(err.find("data file " + dir + "/zenk-s.blc is damaged: the record of kind 13 has 2 parameters"),
            std::string::npos) << err;
  fs::remove_all(dir);
}
