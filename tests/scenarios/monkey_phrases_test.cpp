// Monkey streams of phrases per screen: visits to every command with its inner keys (the
// chooser and its dialogs, lines, the block list, files, the simulation menu with its
// settings, charts, tables, plots and the delay dialog, the optimization with every method,
// the calculator's expressions and frequency views, the help pages), each stream fed to its
// full length. The program must never crash or hang.
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "model/kind_table.h"
#include "model_writer.h"
#include "monkey_stream.h"
#include "scenario.h"

namespace {
const std::vector<std::string> numbers = {"\"0\"", "\"1\"", "\"2.5\"", "\"-1\"", "\"0.01\"", "\"10\"",
                                          "\"1e30\"", "\"-3.4e38\"", "\"1e-9\"", "\"7x\"", "\".\""};

std::vector<std::string> with(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

const std::vector<std::string> arrows = {"Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn"};

// The tuning loop's criterion and its two gains between bounds (on other models the same keys
// choose other blocks), then a method: a search left to its end takes a wait (the search polls
// for ESC without letting time pass), the random search is stopped after some runs.
const std::string tuned =
    "F5 Enter F6 Right Right Enter \"0\" Right \"10\" Enter Right Enter \"0\" Right \"5\" Enter Esc ";

const std::vector<MonkeyScreen> screens = {
    {"main", "", with(arrows, {"5*Right", "3*Down", "F6", "Space", "Del", "Ins", "chr:56", "chr:50"}), "", 6},
    {"chooser", "F2",
     with(arrows, with(numbers, {"Enter", "Enter", "Enter", "Enter Enter", "F1", "F1 Esc", "Esc", "Bksp", "Del",
                                 "Tab", "F10", "Down Right Right Enter \"2\" Enter Right Enter Enter Esc"})),
     "Esc", 14},
    {"lines", "F3", with(arrows, {"5*Right", "4*Down", "6*Left", "3*Up", "F3", "F2 Enter Enter", "Enter"}), "F3", 10},
    {"block list", "F4",
     with(arrows, with(numbers, {"Enter", "Enter", "Enter", "F10", "Del", "chr:121", "chr:110", "Bksp", "Esc",
                                 "F1", "F4"})),
     "Esc", 14},
    {"files", "F5",
     {"Up", "Down", "Enter", "F1", "Space", "chr:121", "chr:110", "\"piloop\" Enter", "\"tuning\" Enter",
      "\"kinds\" Enter", "\"oscill\" Enter", "\"saved1\" Enter", "\"nosuch\" Enter", "\"a/b/c\" Enter", "Bksp", "Esc"},
     "Esc", 6},
    {"simulation", "F7",
     with(arrows, {"F2 Down Down \"10\" Enter", "F2 Enter \"1\" Enter", "F2 \"2\" Enter", "F2 \"4\" Down \"0.05\" Enter",
                   "F2 Enter Enter Enter Enter Enter", "F2 Down Down Down \"-5\" Enter", "F3 wait:200", "F3",
                   "A-F3", "F9", "A-F9", "F5 Right Enter Enter", "F5 Left Enter Right Enter", "F3 Space chr:121 wait:100", "F3 Space chr:110", "A-F5", "F8",
                   "A-F8", "F6 Enter", "F6 Right Ins Right Ins Enter", "F6 \"x\" Right \"y\"",
                   "F6 Enter F6 \"-1\" Enter", "F6 Enter F6 \"120\" Enter", "F6 Enter F6 \"1x\" Enter",
                   "F6 Enter F5 F4 F1 F2 F3 F5", "F6 Ins Right Ins Right Ins Right Ins", "F6 Ins Ins Left Ins Enter", "F7 Enter", "F7 Right Ins Enter PgDn PgUp Down End Home",
                   "F7 Enter F2", "F7 Ins Ins Ins Ins Ins Enter", "F4", "F4 Enter Esc", "F1", "F1 Esc", "Esc F7",
                   "Enter", "Space", "Esc", "\"3\""}),
     "Esc", 12},
    {"optimization", "F8",
     with(arrows, {"A-F2 Down Down \"10\" Enter", "F5 Enter", "F5 Right Right Enter", "F5 Esc",
                   "F6 Right Right Enter \"0\" Right \"10\" Enter Right Enter \"0\" Right \"5\" Enter Esc",
                   "F6 Enter \"-1\" Right \"2\" Enter Esc", "F6 Enter \"5\" Right \"1\" Enter Esc", "F6 Esc",
                   "F2 Enter \"0.01\" Enter", "F2 Down Enter \"0.05\" Enter", "F2 Down Down Enter",
                   "F2 Enter \"0\" Enter", "F2 Esc", "F3", "F3 100*Space Esc", "F3 Esc", "F3 F1 Space Esc",
                   "F4", "F4 Esc", "F1", "F1 Esc", "Enter", "Esc", tuned + "F2 Enter \"0.05\" Enter F3 wait:1",
                   tuned + "F2 Down Enter \"0.05\" Enter F3 wait:1", tuned + "F2 Down Down Enter F3 300*Space Esc"}),
     "Esc", 10},
    {"calculator", "F9",
     {"\"m1=a*b\" Enter", "\"m2=m1/c\" Enter", "\"m3=m2+1\" Enter", "\"m1=m1*m1\" Enter", "\"m4=m3-m3\" Enter",
      "\"m5=1/m4\" Enter", "\"a=?\" Enter", "\"m2=?\" Enter", "\"l=a\" Enter", "\"l=m1\" Enter", "\"l=m4\" Enter",
      "\"l=0\" Enter", "\"l=b\" Enter", "\"m\" Enter", "\"x=\" Enter", "\"lx\" Enter", "\"m6=(a+b)*(c-a)\" Enter",
      "F1", "F2", "F3", "F4", "A-F4", "F2 Esc", "F3 Esc", "F4 Esc", "F2 F4 Esc", "Enter", "Bksp", "Up", "Down",
      "Left", "Right", "Home", "End", "PgUp", "PgDn", "Del", "\"1e30\"", "\"-5\"", "wait:300"},
     "Esc", 12},
    {"help", "F1",
     {"Enter", "Enter", "Left", "Right", "Up", "Down", "Space", "Home", "PgDn", "PgUp", "End", "F10", "F10 F1",
      "Del", "Ins", "chr:97", "chr:56", "Bksp", "Tab", "Esc F1"},
     "Esc", 14},
};

// The PI loop, the tuning loop, the oscillator and a model of every kind, each fed by the
// blocks before it (two-input kinds by a source as well) with its library defaults.
void withModels(const std::string& dir) {
  withZenkIns(dir);
  for (const char* name : {"PILOOP.ZKM", "TUNING.ZKM", "OSCILL.ZKM"})
    std::filesystem::copy_file(std::string(ZENK_SOURCE_DIR) + "/examples/" + name, dir + "/" + name);
  std::ifstream in(std::string(ZENK_TEST_DATA_DIR) + "/zenk-s.blc", std::ios::binary);
  const std::string library{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<PlacedBlock> blocks;
  using namespace BlockKind;
  for (int kind = 1; kind <= blockKindCount; ++kind) {
    const char* record = library.data() + 1148 * (kind - 1);
    std::vector<float> params(static_cast<size_t>(record[0]));
    if (!params.empty()) std::memcpy(params.data(), record + 1, 4 * params.size());
    if (kind == TransferFunctionBlock) params = {1, 2, 1, 0.5f, 1, 3, 2, 0, 0, 0};
    if (kind == TableFunction) params = {-1, 0, 0, 1, 2, 1};
    // The roots and logarithms take the constant 1; the difference takes what comes before
    // the sources.
    const bool positive = kind >= SquareRoot && kind <= DecimalLog;
    const int in1 = isSourceKind(kind)                               ? 0
                    : positive || kind == TransferFunctionBlock      ? Constant
                    : kind == Difference                             ? RealDifferentiator
                                                                     : kind - 1;
    blocks.push_back({kind, in1, isTwoInputKind(kind) ? SineSource : 0, 20 + 60 * ((kind - 1) % 10),
                      20 + 30 * ((kind - 1) / 10), params});
  }
  writeDiagramFile(dir + "/KINDS.ZKM", blocks, {{600, 190, 620, 190, 52, 1}});
}
}  // namespace

TEST(MonkeyPhrases, VisitsToEveryScreenWithItsInnerKeysNeverCrash) {
  const char* const models[] = {"tuning", "piloop", "kinds"};
  for (unsigned seed = 1; seed <= 18; ++seed) {
    std::string start = std::string("Enter F5 Enter \"") + models[seed % 3] + "\" Enter ";
    // Every other stream of the model of every kind on a small heap: its results go to the
    // disk (the offer's box, then Y), windows find no room.
    const bool small = seed % 6 == 2;
    if (small) start += "F7 F3 Space chr:121 wait:100 Esc ";
    runMonkeyStream(seed, start, monkeyVisits(seed, 80, screens), withModels, small ? "64" : "");
  }
}
