// The transfer-function calculator end to end: names on the diagram, memories filled from the
// blocks of an example, listings, refusals, and the frequency characteristics in pixels.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <vector>
#include "platform/png_file.h"
#include "scenario.h"

namespace {
void withExamples(const std::string& dir) {
  std::ofstream(dir + "/zenk.ins", std::ios::binary) << '\0';
  for (const char* f : {"PILOOP.ZKM", "LAG.ZKM"})
    std::filesystem::copy_file(std::string(ZENK_SOURCE_DIR) + "/examples/" + f, dir + "/" + f);
}

// A model of two sources joined by a line: nothing the calculator can name.
void withSourcesOnly(const std::string& dir) {
  withExamples(dir);
  const unsigned char words[] = {2, 0, 1, 0,                                      // N, M
                                 13, 0, 0, 0, 0, 0, 1, 0, 40, 0, 60, 0, 0, 0, 128, 63,   // constant 1
                                 14, 0, 0, 0, 0, 0, 1, 0, 140, 0, 60, 0, 0, 0, 128, 63,  // ramp 1
                                 80, 0, 70, 0, 120, 0, 70, 0, 1, 0, 1, 0};
  std::ofstream(dir + "/SOURCES.ZKM", std::ios::binary)
      .write(reinterpret_cast<const char*>(words), sizeof words);
}

std::string load(const std::string& name) { return "Space F5 Enter \"" + name + "\" Enter "; }

bool sameRows(const RgbImage& a, const RgbImage& b, int y1, int y2) {
  const size_t row = static_cast<size_t>(a.width) * 3;
  return std::equal(a.rgb.begin() + y1 * row, a.rgb.begin() + (y2 + 1) * row, b.rgb.begin() + y1 * row);
}
// The rightmost drawn column in rows y1..y2 from x 161 on, or 0.
int lastLitColumn(const RgbImage& image, int y1, int y2) {
  for (int x = 638; x > 161; --x)
    if (litIn(image, x, y1, x, y2)) return x;
  return 0;
}
nlohmann::json memory(const nlohmann::json& state, int k) { return state["calculator"]["memories"][k]; }
nlohmann::json poly(std::initializer_list<double> c) { return nlohmann::json(std::vector<double>(c)); }
}  // namespace

