/*
 * Checks arithmetic on polynomials and on transfer functions built from them. Coefficients run
 * upwards from the constant, so {1, 2} is 1 + 2 S, and a count travels beside each array because
 * the array does not tell its own length. A result may have at most 31 coefficients; beyond that
 * alert 37 is raised, and the tests that provoke it queue an Enter beforehand. Combinations
 * multiply out the fractions and then cancel common factors S, reporting failure through the
 * shared polynomials state, which SetUp resets before each test.
 */
#include <initializer_list>
#include <vector>
#include "tfcalc/polynomial.h"
#include "ui_fixture.h"

namespace {
class PolynomialTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    resetPolynomials();
  }
  static Polynomial poly(std::initializer_list<Single> c) {
    Polynomial p;
    int i = 0;
    for (Single v : c) p[i++] = v;
    return p;
  }
  static Polynomial ramp(int count) {  // 1 + 2 S + 3 S^2 + ...
    Polynomial p;
    for (int i = 0; i < count; ++i) p[i] = static_cast<Single>(i + 1);
    return p;
  }
  static std::vector<Single> places(const Polynomial& p, int count) {
    return std::vector<Single>(p.c, p.c + count);
  }
};

TEST_F(PolynomialTest, SumsAndDifferencesOfUnequalLength) {
  int16_t n = 0;
  Polynomial r;
  ASSERT_TRUE(addPolynomials(2, 3, poly({1, 2}), poly({3, 4, 5}), n, r));
  EXPECT_EQ(places(r, n), (std::vector<Single>{4, 6, 5}));
  ASSERT_TRUE(subtractPolynomials(2, 3, poly({1, 2}), poly({3, 4, 5}), n, r));
  EXPECT_EQ(places(r, n), (std::vector<Single>{-2, -2, -5}));
  // The longer input sets the count of a sum, so 31 is the longest that passes; the next test goes
  // one further.
  ASSERT_TRUE(addPolynomials(31, 3, ramp(31), ramp(3), n, r));
  EXPECT_EQ(n, 31);
  EXPECT_TRUE(messages.alerts.empty());
}

TEST_F(PolynomialTest, SumWithMoreThan31CoefficientsFails) {
  typeKeys("Enter");
  int16_t n = 0;
  // The 7 is a marker: a sum of the two ramps would put 1 + 1 = 2 in this place.
  Polynomial r = poly({7});
  EXPECT_FALSE(addPolynomials(32, 3, ramp(32), ramp(3), n, r));
  EXPECT_EQ(n, 32);     // the oversized count is written
  EXPECT_EQ(r[0], 7);   // the places are not
  EXPECT_EQ(messages.alerts, std::vector<int>{37});
}

TEST_F(PolynomialTest, ProductIsTheConvolution) {
  int16_t n = 0;
  Polynomial r;
  ASSERT_TRUE(multiplyPolynomials(2, 3, poly({1, 1}), poly({1, 2, 1}), n, r));
  EXPECT_EQ(places(r, n), (std::vector<Single>{1, 3, 3, 1}));
  // A product has one coefficient fewer than its factors together: 16 + 16 - 1 = 31 just fits.
  ASSERT_TRUE(multiplyPolynomials(16, 16, ramp(16), ramp(16), n, r));
  EXPECT_EQ(n, 31);
  Polynomial a = poly({1, 2});
  // Each input coefficient is needed for several places of the result, so writing the result must
  // not disturb inputs still in use.
  ASSERT_TRUE(multiplyPolynomials(2, 2, a, a, n, a));  // the result over its own input
  EXPECT_EQ(places(a, n), (std::vector<Single>{1, 4, 4}));
}

