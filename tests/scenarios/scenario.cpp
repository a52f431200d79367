/*
 * Launches the program under test as a child process and gathers what it leaves behind for
 * assertions. Each scenario gets its own directory, which an optional set-up fills before the
 * child starts; the child then redirects its user folders and logs into it. The parent polls for
 * the exit, and only afterwards reads the logs and end files. Apart from the directory counter
 * nothing is shared between runs, so each result depends on its directory, script and options.
 */
#include "scenario.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <random>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/png_file.h"

namespace fs = std::filesystem;

void withZenkIns(const std::string& dir) {
  std::ofstream(dir + "/zenk.ins", std::ios::binary) << '\0';
}

std::string readFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

nlohmann::json readState(const ScenarioRun& run, const std::string& file) {
  // Unlike the end state in runScenario, this parse throws when the file is missing or empty, so a
  // dump that was never written ends the test with an exception.
  return nlohmann::json::parse(readFileText(run.dir + "/" + file));
}

std::string newScenarioDirectory(const std::string& prefix) {
  static int count = 0;
  fs::path dir = fs::temp_directory_path() /
                 (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
  // The process id and counter separate names only among live processes; a later process may reuse
  // an id, so leftovers under the same name go first.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

void isolateUserFolders(const std::string& dir, const std::vector<std::string>& env) {
  fs::create_directories(dir + "/home");
  fs::create_directories(dir + "/tmp");
  setenv("HOME", (dir + "/home").c_str(), 1);
  setenv("TMPDIR", (dir + "/tmp").c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_STATE_HOME");
  // Applied last, so an entry can override even HOME. The first '=' splits: "A=b=c" sets A to
  // "b=c", and "A=" sets it empty rather than removing it.
  for (const std::string& e : env) {
    const size_t eq = e.find('=');
    if (eq == std::string::npos) unsetenv(e.c_str());
    else setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
  }
}

std::string stateFile(const std::string& dir, const std::string& name) {
  return dir + "/home/.local/state/zenk/" + name;
}

std::string configFile(const std::string& dir, const std::string& name) {
  return dir + "/home/.config/zenk/" + name;
}

int runProcess(const std::vector<std::string>& args, const std::string& dir, int timeout,
               const std::vector<std::string>& env) {
  pid_t pid = fork();
  if (pid == 0) {
    isolateUserFolders(dir, env);
    if (chdir(dir.c_str()) != 0) _exit(127);
    // These names are relative, so the chdir must come first for the logs to land in dir.
    if (!freopen("stdout.log", "w", stdout) || !freopen("stderr.log", "w", stderr)) _exit(127);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv failed. _exit skips the parent's exit handlers and the buffered output
    // that fork copied.
    _exit(127);
  }
  // Fifty polls of 20 ms make about a second: a timeout of 120 gives 6000 polls.
  for (int ticks = 0; ticks < timeout * 50; ++ticks) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    usleep(20000);
  }
  kill(pid, SIGKILL);
  // Collects the killed child so that it doesn't remain a zombie.
  waitpid(pid, nullptr, 0);
  return -1;
}

ScenarioRun runScenario(const std::string& script, const ScenarioOptions& options,
                        void (*setUp)(const std::string& dir)) {
  ScenarioRun run;
  run.dir = newScenarioDirectory("zenk_scenario");
  if (setUp) setUp(run.dir);
  std::vector<std::string> args = {ZENK_BINARY, "--headless", "--keys-text", script,
                                   "--data", options.dataDir, "--end-state", "end.json",
                                   "--end-text", "end.txt", "--end-shot", "end.png"};
  if (!options.heapKb.empty()) args.insert(args.end(), {"--heap", options.heapKb});
  args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
  run.exitCode = runProcess(args, run.dir, options.timeoutSeconds, options.env);
  run.stdoutText = readFileText(run.dir + "/stdout.log");
  run.stderrText = readFileText(run.dir + "/stderr.log");
  run.text = readFileText(run.dir + "/end.txt");
  std::string state = readFileText(run.dir + "/end.json");
  // With exceptions off, malformed JSON yields a discarded value; a missing or empty file leaves
  // the state null.
  if (!state.empty()) run.state = nlohmann::json::parse(state, nullptr, false);
  readPng(run.dir + "/end.png", run.shot);
  return run;
}

void withPiLoopExample(const std::string& dir) {
  std::ofstream(dir + "/zenk.ins", std::ios::binary) << '\0';
  fs::copy_file(std::string(ZENK_SOURCE_DIR) + "/examples/PILOOP.ZKM", dir + "/PILOOP.ZKM");
}

std::string randomTokens(unsigned seed, int length, const std::vector<std::string>& tokens,
                         int escapeOdds, const std::string& escape) {
  std::mt19937 gen(seed);
  // `tokens` must not be empty, since size() - 1 would wrap around, and escapeOdds must be at
  // least 1. With 20, odds gives 0..19 and only 0 selects the escape.
  std::uniform_int_distribution<size_t> pick(0, tokens.size() - 1);
  std::uniform_int_distribution<int> odds(0, escapeOdds - 1);
  std::string script;
  for (int i = 0; i < length; ++i) script += (odds(gen) == 0 ? escape : tokens[pick(gen)]) + ' ';
  return script;
}

ScenarioRun expectMonkeyRun(unsigned seed, const std::string& script,
                            void (*setUp)(const std::string& dir), bool mayQuit) {
  ScenarioOptions options;
  options.timeoutSeconds = 240;
  ScenarioRun run = runScenario(script, options, setUp);
  // Not fatal, so the caller still receives the run; the seed in the message lets a failing script
  // be drawn again.
  EXPECT_TRUE(run.exitCode == 3 || (mayQuit && run.exitCode == 0))
      << "seed " << seed << " exit " << run.exitCode << "\n" << run.stderrText;
  return run;
}

RgbImage shotOf(const ScenarioRun& run, const std::string& name) {
  RgbImage image;
  EXPECT_TRUE(readPng(run.dir + "/" + name, image)) << name;
  return image;
}

bool lit(const RgbImage& image, int x, int y) {
  // Rows are stored top to bottom with three bytes a pixel: at width 640, (10, 2) reads byte (2 *
  // 640 + 10) * 3 = 3870. Coordinates aren't checked against the image.
  return image.rgb[(static_cast<size_t>(y) * image.width + x) * 3] != 0;
}

int litIn(const RgbImage& image, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += lit(image, x, y);
  return n;
}