// PILOOP: A the gain 2, B the integrator 1/s, C the lag 1/(2s + 1).
TEST(Calculator, ProductAndFeedbackQuotientOfTheBlocksOfAnExample) {
  ScenarioRun run = runScenario(load("piloop") + "shot:before.png F9 state:open.json shot:open.png "
                                "\"m1=a*b\" Enter \"m2=a+b\" Enter \"m3=m2*c\" Enter "
                                "\"m4=1+m3\" Enter \"m5=m3/m4\" Enter \"m5=?\" Enter shot:m5.png "
                                "\"c=?\" Enter shot:c.png End state:scrolled.json shot:scrolled.png Esc "
                                "state:closed.json shot:closed.png",
                                {}, withExamples);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  nlohmann::json s = readState(run, "closed.json");
  EXPECT_EQ(readState(run, "open.json")["calculator"]["open"], 1);
  EXPECT_EQ(s["calculator"]["open"], 0);
  EXPECT_EQ(memory(s, 1)["numerator"], poly({2}));
  EXPECT_EQ(memory(s, 1)["denominator"], poly({0, 1}));
  EXPECT_EQ(memory(s, 3)["denominator"], poly({0, 1, 2}));
  EXPECT_EQ(memory(s, 4)["numerator"], poly({1, 3, 2}));
  EXPECT_EQ(memory(s, 5)["numerator"], poly({1, 4, 4}));  // one factor S cancelled
  EXPECT_EQ(memory(s, 5)["denominator"], poly({1, 5, 8, 4}));
  EXPECT_TRUE(memory(s, 0).is_null());
  EXPECT_EQ(s["alerts"].size(), 1u);  // only the start screen's signal
  // End scrolls the diagram and names again; ESC brings back the origin and the editor's screen.
  EXPECT_EQ(readState(run, "scrolled.json")["origin"]["x"], 318);
  EXPECT_EQ(s["origin"]["x"], 0);
  EXPECT_TRUE(shotOf(run, "before.png").rgb == shotOf(run, "closed.png").rgb);

  // The labels: each named block gets " A", " B", " C" inverted at its top-right corner.
  RgbImage before = shotOf(run, "before.png"), open = shotOf(run, "open.png");
  int changed = 0;
  for (int y = 11; y <= 147; ++y)
    for (int x = 2; x <= 638; ++x) changed += lit(before, x, y) != lit(open, x, y);
  EXPECT_GT(changed, 3 * 24 * 10 / 2);
  EXPECT_LT(changed, 3 * 24 * 10);
  int lagRight = s["segments"][11]["x1"].get<int>() - 1;  // the lag's output line starts past it
  EXPECT_EQ(litIn(open, lagRight - 23, 50, lagRight - 16, 59), 80) << "the label's blank";
  EXPECT_EQ(litIn(shotOf(run, "scrolled.png"), lagRight - 318 - 23, 50, lagRight - 318 - 16, 59), 80);

  // "?" lists the numerator on one line and the denominator on the next.
  RgbImage m5 = shotOf(run, "m5.png"), c = shotOf(run, "c.png");
  // N(S)= 1. + 4.*S + 4.*S2  and  D(S)= 1. + 5.*S + 8.*S2 + 4.*S3
  auto endsBefore = [](int last, int end, int cell) { return last >= end - cell && last < end; };
  EXPECT_TRUE(endsBefore(lastLitColumn(m5, 150, 155), 161 + 8 * (5 + 3 + 7 + 7) + 16, 16));
  EXPECT_TRUE(endsBefore(lastLitColumn(m5, 159, 165), 161 + 8 * (5 + 3 + 7 + 7 + 7) + 32, 16));
  EXPECT_TRUE(endsBefore(lastLitColumn(c, 150, 155), 161 + 8 * (5 + 3), 8));
  EXPECT_TRUE(endsBefore(lastLitColumn(c, 159, 165), 161 + 8 * (5 + 3 + 7), 8));
  EXPECT_EQ(litIn(c, 162, 166, 638, 198), 0) << "the older listing is cleared";
}

TEST(Calculator, RefusedLinesShowTheirMessagesAndChangeNoMemory) {
  const std::string lines =
      "\"x=?\" Enter Space \"m3=?\" Enter Space \"m1=a\" Enter Space \"m1=a b\" Enter Space "
      "\"A=M3\" Enter Space \"m2=1e-3*a\" Enter Space \"m2=a/0\" Enter Space "
      "\"m1=c*c\" Enter \"m1=m1*m1\" Enter \"m1=m1*m1\" Enter \"m1=m1*m1\" Enter "
      "\"m1=m1*m1\" Enter Space shot:37.png "
      "\"m0=2*3\" 13*Space \"x\" Space Enter state:end.json";
  ScenarioRun run = runScenario(load("piloop") + "F9 " + lines, {}, withExamples);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  nlohmann::json s = readState(run, "end.json");
  EXPECT_EQ(s["alerts"], nlohmann::json({-1, 32, 36, 31, 34, 31, 33, 35, 37, 29}));
  EXPECT_EQ(memory(s, 1)["denominator"].size(), 17u);  // degree 16 kept after message 37
  EXPECT_TRUE(memory(s, 2).is_null());
  EXPECT_TRUE(memory(s, 3).is_null());
  EXPECT_EQ(memory(s, 0)["numerator"], poly({6}));
  EXPECT_EQ(memory(s, 0)["denominator"], poly({1}));
}

TEST(Calculator, NothingToNameIsMessage15AndTheScreenStays) {
  ScenarioRun run = runScenario("Space shot:a.png F9 Space shot:b.png " + load("sources") +
                                    "shot:c.png F9 Space shot:d.png state:end.json",
                                {}, withSourcesOnly);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  nlohmann::json s = readState(run, "end.json");
  EXPECT_EQ(s["blocks"].size(), 2u);
  EXPECT_EQ(s["alerts"], nlohmann::json({-1, 15, 15}));
  EXPECT_EQ(s["calculator"]["open"], 0);
  EXPECT_TRUE(shotOf(run, "a.png").rgb == shotOf(run, "b.png").rgb);
  EXPECT_TRUE(shotOf(run, "c.png").rgb == shotOf(run, "d.png").rgb);
}

