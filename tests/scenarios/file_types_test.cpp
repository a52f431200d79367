// Files that are not what their place expects, on every way in: a FIFO without a writer (an
// open that waited for one would hang the program), a sparse file far larger than any file of
// its kind (reading it whole would end the program for want of memory), a folder, a file that
// is no model. Each is refused at once with its message; nothing hangs and nothing aborts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include "batch_run.h"
#include "scenario.h"

namespace fs = std::filesystem;

namespace {
const char* const dataFiles[] = {"litt.chr", "3.fnt", "zenk.hlp", "zenk-s.blc", "zenk.pic"};
constexpr uintmax_t hugeBytes = uintmax_t{64} << 30;

void makeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }

void makeHuge(const std::string& path) {
  std::ofstream(path).close();
  fs::resize_file(path, hugeBytes);  // sparse: no disk space is taken
}

// FIFO.ZKM, HUGE.ZKM (64 GB), NOTES.ZKM (a key script), FOLDER, and zenk.ins.
void withOddFiles(const std::string& dir) {
  withZenkIns(dir);
  makeFifo(dir + "/FIFO.ZKM");
  makeHuge(dir + "/HUGE.ZKM");
  std::ofstream(dir + "/NOTES.ZKM") << "# not a model\nF2 Enter\n";
  fs::create_directory(dir + "/FOLDER");
}

// A model of 256 constants and one line: a model, but with too many blocks.
void withTooManyBlocks(const std::string& dir) {
  std::vector<TestBlock> blocks(256, TestBlock{BlockKind::Constant, 0, 0, {1}});
  writeTestModel(dir + "/MANY.ZKM", blocks);
}

// A copy of the built data folder with `file` made by `make`.
std::string dataWith(const std::string& file, void (*make)(const std::string&)) {
  static int count = 0;
  const fs::path dir = fs::temp_directory_path() /
                       ("zenk_odd_data_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
  fs::create_directories(dir);
  for (const char* f : dataFiles)
    if (f != file) fs::copy_file(fs::path(ZENK_TEST_DATA_DIR) / f, dir / f);
  make((dir / file).string());
  return dir.string();
}

// The width of the box whose top edge crosses row 104 at the screen's middle.
int boxWidth(const RgbImage& shot) {
  int left = 320, right = 320;
  while (left > 0 && lit(shot, left - 1, 104)) --left;
  while (right < 639 && lit(shot, right + 1, 104)) ++right;
  return right - left;
}

// A name box's width: its record, the name, a quote and a point, 8 pixels a character, and 8
// pixels of margin on each side.
int nameBoxWidth(int record, const std::string& name) {
  return 8 * static_cast<int>(messageRecord(record).size() + name.size() + 2) + 16;
}
}  // namespace

