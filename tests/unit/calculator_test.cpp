// The calculator's logic: block names, the grammar of its lines, the transfer function of each
// named kind, the coefficient listing, and the frequency response with its phase rules.
#include <cmath>
#include <vector>
#include "model/diagram.h"
#include "platform/screen.h"
#include "tfcalc/block_names.h"
#include "tfcalc/calculator.h"
#include "tfcalc/calculator_lines.h"
#include "tfcalc/calculator_screen.h"
#include "tfcalc/expressions.h"
#include "tfcalc/frequency_response.h"
#include "ui_fixture.h"

using namespace BlockKind;  // the kinds by name

namespace {
// Gives each test an empty diagram and an empty calculator. The base fixture is set up first and
// torn down last, so the resets run while it is still in place.
class CalculatorTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    registerStrokedFont();
    resetDiagram();
    resetCalculator();
    resetPolynomials();
    initCalculator();
  }
  void TearDown() override {
    resetCalculator();
    resetDiagram();
    UiTest::TearDown();
  }
  // A gain of 2 (A), an integrator 1/s (B), a constant (unnamed) and a lag 1/(2s + 1) (C).
  static void threeLinearBlocks() {
    // The blocks are numbered 1 to 4 in the order they are appended. The constant takes number 3
    // but no name, so the letter C belongs to block 4.
    appendNewBlock(Gain, {2}, 0, 0, 20, 20);
    appendNewBlock(Integrator, {1, 0}, 0, 0, 100, 20);
    appendNewBlock(Constant, {1}, 0, 0, 180, 20);
    appendNewBlock(FirstOrderLag, {1, 2, 0}, 0, 0, 260, 20);
    ASSERT_TRUE(nameBlocks());
  }
  // The first n coefficients, where the index is the power of s: {1, 2} means 1 + 2s.
  static std::vector<Single> places(const Polynomial& p, int n) { return {p.c, p.c + n}; }
  // In memoryCounts the second index selects the part: 0 for the numerator, 1 for the denominator.
  // A count is the number of coefficients, one more than the degree.
  static std::vector<Single> memoryNumerator(int k) {
    return places(calculator.memoryNumerator[k], calculator.memoryCounts[k][0]);
  }
  static std::vector<Single> memoryDenominator(int k) {
    return places(calculator.memoryDenominator[k], calculator.memoryCounts[k][1]);
  }
};

// A copy of the whole framebuffer.
std::vector<uint8_t> framebuffer() {
  // The end is found by adding a size in bytes to a pixel pointer, which relies on a pixel being
  // one byte.
  return {&screen.pixels[0][0], &screen.pixels[0][0] + sizeof screen.pixels};
}

// A space in the digit place means a name of one letter.
std::string nameText(BlockName n) { return n.digit == ' ' ? std::string(1, n.letter) : std::string{n.letter, n.digit}; }

TEST_F(CalculatorTest, NamesSkipLAndMAndGoOnWithDigits) {
  std::vector<std::string> names;
  BlockName n{'A', ' '};
  // 24 letters fill entries 0 to 23, and 24 letters with ten digits fill the next 240, up to entry
  // 263. The 265th name is the first one after the wrap.
  for (int i = 1; i <= 265; ++i, n = nextBlockName(n)) names.push_back(nameText(n));
  EXPECT_EQ(names[10], "K");
  EXPECT_EQ(names[11], "N");
  EXPECT_EQ(names[23], "Z");
  EXPECT_EQ(names[24], "A0");
  EXPECT_EQ(names[263], "Z9");
  EXPECT_EQ(names[264], "A0");  // the names after Z9 start the digits again
}

TEST_F(CalculatorTest, OnlyTheTwelveLinearKindsAreNamed) {
  threeLinearBlocks();
  EXPECT_EQ(blockNamed('A', ' '), 1);
  EXPECT_EQ(blockNamed('B', ' '), 2);
  EXPECT_EQ(blockNamed('C', ' '), 4);
  // Zero stands for a name that no block has, which works because block numbers start at 1.
  EXPECT_EQ(blockNamed('D', ' '), 0);
  markModelChanged();
  EXPECT_EQ(blockNaming.blockNames, nullptr);  // a change of the model drops the names
}