// LAG: A is the lag 1/(s + 1). Small layout: the plot from x 250, 301 points, rows 151-191,
// decade lines every 60 pixels; the scales are 0 ... -65 dB (-60.000004 lies below -60) and
// 0 ... -90 degrees.
TEST(Calculator, BodePlotOfALagAndOfAConstantInTheSmallLayout) {
  ScenarioRun run = runScenario(load("lag") + "F9 shot:open.png \"l=a\" Enter shot:lag.png "
                                "state:lag.json Esc \"L=5\" Enter shot:five.png Esc "
                                "\"m1=a*a\" Enter \"m1=m1*m1\" Enter \"l=m1\" Enter shot:four.png Enter "
                                "state:end.json",
                                {}, withExamples);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  RgbImage open = shotOf(run, "open.png"), lag = shotOf(run, "lag.png");
  EXPECT_TRUE(sameRows(open, lag, 11, 147)) << "nothing drawn outside the panel";
  for (int x = 161; x <= 639; x += 53) EXPECT_TRUE(lit(lag, x, 148) && lit(lag, x, 199)) << x;
  for (int x = 250; x <= 550; x += 60) EXPECT_TRUE(lit(lag, x, 185)) << "decade line " << x;
  EXPECT_TRUE(lit(lag, 254, 161) && !lit(lag, 256, 161)) << "dotted grid row";
  struct Point { int x, y; const char* what; };
  for (const Point& p : {Point{250, 151, "0 dB and -0.6 deg at w = 0.01"}, {250, 150, "thick amplitude"},
                         {370, 153, "-3 dB at w = 1"}, {370, 171, "-45 deg at w = 1"},
                         {551, 188, "-60 dB at w = 1000"}, {551, 187, "thick amplitude"},
                         {551, 191, "-90 deg at w = 1000"}})
    EXPECT_TRUE(lit(lag, p.x, p.y)) << p.what;
  EXPECT_GT(litIn(lag, 230, 192, 261, 199), 10) << "the label -2.0";
  EXPECT_GT(litIn(lag, 553, 149, 592, 156), 10) << "the phase label 0.00";

  // The constant 5: 14 dB on a scale 15 ... 10 (row 8), phase 0 on -90 ... 90 (row 20).
  RgbImage five = shotOf(run, "five.png");
  for (int x : {251, 331, 401, 549}) {
    EXPECT_TRUE(lit(five, x, 159) && lit(five, x, 158)) << x;
    EXPECT_TRUE(lit(five, x, 171)) << x;
    EXPECT_FALSE(lit(five, x, 165)) << x;
  }
  // 1/(s + 1)^4: the phase runs on to -360 (the bottom row) without a jump at -180 (row 20).
  RgbImage four = shotOf(run, "four.png");
  EXPECT_TRUE(lit(four, 370, 171)) << "-180 deg at w = 1";
  EXPECT_TRUE(lit(four, 551, 191)) << "-358 deg at w = 1000";
  for (int x = 251; x <= 551; ++x) {  // no long vertical run beside the decade lines
    if ((x - 250) % 60 == 0) continue;
    int run = 0, longest = 0;
    for (int y = 151; y <= 191; ++y) longest = std::max(longest, run = lit(four, x, y) ? run + 1 : 0);
    EXPECT_LT(longest, 8) << "a jump at " << x;
  }
  nlohmann::json s = readState(run, "end.json");
  EXPECT_EQ(s["calculator"]["amplitudePhaseMode"], 1);
  EXPECT_EQ(s["alerts"].size(), 1u);
}

