#include <gtest/gtest.h>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include "batch_run.h"
#include "scenario.h"

namespace {
// An absolute path, since the child process starts in its own temporary directory, where a
// relative path to the examples would not resolve.
const std::string examples = std::string(ZENK_SOURCE_DIR) + "/examples/";

// The CSV's numbers are the shortest texts of singles: each is read back to its single first.
double worstError(const CsvTable& t, int column, const std::function<double(double)>& exact) {
  // A table without rows gives 0, which would pass any limit, so the callers assert the row count
  // first. The column must be a valid index.
  double worst = 0;
  for (const std::vector<double>& row : t.rows) {
    // The exact curve is taken at the single's time: "0.1" stands for 0.10000000149, not for the
    // double nearest 0.1.
    const double time = static_cast<float>(row[0]), value = static_cast<float>(row[column]);
    worst = std::max(worst, std::fabs(value - exact(time)));
  }
  return worst;
}

TEST(BatchSimulate, ExampleModelsGiveTheirCurves) {
  struct ExampleCase {
    const char* file;
    const char* column;
    std::vector<std::string> options;
    std::function<double(double)> exact;
  };
  // PILOOP shares LAG's curve because its parts cancel: with gain 2, integrator 1/s and lag 1/(2s
  // + 1), the open loop is (2s + 1)/s * 1/(2s + 1) = 1/s, and closing it gives 1/(s + 1). The two
  // OSCILL cases check both states of one oscillation, -sin being the derivative of cos.
  const ExampleCase cases[] = {
      {"LAG.ZKM", "2 FirstOrderLag", {"--tk", "5", "--step", "0.01"}, [](double t) { return 1 - std::exp(-t); }},
      {"OSCILL.ZKM", "2 Integrator", {"--tk", "6.2831853", "--step", "0.02"}, [](double t) { return std::cos(t); }},
      {"OSCILL.ZKM", "1 Integrator", {"--method", "1", "--tol", "1e-4"}, [](double t) { return -std::sin(t); }},
      {"PILOOP.ZKM", "6 FirstOrderLag", {"--method", "2", "--tk", "4"}, [](double t) { return 1 - std::exp(-t); }},
  };
  for (const ExampleCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.column);
    std::vector<std::string> args = {examples + c.file};
    args.insert(args.end(), c.options.begin(), c.options.end());
    BatchRun run = runSimulate(args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    CsvTable t = parseCsv(run.stdoutText);
    // No case passes --points, so this also fixes the number of rows a run gives without it.
    ASSERT_EQ(t.rows.size(), 100u);
    int col = t.column(c.column);
    // column() returns -1 for a missing heading, which worstError would use as an index; the start
    // of the output shows the headings that were there.
    ASSERT_GE(col, 0) << run.stdoutText.substr(0, 200);
    EXPECT_LE(worstError(t, col, c.exact), 1e-4);
  }
}

// The oscillator from 0 to 100 in 500 points against cos of the CSV's own t: the error falls
// with the tolerance (methods 1, 2) and with the step (3, 4) down to the floor that singles
// leave over sixteen periods; every t is the grid time rounded to a single, the last one tK.
TEST(BatchSimulate, TheOscillatorsErrorFallsWithTheToleranceAndTheStep) {
  const double floor = 5e-6;
  struct MethodCase {
    const char* method;
    const char* option;
    std::vector<const char*> values;  // coarse to fine
  } cases[] = {{"1", "--tol", {"1e-2", "1e-4", "1e-6"}},
               {"2", "--tol", {"1e-2", "1e-4", "1e-6"}},
               {"3", "--step", {"0.2", "0.1", "0.05"}},
               {"4", "--step", {"0.1", "0.01", "0.001"}}};
  // 500 points span 499 intervals. The interval is rounded to a single first, but the product with
  // the row number is formed in long double and rounded only once, by the cast in the comparison.
  const long double interval = static_cast<float>(100.0L / 499);
  for (const MethodCase& c : cases) {
    // The amplitude of the oscillation, so even the coarsest setting must err by less than 1
    // unless it is below the floor already.
    double previous = 1;
    for (const char* value : c.values) {
      SCOPED_TRACE(std::string("method ") + c.method + " " + c.option + " " + value);
      BatchRun run = runSimulate({examples + "OSCILL.ZKM", "--tk", "100", "--points", "500", "--method",
                                  c.method, c.option, value});
      ASSERT_EQ(run.exitCode, 0) << run.stderrText;
      CsvTable t = parseCsv(run.stdoutText);
      ASSERT_EQ(t.rows.size(), 500u);
      for (int r = 0; r < 499; ++r) {
        ASSERT_EQ(static_cast<float>(t.rows[r][0]), static_cast<float>(r * interval)) << "row " << r + 1;
      }
      // Checked apart from the loop, because 499 times the rounded interval need not come to
      // exactly 100.
      EXPECT_EQ(t.rows[499][0], 100.0);
      double error = worstError(t, t.column("2 Integrator"), [](double x) { return std::cos(x); });
      // Below the floor rounding decides, and a finer setting may do slightly worse: 4e-6 after
      // 3e-6 passes, 6e-6 after 5.5e-6 does not.
      EXPECT_TRUE(error < previous || error < floor) << error << " after " << previous;
      previous = error;
    }
    // Only the tolerance methods must reach the floor, with the error of their finest value, 1e-6;
    // for the step methods a falling error is enough. The std::string makes this a comparison of
    // texts, not of pointers.
    if (c.option == std::string("--tol")) {
      EXPECT_LE(previous, floor);
    }
  }
}

TEST(BatchSimulate, RelayLoopSettlesIntoALimitCycle) {
  BatchRun run = runSimulate({examples + "RELAY.ZKM", "--tk", "10", "--points", "500"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  CsvTable t = parseCsv(run.stdoutText);
  ASSERT_EQ(t.rows.size(), 500u);
  int relay = t.column("3 HysteresisRelay"), plant = t.column("4 TwoLags");
  ASSERT_GE(relay, 0);
  ASSERT_GE(plant, 0);
  int switches = 0;
  for (size_t r = 0; r < t.rows.size(); ++r) {
    EXPECT_TRUE(t.rows[r][relay] == 1 || t.rows[r][relay] == -1);
    EXPECT_LT(std::fabs(t.rows[r][plant]), 2.0);
    // Counts changes between neighbouring rows, so a relay that switches and returns between two
    // samples is not seen.
    if (r > 0 && t.rows[r][relay] != t.rows[r - 1][relay]) ++switches;
  }
  EXPECT_GT(switches, 10);
}

TEST(BatchSimulate, CsvHeaderRowsAndDigits) {
  BatchRun run = runSimulate({examples + "LAG.ZKM", "--points", "11", "--csv", "out.csv"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.stdoutText, "");
  std::ifstream in(run.dir + "/out.csv");
  std::string header, first, second;
  std::getline(in, header);
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(header, "t,1 Constant,2 FirstOrderLag");
  EXPECT_EQ(first, "0,1,0");
  // Close to 1 - exp(-0.1) = 0.09516258, but compared as text: a change in the integration that
  // moves the last bits of the single can alter it.
  EXPECT_EQ(second, "0.1,1,0.0951625");  // the shortest texts that read back to the singles
  // Every number is the shortest text that reads back to its single, as std::to_chars writes
  // it: the table of the oscillator.
  BatchRun osc = runSimulate({examples + "OSCILL.ZKM", "--points", "500", "--tk", "7"});
  ASSERT_EQ(osc.exitCode, 0);
  std::istringstream lines(osc.stdoutText);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) {
      // Read straight to a single, since going through a double could round twice.
      const float v = std::strtof(cell.c_str(), nullptr);
      char shortest[32];
      // std::to_chars writes no terminating zero, so the string is built from the buffer's start
      // up to the returned end pointer.
      EXPECT_EQ(std::string(shortest, std::to_chars(shortest, shortest + 32, v).ptr), cell);
    }
  }
}

TEST(BatchSimulate, BackwardRunEndsAtTk) {
  BatchRun run = runSimulate({examples + "LAG.ZKM", "--t0", "1", "--tk", "0"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  CsvTable t = parseCsv(run.stdoutText);
  ASSERT_EQ(t.rows.size(), 100u);
  EXPECT_EQ(t.rows.front()[0], 1);
  EXPECT_EQ(t.rows.back()[0], 0);
  // With y' = 1 - y and y(1) = 0 the solution is 1 - exp(1 - t), which at t = 0 is 1 - e, about
  // -1.718.
  EXPECT_NEAR(t.rows.back()[2], 1 - std::exp(1.0), 1e-5);  // the lag started at 0 at t = 1
}

// The result file is made in a private folder under TMPDIR and goes with it when the run ends;
// where TMPDIR cannot hold it, the run that needs it says so.
TEST(BatchSimulate, ResultsGoToTheDiskWhenTheHeapIsSmall) {
  std::vector<std::string> args = {examples + "RELAY.ZKM", "--points", "500"};
  BatchRun memory = runSimulate(args);
  BatchRun disk = runSimulate(args, "8");  // 501 rows of 4 blocks do not fit beside the model
  ASSERT_EQ(disk.exitCode, 0) << disk.stderrText;
  EXPECT_EQ(disk.stdoutText, memory.stdoutText);
  for (const BatchRun* run : {&memory, &disk}) {
    // is_empty throws if the folder is missing, so this needs the tmp folder to exist in the run's
    // directory after the run.
    EXPECT_TRUE(std::filesystem::is_empty(run->dir + "/tmp"));
    EXPECT_FALSE(std::filesystem::exists(run->dir + "/ZENK.TMP"));
  }
  BatchRun noTemp = runSimulate(args, "8", nullptr, {"TMPDIR=/nonexistent"});
  EXPECT_EQ(noTemp.exitCode, 1);
  EXPECT_NE(noTemp.stderrText.find("ZENK.TMP"), std::string::npos) << noTemp.stderrText;
  // The same unusable TMPDIR does no harm without the heap limit: the file is only made when the
  // results need it.
  EXPECT_EQ(runSimulate(args, "", nullptr, {"TMPDIR=/nonexistent"}).exitCode, 0);
}

TEST(BatchSimulate, CompileAndRunFaultsNameTheMessageAndTheBlock) {
  struct FaultCase {
    const char* name;
    std::vector<TestBlock> blocks;
    int message, firstRecord, block;
  };
  // Inputs are block numbers counted from 1, and 0 is no connection. In the second model block 1
  // takes its input from block 3, which takes its own from block 1, so neither can be computed
  // first.
  const FaultCase cases[] = {
      {"unconnected input", {{BlockKind::Constant, 0, 0, {1}}, {BlockKind::Gain, 0, 0, {2}}}, 17, 305, 2},
      {"loop without a state", {{BlockKind::Sum, 3, 2, {}}, {BlockKind::Constant, 0, 0, {1}}, {BlockKind::Gain, 1, 0, {1}}}, 19, 308, 1},
      {"diverging output", {{BlockKind::Ramp, 0, 0, {100}}, {BlockKind::Exponential, 1, 0, {1}}}, 26, 326, 2},
  };
  // The batch run's words: the first sentence of the box, nothing of a box or a blinking block.
  auto firstSentence = [](int record) {
    std::string text = messageRecord(record);
    // When none of the marks occurs, find_first_of gives npos and substr keeps the whole record.
    return text.substr(0, text.find_first_of(".;:"));
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // setUp is a plain function pointer, so the lambda may not capture anything; a static variable
    // can be used in it without a capture.
    static std::vector<TestBlock> blocks;
    blocks = c.blocks;
    BatchRun run = runSimulate({"M.ZKM"}, "", [](const std::string& dir) { writeTestModel(dir + "/M.ZKM", blocks); });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stderrText.find(firstSentence(c.firstRecord)), std::string::npos) << run.stderrText;
    for (const char* screenWord : {"box", "blink"})
      EXPECT_EQ(run.stderrText.find(screenWord), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("(block " + std::to_string(c.block) + ")"), std::string::npos)
        << run.stderrText;
    // The diverging model fails only while running, so rows computed before the fault must not
    // have been written.
    EXPECT_EQ(run.stdoutText, "");
  }
}

TEST(BatchSimulate, WrongSettingsAndArgumentsFail) {
  struct ArgCase {
    std::vector<std::string> args;
    std::string expected;  // a part of the message
  };
  const ArgCase cases[] = {
      {{examples + "LAG.ZKM", "--t0", "1"}, messageRecord(114)},
      {{examples + "LAG.ZKM", "--tk", "1e-45"}, messageRecord(115)},  // output steps no single holds
      {{examples + "LAG.ZKM", "--tk", "1e-38", "--points", "10"}, messageRecord(115)},
      {{examples + "LAG.ZKM", "--t0", "1e7", "--tk", "10000001"}, messageRecord(116)},
      {{examples + "LAG.ZKM", "--speed", "2"}, "--speed"},
      {{examples + "LAG.ZKM", "--csv", ""}, "--csv needs a file name"},
      {{"NOSUCH.ZKM"}, "NOSUCH.ZKM"},
      {{}, "no model"},
  };
  for (const ArgCase& c : cases) {
    BatchRun run = runSimulate(c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stderrText.find(c.expected), std::string::npos) << run.stderrText;
  }
}

TEST(BatchSimulate, ValuesOutsideTheirRangesAreRefusedNamingTheRange) {
  struct RangeCase {
    const char* option;
    std::vector<const char*> refused, accepted;
    const char* range;
  };
  const RangeCase cases[] = {
      {"--method", {"0", "5", "2.5", "x", "+3", " 3", "1e0"}, {"1", "4"}, "a whole number from 1 to 4"},
      {"--step", {"0", "-0.1", "1e-50", ""}, {"1e-30", "5"}, "a number above 0"},
      {"--tol", {"0", "-1e-4", "1e-10"}, {"1e-9", "0.5"}, "a number from 1e-9 up"},
      {"--t0", {"4e38", "-1e39", "nan"}, {"-3.4e38", "0.5"}, "a number from -3.4e38 to 3.4e38"},
      {"--tk", {"1e39", "1..5"}, {"3.4e38", "-2"}, "a number from -3.4e38 to 3.4e38"},
      {"--points", {"1", "1000", "501", "-3", "20.5", "1e2", "+50"}, {"2", "500"}, "a whole number from 2 to 500"},
  };
  for (const RangeCase& c : cases) {
    for (const char* value : c.refused) {
      SCOPED_TRACE(std::string(c.option) + " " + value);
      BatchRun run = runSimulate({examples + "LAG.ZKM", c.option, value});
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.stdoutText, "");
      EXPECT_NE(run.stderrText.find(std::string(c.option) + ": " + value + " (" + c.range + ")"),
                std::string::npos)
          << run.stderrText;
    }
    for (const char* value : c.accepted) {  // some of them make runs that fail or never end
      SCOPED_TRACE(std::string(c.option) + " " + value);
      std::vector<std::string> args = {examples + "LAG.ZKM", c.option, value, "--method"};
      BatchRun run = runSimulate(args);  // the last option lacks its value
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.stderrText.find("--method needs a value"), std::string::npos) << run.stderrText;
    }
  }
  BatchRun full = runSimulate({examples + "LAG.ZKM", "--points", "500"});
  ASSERT_EQ(full.exitCode, 0) << full.stderrText;
  EXPECT_EQ(parseCsv(full.stdoutText).rows.size(), 500u);
}
}  // namespace

