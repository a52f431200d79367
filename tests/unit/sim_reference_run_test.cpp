// Recorded runs of a model that holds every block kind, with every method, against checksums
// of their results taken from the engine as it was first made right: a change of the engine's
// inner workings must leave every recorded value and every memory parameter bit for bit as it was.
#include <cstdint>
#include <cstring>
#include "sim_fixture.h"

namespace {
class ReferenceRunTest : public SimTest {
 public:
  // Every kind once (the transfer-function block twice: strictly proper and not), fed by a
  // sine, with a feedback loop through a lag. Sources first, as they are numbered 1..10.
  static void buildModel() {
    int sine = add(16, {2});
    int clock = add(20, {});
    add(13, {0.5f});
    add(14, {0.3f});
    add(15, {0.2f});
    int square = add(17, {3});
    add(18, {3});
    int saw = add(19, {3});
    add(21, {0, 1});
    add(22, {0});
    add(1, {0, 1, 1, 1, 0.5f, 1, 0, 0.2f, 0}, sine);
    add(1, {1, 2, 1, 0, 1, 1, 0, 0.1f}, sine);
    add(2, {1, 0}, sine);
    add(3, {1, 0.5f, 0}, sine);
    add(4, {1, 0.2f, 0.3f, 0, 0}, sine);
    add(5, {1, 0.3f, 0.5f, 0}, sine);
    add(6, {1, 0.4f, 0}, sine);
    add(7, {1, 0.3f, 0.5f, 0, 0}, sine);
    add(8, {1, 0.5f, 0, 0}, sine);
    add(9, {1, 0.2f, 0.3f, 0, 0, 0}, sine);
    add(10, {1, 0.1f, 0.2f, 0.3f, 0, 0}, sine);
    add(11, {0}, sine);
    add(12, {1, 0.2f, 0}, sine);
    add(23, {}, sine, clock);
    add(24, {}, sine, clock);
    add(25, {}, sine, clock);
    add(26, {}, sine, saw);
    add(27, {2}, sine);
    add(28, {1}, sine);
    int e = add(29, {1}, sine);
    add(30, {1}, e);
    add(31, {1}, e);
    add(32, {1}, sine);
    add(33, {1}, sine);
    add(34, {}, sine);
    add(35, {}, sine);
    add(36, {}, sine);
    add(37, {}, sine, square);
    add(38, {}, sine, square);
    add(39, {}, sine);
    add(40, {0}, sine);
    add(41, {0}, sine);
    add(42, {}, sine, square);
    add(43, {2}, sine);
    add(44, {1, -0.5f, 0.5f}, sine);
    add(45, {1, -0.2f, 0.2f}, sine);
    add(46, {1, -0.8f, -0.2f, 0.2f, 0.8f}, sine);
    add(47, {1, -1}, sine);
    add(48, {-0.5f, 0.5f, 1}, sine);
    add(49, {-0.8f, -0.4f, 0.4f, 0.8f, 0}, sine);
    add(50, {1, 0.2f, 0}, sine);
    add(51, {1, 2}, sine);
    add(52, {-1, 0, 1, 0, 1, 0}, sine);
    int diff = add(23, {}, sine);
    int loop = add(3, {1, 0.5f, 0}, diff);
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
      {1, 0, 1e-4f, 0x883e50e78b7f21c2ull},
      {2, 0, 1e-4f, 0x3de7006aff67eb71ull},
      {3, 0.01f, 0, 0x5d3dfca65332be35ull},
      {4, 0.005f, 0, 0xeba636488a906272ull},
  };
  for (const MethodCase& c : cases) {
    SCOPED_TRACE(c.method);
    resetAll();
    simSettings.integrationMethod = static_cast<uint8_t>(c.method);
    simSettings.fixedStep = c.step;
    simSettings.tolerance = c.tolerance;
    simSettings.tK = 5;
    buildModel();
    ASSERT_TRUE(simulate());
    ASSERT_EQ(integration.errorBlock, 0);
    ASSERT_EQ(results.pointCount, 100);
    EXPECT_EQ(runChecksum(), c.checksum) << std::hex << "0x" << runChecksum();
  }
}
}  // namespace