// The large layout (plot from x 50, 551 points, rows 12-192, decades every 110 pixels) and the
// hodograph of 1/(s + 1): Re from 1 to 0 over x 622 ... 222, Im from 0 to -0.5 over y 30 ... 180.
TEST(Calculator, LargeLayoutAndHodograph) {
  ScenarioRun run = runScenario(load("lag") + "F9 \"l=a\" Enter shot:small.png F3 shot:large.png "
                                "state:large.json F4 shot:hodo.png state:hodo.json A-F4 "
                                "shot:equal.png state:equal.json A-F4 state:separate.json "
                                "F3 state:back.json shot:back.png Esc shot:end.png state:end.json",
                                {}, withExamples);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  auto calc = [&](const char* f) { return readState(run, f)["calculator"]; };
  EXPECT_EQ(calc("large.json")["largePlot"], 1);
  EXPECT_EQ(calc("hodo.json")["amplitudePhaseMode"], 0);
  EXPECT_EQ(calc("equal.json")["equalHodographScales"], 1);
  EXPECT_EQ(calc("separate.json")["equalHodographScales"], 0);
  EXPECT_EQ(calc("separate.json")["amplitudePhaseMode"], 0);
  EXPECT_EQ(calc("back.json")["largePlot"], 0);
  EXPECT_EQ(calc("back.json")["amplitudePhaseMode"], 1);

  RgbImage large = shotOf(run, "large.png");
  EXPECT_TRUE(lit(large, 0, 100) && lit(large, 639, 100) && lit(large, 320, 9));
  for (int x = 50; x <= 600; x += 110) EXPECT_TRUE(lit(large, x, 185)) << "decade line " << x;
  for (const auto& [x, y] : {std::pair{50, 12}, {50, 11}, {270, 20}, {270, 19}, {270, 102}, {601, 178},
                            {601, 177}, {601, 192}})
    EXPECT_TRUE(lit(large, x, y)) << x << "," << y;
  // The phase labels stay inside the frame; the lg caption leaves the first label alone.
  EXPECT_GT(litIn(large, 603, 20, 634, 190), 0);
  EXPECT_EQ(litIn(large, 635, 20, 638, 190), 0) << "phase labels end before the frame";
  EXPECT_EQ(litIn(large, 25, 192, 29, 198), 0) << "a gap between the caption and the first label";

  RgbImage hodo = shotOf(run, "hodo.png");
  EXPECT_TRUE(lit(hodo, 100, 100) && lit(hodo, 639, 100)) << "frame";
  EXPECT_TRUE(lit(hodo, 400, 30)) << "real axis on top: every Im below 0";
  EXPECT_TRUE(lit(hodo, 222, 100) && lit(hodo, 223, 100)) << "imaginary axis left: every Re above 0";
  EXPECT_TRUE(lit(hodo, 627, 33)) << "the circle around the first point (622, 33)";
  EXPECT_TRUE(lit(hodo, 422, 180)) << "w = 1: 0.5 - 0.5j";
  EXPECT_EQ(litIn(hodo, 1, 10, 99, 198), 0) << "nothing of the amplitude plot left of the hodograph";
  EXPECT_TRUE(lit(hodo, 0, 100) && lit(hodo, 50, 9) && lit(hodo, 50, 199)) << "the large panel's frame";
  RgbImage equal = shotOf(run, "equal.png");
  EXPECT_TRUE(lit(equal, 355, 100) && lit(equal, 356, 100)) << "Re = 0 on the common range";
  EXPECT_TRUE(lit(equal, 400, 130)) << "Im = 0 on the common range";
  EXPECT_TRUE(sameRows(shotOf(run, "small.png"), shotOf(run, "back.png"), 10, 199));
  EXPECT_EQ(litIn(shotOf(run, "end.png"), 0, 0, 15, 8) > 0, true);
}