TEST_F(CalculatorTest, NoNameableBlockIsMessage15) {
  // One key press is queued for each of the two alerts the test expects.
  typeKeys("Space Space");
  // The diagram is still empty here; the second call meets blocks, but none that can be named.
  EXPECT_FALSE(nameBlocks());
  appendNewBlock(Constant, {1});
  appendNewBlock(MeanSquare, {1});  // the mean square has no transfer function
  EXPECT_FALSE(nameBlocks());
  EXPECT_EQ(messages.alerts, (std::vector<int>{15, 15}));
  EXPECT_EQ(blockNaming.blockNames, nullptr);
}

TEST_F(CalculatorTest, LinesThatAreRefusedNameTheirMessageAndPosition) {
  threeLinearBlocks();
  struct Case { const char* line; int message, position; };
  // Positions count characters from 1, and the end of the line counts as one more: "M1=A" stops at
  // 5, after its four characters. A number too large for a single is reported at its first
  // character, so 1E99 gives 4. An empty memory gives position 0. The cases with M2 and M3 rely on
  // no earlier line having stored anything.
  const Case cases[] = {
      {"M1=A", 31, 5},      {"M1=AB", 34, 5},     {"A=M3", 31, 3},     {"M3=?", 36, 0},
      {"X=?", 32, 1},       {"D=?", 32, 1},       {"M=?", 31, 2},      {"M1", 31, 3},
      {"5+=?", 31, 2}, {"5=?", 33, 2},       {"M1=-2*A", 31, 4},   {"M1=A%B", 34, 5},   {"M1=A+", 31, 5},
      {"M1=1E-3*A", 33, 6}, {"M1=1.5.3*A", 33, 7}, {"M1=1E99*A", 33, 4}, {"M1=A/0", 35, 6},
      {"M1=A/M2", 36, 0},   {"M1?", 31, 3},       {"M", 31, 1},        {"M1=", 31, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseLine(c.line), LineOutcome::refused) << c.line;
    EXPECT_EQ(parsing.error.message, c.message) << c.line;
    EXPECT_EQ(parsing.error.position, c.position) << c.line;
  }
  // A count of 0 marks a memory as empty, so this shows that none of the refused lines left a
  // result behind.
  for (int k = 0; k < memoryCount; ++k) EXPECT_EQ(calculator.memoryCounts[k][0], 0) << k;
}

TEST_F(CalculatorTest, LinesThatStoreGiveTheCombinedCoefficients) {
  threeLinearBlocks();
  struct Case { const char* line; int memory; std::vector<Single> num, den; };
  // The order matters, since later lines use earlier results: M4 needs the M2 made by B*C, and M6
  // needs M5. M1 = A + B is 2 + 1/s = (1 + 2s)/s, hence {1, 2} over {0, 1}. M6 multiplies out both
  // denominators, (1 + 2s)(1 + 2s) = 1 + 4s + 4s^2, and its cancelled numerator keeps both places.
  const Case cases[] = {
      {"M0=2*3", 0, {6}, {1}},
      {"M 1 = A + B", 1, {1, 2}, {0, 1}},         // 2 + 1/s
      {"M1=A*2+B", 1, {4}, {1}},                  // the rest of the line is ignored
      {"M2=2-A", 2, {0}, {1}},
      {"M2=B*C", 2, {1}, {0, 1, 2}},              // 1/(s(2s + 1))
      {"M3=B/B", 3, {1}, {1}},                    // s/s loses its factor S
      {"M4=M2/M2", 4, {1, 2}, {1, 2}},            // no reduction beyond S: (2s+1)/(2s+1)
      {"M5=1.5*C", 5, {1.5f}, {1, 2}},
      {"M6=M5-M5", 6, {0, 0}, {1, 4, 4}},
      {"M7=0*B", 7, {0}, {1}},                    // the numerator keeps one place
  };
  for (const Case& c : cases) {
    // Fatal, because the cases after a failed store would compute with the wrong memory.
    ASSERT_EQ(parseLine(c.line), LineOutcome::stored) << c.line << " " << parsing.error.message;
    EXPECT_EQ(memoryNumerator(c.memory), c.num) << c.line;
    EXPECT_EQ(memoryDenominator(c.memory), c.den) << c.line;
  }
  ASSERT_EQ(parseLine("M5=M5*M5"), LineOutcome::stored);  // works on copies: squared
  // M5 held 1.5/(1 + 2s), so the square is 2.25/(1 + 4s + 4s^2). Writing into M5 before both
  // operands were read would give something else.
  EXPECT_EQ(memoryNumerator(5), (std::vector<Single>{2.25f}));
  EXPECT_EQ(memoryDenominator(5), (std::vector<Single>{1, 4, 4}));
  // A query stores nothing in a memory; its transfer function is found in calculator.left.
  ASSERT_EQ(parseLine("C=?"), LineOutcome::query);
  EXPECT_EQ(places(calculator.left.denominator, calculator.left.denominatorCount), (std::vector<Single>{1, 2}));
  // L is skipped as a block name, so an L before the equals sign cannot mean a block.
  EXPECT_EQ(parseLine("L=A"), LineOutcome::frequency);
}

