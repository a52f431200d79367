// A diagram that was built is never lost: a termination signal or a run-time error report
// writes an unsaved diagram to ZENKSAVE.ZKM first, then the program ends as it would have.
#include <gtest/gtest.h>
#include <filesystem>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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