TEST(Calculator, RangeDialogSetsTheBoundsAndRefusesWhatIsNoFrequency) {
  ScenarioRun run = runScenario(load("lag") + "F9 \"l=a\" Enter F2 shot:dialog.png \"0\" Enter Space "
                                "state:zero.json F2 \"abc\" Enter Space F2 Down \"1\" Right "
                                "\"1.2\" Enter state:decade.json shot:decade.png F2 Right \"100\" "
                                "Enter state:upper.json Esc Esc state:end.json",
                                {}, withExamples);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  auto calc = [&](const char* f) { return readState(run, f)["calculator"]; };
  EXPECT_EQ(calc("zero.json")["lgOmegaMin"], -2.0);
  EXPECT_EQ(calc("decade.json")["lgOmegaMin"], 0.0);  // 1 ... 1.2 becomes the decade 0 ... 1
  EXPECT_EQ(calc("decade.json")["lgOmegaMax"], 1.0);
  EXPECT_EQ(calc("upper.json")["lgOmegaMax"], 2.0);
  EXPECT_EQ(calc("upper.json")["lgOmegaMin"], 0.0);
  nlohmann::json end = readState(run, "end.json");
  EXPECT_EQ(end["alerts"], nlohmann::json({-1, 5, 5}));
  EXPECT_EQ(end["calculator"]["lgOmegaMax"], 2.0);  // kept after the calculator closed

  RgbImage dialog = shotOf(run, "dialog.png"), decade = shotOf(run, "decade.png");
  EXPECT_TRUE(lit(dialog, 150, 150) && lit(dialog, 155, 150) && lit(dialog, 490, 150));
  EXPECT_GT(litIn(dialog, 200, 140, 297, 147), 400) << "the lower w inverted";
  // The w row of a single decade: 1, 2, 4, 6, 8 and 10 under their lines.
  for (int x : {230, 321, 411, 464, 502, 531}) EXPECT_GT(litIn(decade, x, 191, x + 30, 198), 5) << x;
  // 8 and 10 stand 29 pixels apart: the 8 is cut to "8.0", whose last digit (from x 526) stays
  // whole beside the 10 (the same glyph as the last digit of "2.00", from x 353).
  for (int y = 192; y <= 198; ++y)
    for (int dx = 0; dx < 8; ++dx)
      EXPECT_EQ(lit(decade, 526 + dx, y), lit(decade, 353 + dx, y)) << dx << "," << y;
  for (int x : {250, 551}) EXPECT_TRUE(lit(decade, x, 185)) << x;
}

// A Bode plot in the large layout and a hodograph, compared with their reference pictures
// (ZENK_UPDATE_GOLDEN=1 writes them anew): the closed PI loop of the example.
TEST(Calculator, BodePlotAndHodographMatchTheirGoldenPictures) {
  ScenarioRun run = runScenario(load("piloop") + "F9 \"m2=a+b\" Enter \"m3=m2*c\" Enter "
                                "\"m4=1+m3\" Enter \"m5=m3/m4\" Enter \"l=m5\" Enter F3 "
                                "shot:bode.png F4 shot:hodograph.png Esc",
                                {}, withExamples);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  for (const char* name : {"bode.png", "hodograph.png"}) {
    RgbImage shot = shotOf(run, name);
    std::string golden = std::string(ZENK_SOURCE_DIR) + "/tests/golden/calculator_" + name;
    if (std::getenv("ZENK_UPDATE_GOLDEN")) {
      ASSERT_TRUE(writePng(golden, shot));
    }
    RgbImage expected;
    ASSERT_TRUE(readPng(golden, expected)) << golden;
    EXPECT_TRUE(expected.rgb == shot.rgb) << name << " differs from " << golden;
  }
}

// F4 runs the block list inside the calculator: deleting the gain A renames the integrator A
// and the lag B; F1 opens the help at the calculator's page.
TEST(Calculator, BlockListAndHelpFromInside) {
  ScenarioRun run = runScenario(load("piloop") + "F9 F4 Right Right Del Esc shot:list.png "
                                "\"m1=b*1\" Enter \"m2=a*1\" Enter F1 text:help.txt Esc "
                                "state:end.json",
                                {}, withExamples);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  nlohmann::json s = readState(run, "end.json");
  EXPECT_EQ(s["blocks"].size(), 5u);
  EXPECT_EQ(memory(s, 1)["denominator"], poly({1, 2}));
  EXPECT_EQ(memory(s, 2)["denominator"], poly({0, 1}));
  EXPECT_EQ(s["calculator"]["open"], 1);
  EXPECT_EQ(litIn(shotOf(run, "list.png"), 55, 25, 71, 41), 0) << "the cursor stays hidden";
  EXPECT_NE(readFileText(run.dir + "/help.txt").find("CALCULATOR"), std::string::npos);
}

// F1 in the frequency display opens the browser at its main menu, not at a topic.
TEST(Calculator, HelpFromTheFrequencyDisplayStartsAtTheMainMenu) {
  ScenarioRun run = runScenario(load("lag") + "F9 \"l=a\" Enter F1 state:help.json Esc "
                                "state:after.json",
                                {}, withExamples);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  EXPECT_EQ(readState(run, "help.json")["help"]["page"], "menu");
  EXPECT_EQ(readState(run, "after.json")["help"]["page"], "");
}