TEST_F(CalculatorTest, ADegreeAbove30StoresNothing) {
  typeKeys("Space");
  threeLinearBlocks();
  ASSERT_EQ(parseLine("M1=C*C"), LineOutcome::stored);
  // C*C has degree 2 and the three squarings raise it to 4, 8 and 16, which is 17 coefficients.
  // The next squaring would need degree 32.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(parseLine("M1=M1*M1"), LineOutcome::stored);
  EXPECT_EQ(calculator.memoryCounts[1][1], 17);
  const std::vector<Single> before = memoryDenominator(1);
  EXPECT_EQ(parseLine("M1=M1*M1"), LineOutcome::refused);
  EXPECT_EQ(parsing.error.message, 37);
  EXPECT_EQ(messages.alerts, std::vector<int>{37});  // shown once
  // The earlier result must survive the refusal, so the degree has to be checked before the memory
  // is overwritten.
  EXPECT_EQ(memoryDenominator(1), before);
}

TEST_F(CalculatorTest, EachNamedKindHasItsTransferFunction) {
  struct Case { BlockType type; std::vector<Single> params, num, den; };
  // Coefficients run from the lowest power up, and initial values at the end of the parameters do
  // not enter them. For the oscillatory link with T = 0.5 and xi = 0.3 the denominator is 1 + 2 *
  // 0.3 * 0.5 s + 0.5^2 s^2, or {1, 0.3, 0.25}. The two lags multiply out to 1 + (0.5 + 0.25)s +
  // 0.5 * 0.25 s^2, or {1, 0.75, 0.125}.
  const Case cases[] = {
      {TransferFunctionBlock, {1, 2, 1, 3, 1, 4, 5, 0, 0, 0}, {6, 2}, {5, 4, 1}},  // 2(s + 3)/(s^2 + 4s + 5)
      {Integrator, {3, 0}, {3}, {0, 1}},
      {FirstOrderLag, {2, 0.5f, 0}, {2}, {1, 0.5f}},
      {OscillatoryLink, {2, 0.5f, 0.3f, 0, 0}, {2}, {1, 0.3f, 0.25f}},
      {LeadLag, {2, 3, 4, 0}, {2, 6}, {1, 4}},
      {PadeDelay, {2, 0.5f, 0}, {4, -1}, {2, 0.5f}},
      {TwoLags, {2, 0.5f, 0.25f, 0, 0}, {2}, {1, 0.75f, 0.125f}},
      {IntegratorWithLag, {2, 0.5f, 0, 0}, {2}, {0, 1, 0.5f}},
      {IntegratorWithOscillation, {2, 0.5f, 0.3f, 0, 0, 0}, {2}, {0, 1, 0.3f, 0.25f}},
      {ForcedOscillatoryLink, {2, 3, 0.5f, 0.3f, 0, 0}, {2, 6}, {1, 0.3f, 0.25f}},
      {RealDifferentiator, {2, 0.5f, 0}, {0, 2}, {1, 0.5f}},
      {Gain, {2}, {2}, {1}},
  };
  for (const Case& c : cases) {
    Block b;
    b.type = c.type;
    b.paramCount = static_cast<int16_t>(c.params.size());
    // The block holds only a pointer to its parameters. They are copied because the cases are
    // const, and the copy must stay alive during the call.
    std::vector<Single> params = c.params;
    b.params = params.data();
    TransferFunction tf = blockTransferFunction(b);
    EXPECT_EQ(places(tf.numerator, tf.numeratorCount), c.num) << "kind " << c.type;
    EXPECT_EQ(places(tf.denominator, tf.denominatorCount), c.den) << "kind " << c.type;
  }
}

