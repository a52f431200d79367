#include "engine/results.h"
#include "sim/run_screen.h"
#include "sim/settings.h"
#include "sim/simulation.h"
#include "ui/number_format.h"
#include "ui_fixture.h"

namespace {
class SettingsTest : public UiTest {
 public:
  void SetUp() override {
    resetSimulation();
    UiTest::SetUp();
  }
  void TearDown() override {
    UiTest::TearDown();
    resetSimulation();
  }
};

TEST_F(SettingsTest, TypedTextConversion) {
  struct Case {
    const char* text;
    bool ok;
    Single value;
  };
  const Case cases[] = {{"5.", true, 5},       {".5", true, 0.5f}, {"-2.5e-3", true, -0.0025f},
                        {"1e50", false, 0},    {"abc", false, 0},  {"", false, 0},
                        {"1.5.", false, 0}};
  for (const Case& c : cases) {
    Single v = 0;
    EXPECT_EQ(parseSettingText(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST_F(SettingsTest, TheLastFailingCheckGivesTheMessage) {
  SimSettings s;
  EXPECT_EQ(settingsFault(s), 0);
  s.fixedStep = 0;
  EXPECT_EQ(settingsFault(s), 112);
  s.integrationMethod = 1;
  EXPECT_EQ(settingsFault(s), 0);  // the step does not matter for method 1
  s.tolerance = 0;
  EXPECT_EQ(settingsFault(s), 113);
  s.t0 = s.tK;
  EXPECT_EQ(settingsFault(s), 114);
}

// The output step (tK - t0)/(points - 1) must be a normal single, 1.2E-38 at least (115), and
// tell the output times apart where they are largest, 1.2E-7 of |t0| or |tK| (116).
TEST_F(SettingsTest, AnOutputStepTooSmallToTellTheTimesApartIsRefused) {
  struct Case { Single t0, tK; int16_t points; int fault; } cases[] = {
      {0, 1e-45f, 100, 115}, {0, 1e-38f, 10, 115}, {0, -1e-37f, 500, 115}, {0, 1.3e-36f, 100, 0},
      {1e7f, 1e7f + 1, 500, 116}, {-1e7f, -1e7f + 2, 2, 0}, {1e7f, 1e7f + 64, 100, 116},
      {0, 1, 500, 0}, {-1, 1, 500, 0}, {5, 5, 100, 114},
  };
  for (const Case& c : cases) {
    SimSettings s;
    s.t0 = c.t0, s.tK = c.tK, s.outputPoints = c.points;
    EXPECT_EQ(settingsFault(s), c.fault) << c.t0 << " " << c.tK << " " << c.points;
  }
}

// A tK that makes the step subnormal: the box with its alert and their keys, then the cursor
// on tK.
TEST_F(SettingsTest, EnterOnATooSmallStepMovesToTk) {
  typeKeys("Down Down \"1e-40\" Enter Enter Enter \"2\" Enter");
  settingsDialog();
  EXPECT_EQ(simSettings.tK, 2.0f);
  EXPECT_EQ(simSettings.t0, 0.0f);
  EXPECT_EQ(messages.alerts, std::vector<int>{1});
}

TEST_F(SettingsTest, TypedValuesGoIntoTheirFields) {
  results.resultsExist = true;
  typeKeys("Down Down \"5.\" Up \".5\" Enter");
  settingsDialog();
  EXPECT_EQ(simSettings.tK, 5.0f);
  EXPECT_EQ(simSettings.t0, 0.5f);
  EXPECT_FALSE(results.resultsExist);
  EXPECT_EQ(simSettings.fixedStep, 0.1f);
}

TEST_F(SettingsTest, SwitchingTheMethodFirstStoresThePendingText) {
  typeKeys("\"0.25\" Right Enter");
  settingsDialog();
  EXPECT_EQ(simSettings.fixedStep, 0.25f);
  EXPECT_EQ(simSettings.integrationMethod, 4);
  EXPECT_EQ(simSettings.tolerance, 0.001f);
}

TEST_F(SettingsTest, EnterShowsTheLastFailingCheckAndMovesToT0) {
  simSettings.integrationMethod = 1;
  // Tolerance 0 and t0 = tK: message 114 (its box and the key after it), the cursor on t0.
  typeKeys("\"0\" Down \"1\" Enter Enter Enter \"0\" Up \"0.5\" Enter");
  settingsDialog();
  EXPECT_EQ(simSettings.t0, 0.0f);
  EXPECT_EQ(simSettings.tolerance, 0.5f);
  EXPECT_EQ(messages.alerts, std::vector<int>{1});
}

TEST_F(SettingsTest, EscRestoresAllFive) {
  typeKeys("\"0.5\" Right Down \"7\" Down \"9\" Esc");
  settingsDialog();
  SimSettings initial;
  EXPECT_EQ(simSettings.integrationMethod, initial.integrationMethod);
  EXPECT_EQ(simSettings.fixedStep, initial.fixedStep);
  EXPECT_EQ(simSettings.tolerance, initial.tolerance);
  EXPECT_EQ(simSettings.t0, initial.t0);
  EXPECT_EQ(simSettings.tK, initial.tK);
}

TEST_F(SettingsTest, ValuesStandBesideTheirLabels) {
  simSettings.t0 = 2;
  simSettings.tK = 7;
  typeKeys("Esc");
  settingsDialog();
  // Method 3: the values in column 45 of rows 10 (step), 11 (t0) and 12 (tK).
  EXPECT_EQ(textRow(10, 45, 56), std::string(formatReal(0.1f)));
  EXPECT_EQ(textRow(11, 45, 56), std::string(formatReal(2)));
  EXPECT_EQ(textRow(12, 45, 56), std::string(formatReal(7)));
  EXPECT_EQ(textRow(11, 3, 15), "t0         = ");
  for (int m = 1; m <= 4; ++m) EXPECT_EQ(screen.text[8][15 * m - 1].attr, 0x1F) << "method " << m;
}

TEST_F(SettingsTest, BadTextWarblesAndKeepsTheValue) {
  typeKeys("Down \"1x\" Enter");
  settingsDialog();
  EXPECT_EQ(simSettings.t0, 0.0f);
}

TEST_F(SettingsTest, PointsWindowLimits) {
  typeKeys("\"800\" Enter");
  pointsWindow();
  EXPECT_EQ(simSettings.outputPoints, 500);
  typeKeys("\"1\" Enter Enter \"50\" Enter");  // below 2: message 5 and the window again
  pointsWindow();
  EXPECT_EQ(simSettings.outputPoints, 50);
  EXPECT_EQ(messages.alerts, std::vector<int>{5});
  typeKeys("Enter");
  pointsWindow();
  EXPECT_EQ(simSettings.outputPoints, 50);
}

// The numbers of the two inverted lines stand in the same four columns after their labels:
// the cell before them is blank on both lines, also for a number of four digits.
TEST_F(SettingsTest, PointsWindowNumbersStandApartFromTheirLabels) {
  static std::string cells[2];
  cells[0].clear(), cells[1].clear();
  backend.pollInput = [] {
    if (!cells[0].empty()) return;
    for (int line = 0; line < 2; ++line)
      for (int y = 51 + 8 * line; y < 59 + 8 * line; ++y)
        for (int x = 312 + 15 * 8; x < 312 + 16 * 8; ++x) cells[line] += screen.pixels[y][x] ? '#' : '.';
    pushKey(27);
  };
  pointsWindow();
  EXPECT_EQ(cells[0], cells[1]);
}

TEST_F(SettingsTest, RunTimeText) {
  EXPECT_EQ(runTimeText(0), "Time of run:  00:00:00.00");
  EXPECT_EQ(runTimeText(((1 * 60 + 2) * 60 + 3) * 100 + 4), "Time of run:  01:02:03.04");
  EXPECT_EQ(runTimeText(-5), "Time of run:  00:00:00.00");
}
// The time box, seen while it waits for its key: the whole box inverted, so its frame is dark.
TEST_F(SettingsTest, TimeBoxSidesAreThreePixelsAboutTheirColumns) {
  static std::string row;
  row.clear();
  backend.pollInput = [] {
    if (!row.empty()) return;
    for (int x = 211; x <= 216; ++x) row += screen.pixels[132][x] ? '#' : '.';
    row += ' ';
    for (int x = 424; x <= 429; ++x) row += screen.pixels[132][x] ? '#' : '.';
    pushKey(' ');
  };
  showRunTime(0);
  EXPECT_EQ(row, "#...## ##...#");
  EXPECT_EQ(pixels(210, 125, 430, 139), 0);  // the screen is put back
}
}  // namespace
