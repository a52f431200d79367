// Recorded runs of a model that holds every block kind, with every method, against checksums
// of their results taken from the engine as it was first made right (and again when the output
// times were put on their grid): a change of the engine's inner workings must leave every
// recorded value and every memory parameter bit for bit as it was.
#include <cstdint>
#include <cstring>
#include "sim_fixture.h"

using namespace BlockKind;  // the kinds by name

namespace {
class ReferenceRunTest : public SimTest {
 public:
  // Every kind once (the transfer-function block twice: strictly proper and not), fed by a
  // sine, with a feedback loop through a lag. Sources first, as they are numbered 1..10.
  static void buildModel() {
    int sine = add(SineSource, {2});
    int clock = add(Clock, {});
    add(Constant, {0.5f});
    add(Ramp, {0.3f});
    add(Parabola, {0.2f});
    int square = add(SquareWave, {3});
    add(TriangleWave, {3});
    int saw = add(Sawtooth, {3});
    add(UniformNoise, {0, 1});
    add(NormalNoise, {0});
    add(TransferFunctionBlock, {0, 1, 1, 1, 0.5f, 1, 0, 0.2f, 0}, sine);
    add(TransferFunctionBlock, {1, 2, 1, 0, 1, 1, 0, 0.1f}, sine);
    add(Integrator, {1, 0}, sine);
    add(FirstOrderLag, {1, 0.5f, 0}, sine);
    add(OscillatoryLink, {1, 0.2f, 0.3f, 0, 0}, sine);
    add(LeadLag, {1, 0.3f, 0.5f, 0}, sine);
    add(PadeDelay, {1, 0.4f, 0}, sine);
    add(TwoLags, {1, 0.3f, 0.5f, 0, 0}, sine);
    add(IntegratorWithLag, {1, 0.5f, 0, 0}, sine);
    add(IntegratorWithOscillation, {1, 0.2f, 0.3f, 0, 0, 0}, sine);
    add(ForcedOscillatoryLink, {1, 0.1f, 0.2f, 0.3f, 0, 0}, sine);
    add(MeanSquare, {0}, sine);
    add(RealDifferentiator, {1, 0.2f, 0}, sine);
    add(Difference, {}, sine, clock);
    add(Sum, {}, sine, clock);
    add(Product, {}, sine, clock);
    add(Quotient, {}, sine, saw);
    add(SquareLaw, {2}, sine);
    add(SquareRoot, {1}, sine);
    int e = add(Exponential, {1}, sine);
    add(NaturalLog, {1}, e);
    add(DecimalLog, {1}, e);
    add(SineFunction, {1}, sine);
    add(CosineFunction, {1}, sine);
    add(TangentFunction, {}, sine);
    add(ArcTangentFunction, {}, sine);
    add(AbsoluteValue, {}, sine);
    add(LogicalAnd, {}, sine, square);
    add(LogicalOr, {}, sine, square);
    add(LogicalNot, {}, sine);
    add(RunningMinimum, {0}, sine);
    add(RunningMaximum, {0}, sine);
    add(Switch, {}, sine, square);
    add(Gain, {2}, sine);
    add(Saturation, {1, -0.5f, 0.5f}, sine);
    add(DeadZone, {1, -0.2f, 0.2f}, sine);
    add(DeadZoneWithSaturation, {1, -0.8f, -0.2f, 0.2f, 0.8f}, sine);
    add(IdealRelay, {1, -1}, sine);
    add(HysteresisRelay, {-0.5f, 0.5f, 1}, sine);
    add(ThreePositionRelay, {-0.8f, -0.4f, 0.4f, 0.8f, 0}, sine);
    add(Backlash, {1, 0.2f, 0}, sine);
    add(TwoSlopeGain, {1, 2}, sine);
    add(TableFunction, {-1, 0, 1, 0, 1, 0}, sine);
    int diff = add(Difference, {}, sine);
    int loop = add(FirstOrderLag, {1, 0.5f, 0}, diff);
    connect(diff, sine, loop);
  }

  static void mix(uint64_t& h, const void* data, size_t bytes) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }

  // FNV-1a over every recorded value, the end time and every block's parameters.
  static uint64_t runChecksum() {
    uint64_t h = 14695981039346656037ull;
    for (int b = 1; b <= diagram.blockCount; ++b) {
      std::vector<Single> c = column(b);
      mix(h, c.data(), c.size() * sizeof(Single));
      const Block* block = blockNode(b);
      mix(h, block->params, block->paramCount * sizeof(Single));
    }
    mix(h, &run.t, sizeof run.t);
    return h;
  }
};

TEST_F(ReferenceRunTest, EveryMethodRecordsWhatItAlwaysRecorded) {
  struct MethodCase {
    int method;
    Single step, tolerance;
    uint64_t checksum;
  };
  const MethodCase cases[] = {
      {1, 0, 1e-4f, 0x5e11a62f9255e992ull},
      {2, 0, 1e-4f, 0x2cf080473e968f9bull},
      {3, 0.01f, 0, 0xf7e62801a7e812a1ull},
      {4, 0.005f, 0, 0xb19d31e96064e4bdull},
  };
  for (const MethodCase& c : cases) {
    SCOPED_TRACE(c.method);
    resetAll();
    useMethod(c.method, c.step, c.tolerance, 5);
    buildModel();
    ASSERT_TRUE(simulate());
    ASSERT_EQ(integration.errorBlock, 0);
    ASSERT_EQ(results.pointCount, 100);
    EXPECT_EQ(runChecksum(), c.checksum) << std::hex << "0x" << runChecksum();
  }
}
}  // namespace
