// Running the real program headless in a fresh process and a fresh working directory.
#pragma once
#include <nlohmann/json.hpp>
#include "model/kind_table.h"
#include <string>
#include "platform/render.h"

struct ScenarioRun {
  int exitCode = -1;      // -1: killed by a signal or not started
  std::string dir;        // the working directory (kept until the next run of the fixture)
  std::string stdoutText, stderrText;
  nlohmann::json state;   // --end-state
  std::string text;       // --end-text
  RgbImage shot;          // --end-shot
};

struct ScenarioOptions {
  std::string dataDir = ZENK_TEST_DATA_DIR;
  std::string heapKb;                  // empty: the default
  std::vector<std::string> extraArgs;  // more command-line arguments
  std::vector<std::string> env;        // "NAME=VALUE" sets a variable, "NAME" removes it
  int timeoutSeconds = 120;
};

// Runs `zenk --headless --keys-text SCRIPT` in a new temporary directory into which `setUp`
// may first put files; collects the end files.
ScenarioRun runScenario(const std::string& script, const ScenarioOptions& options = {},
                        void (*setUp)(const std::string& dir) = nullptr);

// A set-up that writes zenk.ins, so that the run starts without the first run's question.
void withZenkIns(const std::string& dir);

// The PNG that a shot: token of the run wrote into its directory (a failed expectation when
// it is missing).
RgbImage shotOf(const ScenarioRun& run, const std::string& name);
// Whether pixel (x, y) of a shot is lit (its red part is not 0), and how many pixels of the
// rectangle (x1, y1)-(x2, y2), bounds included, are lit.
bool lit(const RgbImage& image, int x, int y);
int litIn(const RgbImage& image, int x1, int y1, int x2, int y2);

// A file of the scenario's working directory as text ("" when missing).
std::string readFileText(const std::string& path);

// A state dump the run wrote into its working directory (shot:/state: file names).
nlohmann::json readState(const ScenarioRun& run, const std::string& file);

// A new empty temporary directory named after `prefix`.
std::string newScenarioDirectory(const std::string& prefix);
// Runs argv in dir with stdout and stderr to stdout.log and stderr.log there; the exit code,
// -1 on a signal or when it runs longer than `timeoutSeconds`. The user folders are those of
// isolateUserFolders, `env` applied after them.
int runProcess(const std::vector<std::string>& args, const std::string& dir, int timeoutSeconds,
               const std::vector<std::string>& env = {});
// In a child process before it starts the program: HOME is dir/home and TMPDIR dir/tmp (both
// made), the XDG settings removed, then `env` ("NAME=VALUE" sets, "NAME" removes).
void isolateUserFolders(const std::string& dir, const std::vector<std::string>& env = {});
// A file of the default state and configuration folders of a run in `dir`.
std::string stateFile(const std::string& dir, const std::string& name);
std::string configFile(const std::string& dir, const std::string& name);

// Puts zenk.ins (no display conversion) and the PI loop example into a working directory.
void withPiLoopExample(const std::string& dir);
// `length` tokens drawn with a fixed seed from `tokens`, each followed by a blank; about one
// in `escapeOdds` is `escape` instead.
std::string randomTokens(unsigned seed, int length, const std::vector<std::string>& tokens,
                         int escapeOdds, const std::string& escape);
// One run of a monkey test: `script` (drawn with `seed`) in a fresh directory must end by
// itself (exit 0, when `mayQuit`) or by running out of keys (3), never by a crash, a signal
// or a hang (four minutes at most).
ScenarioRun expectMonkeyRun(unsigned seed, const std::string& script,
                            void (*setUp)(const std::string& dir), bool mayQuit = true);