TEST_F(CalculatorTest, ADamagedGeneralBlockIsReadWithinItsParameters) {
  std::vector<Single> params = {80, 1, 1};  // a degree beyond the capacity, values missing
  Block b;
  b.type = TransferFunctionBlock;
  b.paramCount = 3;
  b.params = params.data();
  TransferFunction tf = blockTransferFunction(b);
  // The count is cut to what the arrays hold instead of the 81 places that degree 80 asks for, and
  // a denominator with no values to read still has one place.
  EXPECT_EQ(tf.numeratorCount, PolynomialCapacity);
  EXPECT_EQ(tf.denominatorCount, 1);
  EXPECT_EQ(tf.numerator[PolynomialCapacity - 1], 1);
}

// The listing draws what the default font draws for its texts.
TEST_F(CalculatorTest, CoefficientsAreListedLowestPowerFirst) {
  int x = resultLeftX, y = 150;
  printCoefficient(1, 0, x, y);
  printCoefficient(2, 1, x, y);
  printCoefficient(-0.5f, 2, x, y);
  const std::vector<uint8_t> drawn = framebuffer();
  clearDevice();
  setTextStyle(defaultFont, horizDir, 1);
  // The three coefficients make 17 characters of 8 pixels, so the raised 2 starts at 161 + 136 and
  // stands one pixel higher. It advances x by another 16.
  outTextXY(161, 150, " 1. + 2.*S -0.5*S");
  setTextStyle(smallFont, horizDir, 3);
  outTextXY(161 + 8 * 17, 149, "2");
  EXPECT_TRUE(drawn == framebuffer());
  EXPECT_EQ(x, 161 + 8 * 17 + 16);
  int powerRows = 0;  // the raised power is tall enough to read: six rows at least
  // Counts the rows with at least one lit pixel in the cell of the power. The comparison above
  // would also hold if both drawings were equally unreadable.
  for (int row = 140; row < 160; ++row) powerRows += pixels(161 + 8 * 17, row, 161 + 8 * 17 + 15, row) > 0;
  EXPECT_GE(powerRows, 6);
  // The text has 16 characters, so from 520 it would run to 648. It moves down one line of 8
  // pixels and starts again at 161; power 1 adds no raised figure.
  x = 520;
  printCoefficient(1.5e-9f, 1, x, y);  // " + 1.50000E-09*S" leaves no room: a new line first
  EXPECT_EQ(y, 158);
  EXPECT_EQ(x, 161 + 8 * 16);
}

// A box that has scrolled shows its kept lines as if drawn at their new rows: every glyph row
// and every raised power moves with its line, and nothing of the dropped line stays.
TEST_F(CalculatorTest, ScrolledLinesKeepEveryRowOfTheirText) {
  struct Box { int left, right, top, firstY; bool listing; };
  for (Box b : {Box{inputLeftX, inputRightX, inputTopY, 151, false},
                Box{resultLeftX, resultRightX, resultTopY, 150, true}}) {
    auto drawLines = [&](int first, int count) {
      for (int k = 0; k < count; ++k) {
        int x = b.left + 3, y = b.firstY + 8 * k;
        std::string text = "M0=M2*D";
        text[1] = static_cast<char>('0' + first + k);
        if (!b.listing) {
          drawDefaultText(x, y + 1, text);
          continue;
        }
        printCoefficient(static_cast<Single>(first + k), 0, x, y);
        // Powers from 10 up give two raised digits, which reach above the text row and would show
        // a scroll that cuts off rows.
        printCoefficient(-2.5f, 10 + first + k, x, y);
      }
    };
    clearDevice();
    drawLines(0, 6);
    // The position is that of the sixth and last line, so a new line has to scroll the box; y
    // stays where it was.
    int x = b.left, y = b.firstY + 40;
    newOutputLine(b.left, b.right, b.top, x, y);
    EXPECT_EQ(y, b.firstY + 40);
    const std::vector<uint8_t> scrolled = framebuffer();
    clearDevice();
    drawLines(1, 5);
    const std::vector<uint8_t> expected = framebuffer();
    // Only the box itself is compared, since the rest of the screen is no part of the scroll.
    for (int row = b.top; row <= 198; ++row)
      for (int col = b.left; col <= b.right; ++col) {
        size_t at = static_cast<size_t>(row) * frameWidth + col;
        ASSERT_EQ(scrolled[at], expected[at]) << "box from x " << b.left << ", row " << row << " x " << col;
      }
  }
}