TEST_F(PolynomialTest, ProductAboveDegree30FailsOnceInACombination) {
  typeKeys("Enter");
  int16_t rn = 0, rd = 0;
  Polynomial RN, RD;
  // The numerator would need 16 + 17 - 1 = 32 coefficients. The denominators are constants, so it
  // alone causes the failure, and only one alert may appear.
  combineTransferFunctions(tfProduct, 16, 1, 17, 1, ramp(16), poly({1}), ramp(17), poly({1}), rn, rd,
                           RN, RD);
  EXPECT_EQ(polynomials.combineFailed, 1);
  EXPECT_EQ(messages.alerts, std::vector<int>{37});
}

TEST_F(PolynomialTest, CombinationsCancelCommonS) {
  int16_t rn = 0, rd = 0;
  Polynomial RN, RD;
  // (1 + S)/S + 1/S = (2 + S)/S.
  combineTransferFunctions(tfSum, 2, 2, 1, 2, poly({1, 1}), poly({0, 1}), poly({1}), poly({0, 1}), rn,
                           rd, RN, RD);
  EXPECT_EQ(polynomials.combineFailed, 0);
  // Multiplied out, the sum is (2 S + S^2) / S^2, and one S cancels.
  EXPECT_EQ(places(RN, rn), (std::vector<Single>{2, 1}));
  EXPECT_EQ(places(RD, rd), (std::vector<Single>{0, 1}));
  // S/(S + 1) times 1/S = 1/(S + 1).
  combineTransferFunctions(tfProduct, 2, 2, 1, 2, poly({0, 1}), poly({1, 1}), poly({1}), poly({0, 1}),
                           rn, rd, RN, RD);
  EXPECT_EQ(places(RN, rn), (std::vector<Single>{1}));
  EXPECT_EQ(places(RD, rd), (std::vector<Single>{1, 1}));
  // (1/(S+2)) / (3/(S+1)) = (S + 1)/(3 S + 6).
  combineTransferFunctions(tfQuotient, 1, 2, 1, 2, poly({1}), poly({2, 1}), poly({3}), poly({1, 1}), rn,
                           rd, RN, RD);
  // Only factors S cancel; the constant 3 is not divided out of the denominator.
  EXPECT_EQ(places(RN, rn), (std::vector<Single>{1, 1}));
  EXPECT_EQ(places(RD, rd), (std::vector<Single>{6, 3}));
}

TEST_F(PolynomialTest, ZeroTimesOneOverS) {
  int16_t rn = 0, rd = 0;
  Polynomial RN, RD;
  combineTransferFunctions(tfProduct, 1, 1, 1, 2, poly({0}), poly({1}), poly({1}), poly({0, 1}), rn, rd,
                           RN, RD);
  // The zero numerator has a single coefficient. Cancelling the S of the denominator takes it
  // away, so a zero result can come back with a count of 0.
  EXPECT_EQ(rn, 0);
  EXPECT_EQ(places(RD, rd), (std::vector<Single>{1}));
}

TEST_F(PolynomialTest, DifferenceOfATransferFunctionWithItself) {
  int16_t rn = 0, rd = 0;
  Polynomial RN, RD;
  Polynomial N = poly({1, 2}), D = poly({3, 1});
  combineTransferFunctions(tfDifference, 2, 2, 2, 2, N, D, N, D, rn, rd, RN, RD);
  // The zero numerator keeps its three places: the denominator (3 + S)^2 starts with 9, so there
  // is no S to cancel, and the common factor 3 + S is left in as well.
  EXPECT_EQ(places(RN, rn), (std::vector<Single>{0, 0, 0}));
  EXPECT_EQ(places(RD, rd), (std::vector<Single>{9, 6, 1}));
}

TEST_F(PolynomialTest, CancellingEndsWhenBothAreZero) {
  int16_t nn = 3, nd = 2;
  Polynomial N = poly({0, 0, 0}), D = poly({0, 0});
  // Each step takes one coefficient from both sides. With zeros everywhere only the counts can
  // stop it: after two steps the denominator has none left and the numerator one.
  cancelCommonS(nn, nd, N, D);
  EXPECT_EQ(nd, 0);
  EXPECT_EQ(nn, 1);
}
}  // namespace