namespace {
// `zenk simulate` through the shell, for redirections: its exit code, stdout and stderr.
BatchRun runShell(const std::string& redirected) {
  BatchRun run;
  run.dir = newScenarioDirectory("zenk_shell");
  // Left unquoted so that the shell splits the words and acts on the redirections; the paths put
  // into it must therefore hold no blanks or shell signs.
  const std::string command = std::string(ZENK_BINARY) + " --data " + ZENK_TEST_DATA_DIR + " " + redirected;
  run.exitCode = runProcess({"/bin/sh", "-c", command}, run.dir, 120);
  // Output that the command itself redirects does not arrive here, while stderr still does.
  run.stdoutText = readFileText(run.dir + "/stdout.log");
  run.stderrText = readFileText(run.dir + "/stderr.log");
  return run;
}
}  // namespace

// The command line's forms: --help, --opt=value, unknown options, "-" for the standard input
// and output, and the exit codes of the README's table.
TEST(BatchSimulate, CommandLineFormsAndExitCodes) {
  const std::string lag = examples + "LAG.ZKM";
  BatchRun help = runSimulate({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Its own options, each with its range and default, and the four methods.
  for (const char* line : {"usage: zenk simulate MODEL.ZKM", "--method N    the integration method: a whole number from 1 to 4, default 3",
                           "--step H", "a number above 0, default 0.1", "--tol E", "default 0.001", "--t0 A",
                           "--tk B", "a number from -3.4e38 to 3.4e38, default 1", "--points N",
                           "a whole number from 2 to 500, default 100", "--csv FILE", "--set BLOCK.PARAM=VALUE",
                           "1 Runge-Kutta-Merson", "2 Runge-Kutta-Fehlberg", "3 classical Runge-Kutta", "4 Heun"})
    EXPECT_NE(help.stdoutText.find(line), std::string::npos) << line << "\n" << help.stdoutText;
  EXPECT_EQ(help.stderrText, "");
  BatchRun equals = runSimulate({lag, "--points=5", "--tk=2", "--csv=-"});
  ASSERT_EQ(equals.exitCode, 0) << equals.stderrText;
  CsvTable t = parseCsv(equals.stdoutText);
  ASSERT_EQ(t.rows.size(), 5u);
  EXPECT_EQ(t.rows.back()[0], 2);
  BatchRun unknown = runSimulate({lag, "--bogus"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.stderrText.find("unknown option --bogus"), std::string::npos) << unknown.stderrText;
  BatchRun unknownValue = runSimulate({lag, "--bogus=5"});
  EXPECT_NE(unknownValue.stderrText.find("unknown option --bogus"), std::string::npos);
  BatchRun piped = runShell("simulate - --points 5 --tk 2 < " + lag);
  ASSERT_EQ(piped.exitCode, 0) << piped.stderrText;
  EXPECT_EQ(piped.stdoutText, equals.stdoutText);
  BatchRun damaged = runShell("simulate - < /dev/null");
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_NE(damaged.stderrText.find("the standard input"), std::string::npos) << damaged.stderrText;
  // A wrong common option is one line that names the range, never the whole usage.
  for (const char* heap : {"0", "+64", " 64", "6e1"}) {
    BatchRun wrongHeap = runShell(std::string("--heap '") + heap + "' simulate " + lag);
    EXPECT_EQ(wrongHeap.exitCode, 1);
    EXPECT_EQ(wrongHeap.stderrText,
              std::string("zenk: --heap needs a size in KB from 1 to 1048576, not '") + heap + "'\n");
  }
  BatchRun emptyData = runShell("--data '' simulate " + lag);
  EXPECT_EQ(emptyData.exitCode, 1);
  EXPECT_EQ(emptyData.stderrText, "zenk: --data needs a folder name\n");
  BatchRun noData = runShell("--data /nonexistent simulate " + lag);
  EXPECT_EQ(noData.exitCode, 4);
  EXPECT_NE(noData.stderrText.find("searched: /nonexistent"), std::string::npos) << noData.stderrText;
}

// A failed write of the table, its flush or its close is exit 1 with a message, however
// small the table.
TEST(BatchSimulate, AFailedWriteOfTheTableFails) {
  // /dev/full opens normally but refuses every write for lack of space. A short table can stay in
  // the output buffer until the flush or close, while a longer one may fail earlier; the last case
  // has the program open the device itself.
  for (const char* redirected : {"> /dev/full", "--points 500 > /dev/full", "--csv /dev/full"}) {
    SCOPED_TRACE(redirected);
    BatchRun run = runShell("simulate " + examples + "LAG.ZKM " + redirected);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stderrText.find("cannot write"), std::string::npos) << run.stderrText;
  }
}