TEST_F(CalculatorTest, ResponseOfALagMatchesItsAmplitudeAndPhase) {
  TransferFunction lag;
  lag.numeratorCount = 1, lag.denominatorCount = 2;
  lag.numerator[0] = 1, lag.denominator[0] = 1, lag.denominator[1] = 1;
  static FrequencyCurves c;
  // The 300 steps cover the five decades from 0.01 to 1000 in equal ratios, 60 to a decade, so w =
  // 1 is point 120. Mode 1 gives decibels and degrees.
  frequencyResponse(301, lag, 0.01L, 1000.0L, 1, c);
  EXPECT_NEAR(c.first[0], 0, 0.001);
  EXPECT_NEAR(c.second[0], -0.573, 0.001);
  EXPECT_NEAR(c.first[120], -3.0103, 0.001);  // w = 1
  EXPECT_NEAR(c.second[120], -45.0, 0.01);
  EXPECT_NEAR(c.first[300], -60, 0.001);
  EXPECT_NEAR(c.second[300], -89.96, 0.02);
  // Mode 0 gives the real and imaginary parts. At w = 1 the lag is 1/(1 + j) = 0.5 - 0.5j, and
  // that is also the lowest point of the imaginary part.
  frequencyResponse(301, lag, 0.01L, 1000.0L, 0, c);
  EXPECT_NEAR(c.first[120], 0.5, 1e-6);
  EXPECT_NEAR(c.second[120], -0.5, 1e-6);
  EXPECT_NEAR(c.secondMin, -0.5, 1e-4);
}

TEST_F(CalculatorTest, PhaseIsContinuedPast180) {
  TransferFunction tf;  // 1/(s + 1)^4: the denominator's phase runs on to 360
  tf.numeratorCount = 1, tf.denominatorCount = 5;
  const Single d[] = {1, 4, 6, 4, 1};
  tf.numerator[0] = 1;
  for (int i = 0; i < 5; ++i) tf.denominator[i] = d[i];
  static FrequencyCurves c;
  frequencyResponse(301, tf, 0.01L, 1000.0L, 1, c);
  // Neighbouring frequencies differ by about 4 percent, which turns this phase by less than 5
  // degrees, whereas a wrap at 180 would show as a jump of 360.
  for (int k = 1; k < c.count; ++k) EXPECT_LT(std::fabs(c.second[k] - c.second[k - 1]), 10) << k;
  // The phase is -4 atan(w): four times -45 at w = 1, and close to -360 at w = 1000.
  EXPECT_NEAR(c.second[120], -180.0, 0.1);
  EXPECT_LT(c.second[300], -355);
}

TEST_F(CalculatorTest, ResponsesStayFiniteForPolesOnTheAxisAndHighDegrees) {
  // The sweep starts at w = 1, so its first point lands exactly on the pole, where the denominator
  // 1 - w^2 is 0.
  TransferFunction pole;  // 1/(s^2 + 1) at w = 1
  pole.numeratorCount = 1, pole.denominatorCount = 3;
  pole.numerator[0] = 1, pole.denominator[0] = 1, pole.denominator[2] = 1;
  // In mode 1 the amplitude of a zero response would be the logarithm of 0.
  TransferFunction zero;  // 0/1
  zero.numerator[0] = 0, zero.denominator[0] = 1;
  TransferFunction high;  // s^50 / 1 far up
  high.numeratorCount = 51;
  // At w = 1e38 the magnitude is about 1e1900 * 1e60 = 1e1960, far beyond the range of a double.
  high.numerator[50] = 1e30f, high.denominator[0] = 1e-30f;
  static FrequencyCurves c;
  for (const TransferFunction* tf : {&pole, &zero, &high})
    for (int mode : {0, 1}) {
      frequencyResponse(301, *tf, 1.0L, 1e38L, mode, c);
      for (int k = 0; k < c.count; ++k) {
        ASSERT_TRUE(std::isfinite(c.first[k]) && std::isfinite(c.second[k])) << mode << " " << k;
      }
    }
}
}  // namespace
