// A diagram that was built is never lost: a termination signal or a run-time error report
// writes an unsaved diagram to ZENKSAVE.ZKM first, then the program ends as it would have.
#include <gtest/gtest.h>
#include <filesystem>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include "batch_run.h"
#include "model/kind_table.h"
#include "model_writer.h"
#include "scenario.h"

namespace {
void withExample(const std::string& dir) {
  withZenkIns(dir);
  std::filesystem::copy_file(std::string(ZENK_SOURCE_DIR) + "/examples/PILOOP.ZKM",
                             dir + "/PILOOP.ZKM");
}

// Loads the PI loop (6 blocks) and deletes its first block.
const std::string changed = "Space F5 Enter \"piloop\" Enter 7*Down Del \"y\" ";

// Starts the program headless in dir; its pid.
pid_t startProgram(const std::string& dir, const std::string& script) {
  const pid_t pid = fork();
  if (pid == 0) {
    isolateUserFolders(dir);
    if (chdir(dir.c_str()) != 0) _exit(127);
    if (!freopen("stdout.log", "w", stdout) || !freopen("stderr.log", "w", stderr)) _exit(127);
    execl(ZENK_BINARY, ZENK_BINARY, "--headless", "--data", ZENK_TEST_DATA_DIR, "--keys-text",
          script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Waits until the program wrote `file` (it then pauses), sends it `sig` and collects it.
int signalWhenReady(pid_t pid, const std::string& file, int sig) {
  for (int ticks = 0; ticks < 3000 && !std::filesystem::exists(file); ++ticks) usleep(20000);
  kill(pid, sig);
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// The block count of a model file: its first word.
int blockCountOf(const std::string& path) {
  const std::string bytes = readFileText(path);
  if (bytes.size() < 2) return -1;
  return static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8;
}

// The first parameter of block 1 of a model file (after the two counts and six words).
float firstParameterOf(const std::string& path) {
  const std::string bytes = readFileText(path);
  float v = 0;
  if (bytes.size() >= 20) std::memcpy(&v, bytes.data() + 16, 4);
  return v;
}
}  // namespace

TEST(RecoveryFile, EachTerminationSignalKeepsAnUnsavedDiagram) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    const std::string dir = newScenarioDirectory("zenk_recovery");
    withExample(dir);
    const pid_t pid = startProgram(dir, changed + "state:changed.json pause:60000");
    const int status = signalWhenReady(pid, dir + "/changed.json", sig);
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig << ": ends by the signal, as before";
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(blockCountOf(stateFile(dir, "ZENKSAVE.ZKM")), 5) << "signal " << sig;
  }
}

TEST(RecoveryFile, ASavedDiagramWritesNoRecoveryFile) {
  const std::string dir = newScenarioDirectory("zenk_recovery");
  withExample(dir);
  const pid_t pid =
      startProgram(dir, "Space F5 Enter \"piloop\" Enter state:loaded.json pause:60000");
  const int status = signalWhenReady(pid, dir + "/loaded.json", SIGTERM);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_FALSE(std::filesystem::exists(stateFile(dir, "ZENKSAVE.ZKM")));
}

TEST(RecoveryFile, ARunTimeErrorReportKeepsAnUnsavedDiagram) {
  // A heap that holds the changed diagram but not the saved screen of the parameter dialog:
  // at the smallest budget that lets the change be made, F4 and Enter end in the heap overflow
  // report.
  ScenarioRun run;
  for (int kb = 16; kb <= 96; kb += 4) {
    ScenarioOptions options;
    options.heapKb = std::to_string(kb);
    run = runScenario(changed + "state:changed.json F4 Enter", options, withExample);
    if (!std::filesystem::exists(run.dir + "/changed.json")) continue;  // no room to start
    if (readState(run, "changed.json")["blocks"].size() == 5u) break;   // else no room to load
  }
  ASSERT_EQ(run.exitCode, 203) << run.stderrText;
  EXPECT_NE(run.stderrText.find("Runtime error 203"), std::string::npos);
  EXPECT_EQ(blockCountOf(stateFile(run.dir, "ZENKSAVE.ZKM")), 5);
}

// SIGTERM while the random search runs: the rescue holds the best values found, as ESC would
// have left them, not the trial values of the moment. A batch run of the rescued model gives
// the best criterion of the search.
TEST(RecoveryFile, ASignalDuringASearchKeepsTheBestValues) {
  using namespace BlockKind;
  const std::string dir = newScenarioDirectory("zenk_recovery");
  withZenkIns(dir);
  // The sum (block 9) of the mean squares of a - 0.3 and b + 0.2 (a, b: blocks 1 and 5).
  writeDiagramFile(dir + "/TWO.ZKM",
                   {{Constant, 0, 0, 20, 20, {1}}, {Constant, 0, 0, 100, 20, {0.3f}},
                    {Difference, 1, 2, 180, 20, {}}, {MeanSquare, 3, 0, 260, 20, {0}},
                    {Constant, 0, 0, 20, 80, {1}}, {Constant, 0, 0, 100, 80, {-0.2f}},
                    {Difference, 5, 6, 180, 80, {}}, {MeanSquare, 7, 0, 260, 80, {0}},
                    {Sum, 4, 8, 360, 50, {}}},
                   {{500, 100, 520, 100, 1, 1}});
  const std::string bounds = "Enter \"-1\" Right \"2\" Enter ";
  const std::string search = "Space F5 Enter \"two\" Enter F8 F2 Down Down Enter F5 5*Right Enter F6 " +
                             bounds + "4*Right " + bounds + "Esc F3 3000*Space ";
  const pid_t pid = startProgram(dir, search + "state:searching.json pause:60000");
  const int status = signalWhenReady(pid, dir + "/searching.json", SIGTERM);
  ASSERT_TRUE(WIFSIGNALED(status));
  ScenarioRun run;
  run.dir = dir;
  const nlohmann::json s = readState(run, "searching.json");
  const float trial = s["blocks"][0]["params"][0].get<float>();
  const float best = s["optimization"]["bestCriterion"].get<float>();
  ASSERT_GT(s["optimization"]["runCount"].get<int>(), 100);
  const std::string rescue = stateFile(dir, "ZENKSAVE.ZKM");
  ASSERT_EQ(blockCountOf(rescue), 9);
  const CsvTable rescued = parseCsv(runSimulate({rescue}).stdoutText);
  ASSERT_FALSE(rescued.rows.empty());
  EXPECT_NEAR(rescued.rows.back()[9], best, 1e-6 * best);
  EXPECT_NE(firstParameterOf(rescue), trial);
}