TEST(FileTypes, SimulateRefusesEachModelAtOnceNamingIt) {
  struct Case { std::string model, message; } cases[] = {
      {"FIFO.ZKM", "FIFO.ZKM: cannot open FIFO.ZKM"},
      {"FOLDER", "FOLDER: cannot open FOLDER"},
      {"HUGE.ZKM", "HUGE.ZKM: not a ZENK model file"},
      {"NOTES.ZKM", "NOTES.ZKM: not a ZENK model file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    BatchRun run = runSimulate({c.model}, "", withOddFiles);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.stderrText, "zenk simulate: " + c.message + "\n");
    EXPECT_EQ(run.stdoutText, "");
  }
  BatchRun many = runSimulate({"MANY.ZKM"}, "", withTooManyBlocks);
  EXPECT_EQ(many.exitCode, 1);
  EXPECT_EQ(many.stderrText, "zenk simulate: MANY.ZKM: more than 255 blocks\n");
  // The standard input may be a FIFO or never end: it is read up to the largest model.
  const std::string dir = newScenarioDirectory("zenk_odd_stdin");
  const int code = runProcess({"/bin/sh", "-c", std::string(ZENK_BINARY) + " --data " + ZENK_TEST_DATA_DIR +
                                                    " simulate - < /dev/zero"}, dir, 120);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(readFileText(dir + "/stderr.log"), "zenk simulate: the standard input: not a ZENK model file\n");
}

// F5's load and the model named on the command line: the box that says why, then the
// program goes on with the diagram empty.
TEST(FileTypes, TheProgramRefusesEachModelWithItsBox) {
  ScenarioRun run = runScenario("Space F5 Enter \"fifo\" Enter shot:fifo.png Space F5 Enter \"huge\" Enter "
                                "shot:huge.png Space F5 Enter \"notes\" Enter shot:notes.png Space",
                                {}, withOddFiles);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  EXPECT_EQ(boxWidth(shotOf(run, "fifo.png")), nameBoxWidth(47, "FIFO.ZKM"));
  EXPECT_EQ(boxWidth(shotOf(run, "huge.png")), nameBoxWidth(48, "HUGE.ZKM"));
  EXPECT_EQ(boxWidth(shotOf(run, "notes.png")), nameBoxWidth(48, "NOTES.ZKM"));
  EXPECT_EQ(run.state["blocks"].size(), 0u);
  for (const char* model : {"FIFO.ZKM", "HUGE.ZKM"}) {
    ScenarioOptions options;
    options.extraArgs = {model};
    ScenarioRun start = runScenario("Space Space", options, withOddFiles);
    EXPECT_EQ(start.exitCode, 3) << model;
    const std::string why = model == std::string("FIFO.ZKM") ? "cannot open FIFO.ZKM" : "not a ZENK model file";
    EXPECT_NE(start.stderrText.find("zenk: " + why), std::string::npos) << start.stderrText;
  }
}

// A key script that is a FIFO, a folder or missing cannot be opened; one larger than 16 MB is
// refused by its size; the run never starts.
TEST(FileTypes, KeyScriptsMustBeRegularFilesOfAtMost16MB) {
  struct Case { const char* script; std::string message; } cases[] = {
      {"FIFO.ZKM", "zenk: cannot open the key script FIFO.ZKM: not a regular file\n"},
      {"FOLDER", "zenk: cannot open the key script FOLDER: Is a directory\n"},
      {"NOSUCH", "zenk: cannot open the key script NOSUCH: No such file or directory\n"},
      {"HUGE.ZKM", "zenk: the key script HUGE.ZKM holds " + std::to_string(hugeBytes) +
                       " bytes, more than the 16 MB a script may hold\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string dir = newScenarioDirectory("zenk_odd_keys");
    withOddFiles(dir);
    const int code = runProcess({ZENK_BINARY, "--data", ZENK_TEST_DATA_DIR, "--headless", "--keys", c.script}, dir, 60);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(readFileText(dir + "/stderr.log"), c.message);
  }
}

// Each data file as a FIFO and as a sparse 64 GB file: the start fails at once naming the file
// (exit 4), and so does a batch run for the two files it reads.
TEST(FileTypes, ADataFileThatIsAFifoOrHugeEndsTheStart) {
  for (const char* file : dataFiles) {
    for (auto make : {makeFifo, makeHuge}) {
      const bool fifo = make == makeFifo;
      SCOPED_TRACE(std::string(file) + (fifo ? " FIFO" : " huge"));
      ScenarioOptions options;
      options.dataDir = dataWith(file, make);
      ScenarioRun run = runScenario("Enter F5 Esc", options, withZenkIns);
      EXPECT_EQ(run.exitCode, 4) << run.stderrText;
      EXPECT_NE(run.stderrText.find(options.dataDir + "/" + file), std::string::npos) << run.stderrText;
      EXPECT_EQ(run.stderrText.find("Runtime error"), std::string::npos) << run.stderrText;
      if (file == std::string("zenk.hlp") || file == std::string("zenk-s.blc")) {
        const std::string work = newScenarioDirectory("zenk_odd_batch");
        const std::string lag = std::string(ZENK_SOURCE_DIR) + "/examples/LAG.ZKM";
        EXPECT_EQ(runProcess({ZENK_BINARY, "--data", options.dataDir, "simulate", lag}, work, 60), 4);
        EXPECT_NE(readFileText(work + "/stderr.log").find(file), std::string::npos);
      }
      fs::remove_all(options.dataDir);
    }
  }
}
