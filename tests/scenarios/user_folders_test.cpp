// Where the user's files go: the settings and the rescue file in the XDG folders, a working
// folder that cannot be written, model files by path, and a start without a display.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "scenario.h"

namespace fs = std::filesystem;

namespace {
const std::string piLoop = std::string(ZENK_SOURCE_DIR) + "/examples/PILOOP.ZKM";

int blockCountOf(const std::string& path) {
  const std::string bytes = readFileText(path);
  return bytes.size() < 2 ? -1 : static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8;
}

// The cursor onto the PI loop's first block, which Del and "y" delete.
const std::string deleteFirstBlock = "7*Down Del \"y\" ";

// Makes a folder that the program may write, whoever runs the tests.
void writableFolder(const std::string& dir, uid_t owner) {
  fs::create_directories(dir);
  if (chown(dir.c_str(), owner, owner) != 0) ADD_FAILURE() << "chown " << dir;
}

// Waits until `file` exists (the program then pauses), sends SIGTERM and collects the program.
int terminateWhenReady(pid_t pid, const std::string& file) {
  for (int ticks = 0; ticks < 3000 && !fs::exists(file); ++ticks) usleep(20000);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// Starts the program headless on PILOOP.ZKM in dir/work, a folder it may not write (as root
// it runs as nobody, whom chmod binds), holding a zenk.ins of the old way. The logs go to dir,
// and dir/out takes the script's shots and states.
pid_t startInReadOnlyFolder(const std::string& dir, const std::string& script) {
  const std::string work = dir + "/work";
  const uid_t user = getuid() == 0 ? 65534 : getuid();
  fs::create_directories(work);
  fs::copy_file(piLoop, work + "/PILOOP.ZKM");
  std::ofstream(work + "/zenk.ins", std::ios::binary) << '\0';
  for (const char* sub : {"/home", "/tmp", "/out"}) writableFolder(dir + sub, user);
  chmod(work.c_str(), 0555);
  const pid_t pid = fork();
  if (pid == 0) {
    isolateUserFolders(dir);
    if (!freopen((dir + "/stdout.log").c_str(), "w", stdout) ||
        !freopen((dir + "/stderr.log").c_str(), "w", stderr))
      _exit(127);
    if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0)) _exit(126);
    if (chdir(work.c_str()) != 0) _exit(127);
    execl(ZENK_BINARY, ZENK_BINARY, "--headless", "--data", ZENK_TEST_DATA_DIR, "--keys-text",
          script.c_str(), "PILOOP.ZKM", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}
}  // namespace

// In a folder it may not write, the program goes on after every failed write (the settings,
// F5's save with its box) and a termination signal keeps the changed diagram in the state
// folder, whose path stderr names.
TEST(UserFolders, AReadOnlyWorkingFolderLosesNothing) {
  const std::string dir = newScenarioDirectory("zenk_readonly"), work = dir + "/work";
  const std::string script = "Space " + deleteFirstBlock + "F5 Enter \"piloop\" Enter shot:" + dir +
                             "/out/box.png Space state:" + dir + "/out/refused.json pause:60000";
  const int status = terminateWhenReady(startInReadOnlyFolder(dir, script), dir + "/out/refused.json");
  const std::string err = readFileText(dir + "/stderr.log");
  ASSERT_TRUE(WIFSIGNALED(status)) << "still running until the signal: " << err;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(err.find("Runtime error"), std::string::npos) << err;
  EXPECT_NE(err.find("cannot keep the settings in ./zenk.ins"), std::string::npos) << err;
  ScenarioRun out;
  out.dir = dir + "/out";
  const nlohmann::json refused = readState(out, "refused.json");
  EXPECT_EQ(refused["blocks"].size(), 5u);
  EXPECT_EQ(refused["modelSaved"], 0);  // the save was refused ...
  EXPECT_GT(litIn(shotOf(out, "box.png"), 160, 104, 480, 128), 200)
      << "... with its box";
  EXPECT_EQ(blockCountOf(work + "/PILOOP.ZKM"), 6);
  const std::string rescue = stateFile(dir, "ZENKSAVE.ZKM");
  EXPECT_EQ(blockCountOf(rescue), 5);
  EXPECT_NE(err.find("kept in " + rescue), std::string::npos) << err;
  chmod(work.c_str(), 0755);
}

// The default printout of a folder that cannot be written goes to the state folder, and
// stderr says where.
TEST(UserFolders, APrintoutOfAReadOnlyFolderGoesToTheStateFolder) {
  const std::string dir = newScenarioDirectory("zenk_readonly_print");
  const std::string script = "Space F7 F3 state:" + dir + "/out/ran.json F7 Down Down Enter Right Right " +
                             "Enter Space Space state:" + dir + "/out/printed.json Esc Esc Enter";
  const pid_t pid = startInReadOnlyFolder(dir, script);
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string err = readFileText(dir + "/stderr.log");
  ASSERT_TRUE(WIFEXITED(status)) << err;
  EXPECT_EQ(WEXITSTATUS(status), 0) << err;
  const std::string printout = stateFile(dir, "LPT1.TXT");
  EXPECT_NE(readFileText(printout).find('\f'), std::string::npos) << "a page was printed";
  EXPECT_NE(err.find("printing to " + printout), std::string::npos) << err;
  ScenarioRun out;
  out.dir = dir + "/out";
  EXPECT_EQ(readState(out, "printed.json")["printer"]["path"], printout);
  chmod((dir + "/work").c_str(), 0755);
}

// The settings and the rescue file go where XDG_CONFIG_HOME and XDG_STATE_HOME say, by
// default ~/.config/zenk and ~/.local/state/zenk; a relative setting counts as unset.
TEST(UserFolders, XdgFoldersAndTheirDefaults) {
  struct Case {
    std::vector<std::string> env;
    std::string config, state;  // under the run's folder
  };
  const Case cases[] = {
      {{}, "home/.config/zenk", "home/.local/state/zenk"},
      {{"XDG_CONFIG_HOME=@/cfg", "XDG_STATE_HOME=@/st"}, "cfg/zenk", "st/zenk"},
      {{"XDG_CONFIG_HOME=rel", "XDG_STATE_HOME=rel"}, "home/.config/zenk", "home/.local/state/zenk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    const std::string dir = newScenarioDirectory("zenk_xdg");
    ScenarioOptions options;
    for (std::string e : c.env) {
      const size_t at = e.find('@');
      if (at != std::string::npos) e.replace(at, 1, dir);
      options.env.push_back(e);
    }
    const std::string script = "F10 Space " + deleteFirstBlock + "state:" + dir + "/changed.json pause:60000";
    const pid_t pid = fork();
    if (pid == 0) {
      isolateUserFolders(dir, options.env);
      if (chdir(dir.c_str()) != 0 || !freopen("stderr.log", "w", stderr)) _exit(127);
      execl(ZENK_BINARY, ZENK_BINARY, "--headless", "--data", ZENK_TEST_DATA_DIR, "--keys-text",
            script.c_str(), piLoop.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    terminateWhenReady(pid, dir + "/changed.json");
    EXPECT_EQ(readFileText(dir + "/" + c.config + "/zenk.ins"), std::string(1, '\0'));
    EXPECT_EQ(blockCountOf(dir + "/" + c.state + "/ZENKSAVE.ZKM"), 5);
    EXPECT_FALSE(fs::exists(dir + "/zenk.ins"));
    EXPECT_FALSE(fs::exists(dir + "/ZENKSAVE.ZKM"));
  }
}

// `zenk MODEL.ZKM` (any path) starts with the model drawn, and Enter alone in F5's save
// field writes it back there, the old file becoming the backup beside it.
TEST(UserFolders, AModelNamedOnTheCommandLineIsLoadedAndSavedBack) {
  ScenarioOptions options;
  options.extraArgs = {"models/PILOOP.ZKM"};
  ScenarioRun run = runScenario("Space state:loaded.json " + deleteFirstBlock + "F5 Enter Enter state:saved.json Esc", options,
                                [](const std::string& dir) {
                                  withZenkIns(dir);
                                  fs::create_directories(dir + "/models");
                                  fs::copy_file(piLoop, dir + "/models/PILOOP.ZKM");
                                });
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  nlohmann::json loaded = readState(run, "loaded.json");
  EXPECT_EQ(loaded["blocks"].size(), 6u);
  EXPECT_EQ(loaded["segments"].size(), 15u);
  EXPECT_EQ(readState(run, "saved.json")["modelSaved"], 1);
  EXPECT_EQ(blockCountOf(run.dir + "/models/PILOOP.ZKM"), 5);
  EXPECT_EQ(blockCountOf(run.dir + "/models/PILOOP.BAK"), 6);
  // The loaded diagram is drawn: the diagram area holds the blocks' pictures.
  EXPECT_GT(litIn(shotOf(run, "end.png"), 0, 20, 639, 150), 500);
  // A file that cannot be loaded: its box, and the program goes on with an empty diagram.
  options.extraArgs = {"missing/NOSUCH.ZKM"};
  run = runScenario("Space Space state:empty.json Esc", options, withZenkIns);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(readState(run, "empty.json")["blocks"].size(), 0u);
  EXPECT_NE(run.stderrText.find("NOSUCH.ZKM"), std::string::npos);
}

// In F5's field the folders keep their case and only the file's own name is matched ignoring
// case; ~/ is the home folder; a backup keeps the stem's case as found.
TEST(UserFolders, F5NamesWithFoldersAndTheHome) {
  ScenarioRun run = runScenario(
      "Space F5 Enter \"sub/Dir/piloop\" Enter state:loaded.json " + deleteFirstBlock +
          "F5 Enter \"~/mylag\" Enter F5 Enter \"sub/Dir/piloop\" Enter state:saved.json Esc",
      {}, [](const std::string& dir) {
        withZenkIns(dir);
        fs::create_directories(dir + "/sub/Dir");
        fs::copy_file(piLoop, dir + "/sub/Dir/piloop.zkm");
        fs::create_directories(dir + "/home");
        fs::copy_file(piLoop, dir + "/home/mylag.zkm");
      });
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(readState(run, "loaded.json")["blocks"].size(), 6u);
  EXPECT_EQ(readState(run, "saved.json")["modelSaved"], 1);
  EXPECT_EQ(blockCountOf(run.dir + "/sub/Dir/piloop.zkm"), 5);
  EXPECT_EQ(blockCountOf(run.dir + "/sub/Dir/piloop.BAK"), 6);
  EXPECT_EQ(blockCountOf(run.dir + "/home/mylag.zkm"), 5);
  EXPECT_EQ(blockCountOf(run.dir + "/home/mylag.BAK"), 6);
  EXPECT_FALSE(fs::exists(run.dir + "/SUB"));
  EXPECT_FALSE(fs::exists(run.dir + "/home/MYLAG.BAK"));
}

// Without a display the window is not opened on SDL's hidden drivers: exit 1 at once.
TEST(UserFolders, NoDisplayEndsAtOnce) {
  const std::string dir = newScenarioDirectory("zenk_nodisplay");
  const int code = runProcess({ZENK_BINARY, "--data", ZENK_TEST_DATA_DIR}, dir, 1,
                              {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(code, 1);
  const std::string err = readFileText(dir + "/stderr.log");
  EXPECT_TRUE(err.find("no display") != std::string::npos ||
              err.find("window module") != std::string::npos) << err;
}
