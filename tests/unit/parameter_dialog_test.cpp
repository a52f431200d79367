// The parameter dialog for a new block: the defaults on acceptance, kinds without rows, the
// running minimum and maximum, and the placement check at the end of the line being drawn.
#include "ui_fixture.h"
#include "editor/parameter_dialog.h"
#include "model/block_library.h"
#include "model/diagram.h"

namespace {
class ParameterDialogTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(openBlockLibrary());
    lines.lineMode = 1;
  }
  void TearDown() override {
    resetBlockLibrary();
    UiTest::TearDown();
  }

  struct Outcome {
    int result = -1;
    std::vector<Single> params;
  };
  // A new block of `kind` through the dialog on the text screen, with the keys of `script`.
  static Outcome newBlock(BlockType kind, const std::string& script) {
    typeKeys(script);
    enterTextScreen();
    Single* params = nullptr;
    int16_t count = 0;
    Outcome out;
    editParameters(kind, params, count, false, out.result);
    if (params) out.params.assign(params, params + count);
    freeParams(params, count);
    return out;
  }

  static bool screenShows(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
      if (textRow(row, 1, 80).find(text) != std::string::npos) return true;
    return false;
  }
};
}  // namespace

TEST_F(ParameterDialogTest, ANewBlockTakesTheDefaultsOrWhatWasTyped) {
  EXPECT_EQ(newBlock(BlockKind::FirstOrderLag, "Enter").params, (std::vector<Single>{1, 0.2f, 0}));
  EXPECT_EQ(newBlock(BlockKind::FirstOrderLag, "Down \"3\" Enter").params, (std::vector<Single>{1, 3, 0}));
  Outcome none = newBlock(BlockKind::Difference, "\"5\" Enter");  // no rows: the typed key means nothing
  EXPECT_EQ(none.result, 1);
  EXPECT_TRUE(none.params.empty());
  EXPECT_EQ(newBlock(BlockKind::RunningMinimum, "Enter").params, std::vector<Single>{1e38f});
  EXPECT_EQ(newBlock(BlockKind::RunningMaximum, "F10").params, std::vector<Single>{-1e38f});
  EXPECT_EQ(newBlock(BlockKind::FirstOrderLag, "\"4\" Esc").result, 0);
  // A transfer function: the degrees m = 0, n = 1 by default, then K = 1 and a0 typed.
  EXPECT_EQ(newBlock(BlockKind::TransferFunctionBlock, "Enter Down Right \"2\" Enter").params,
            (std::vector<Single>{0, 1, 0, 2, 0, 0, 0}));
}

TEST_F(ParameterDialogTest, ThePlacementCheckAtTheEndOfTheLine) {
  // Without a line source the line turns right, whatever its direction was.
  lines.lineDirection = dirUp;
  EXPECT_EQ(newBlock(BlockKind::Ramp, "Enter").result, 1);
  EXPECT_EQ(lines.lineDirection, dirRight);
  // A source kind at the end of a line with a source: refused at the first typed character.
  lines.lineSource = 2;
  Outcome source = newBlock(BlockKind::Ramp, "\"5\" Space");
  EXPECT_EQ(source.result, 0);
  EXPECT_TRUE(source.params.empty());
  EXPECT_TRUE(screenShows("A block without an input (a source) cannot be placed"));
  EXPECT_TRUE(keyQueueEmpty()) << "the box took the key after the refused character";
  // Any kind at the end of a vertical line.
  lines.lineDirection = dirDown;
  EXPECT_EQ(newBlock(BlockKind::FirstOrderLag, "Enter Space").result, 0);
  EXPECT_TRUE(screenShows("A block can only be placed at the end of a horizontal"));
  lines.lineDirection = dirLeft;
  EXPECT_EQ(newBlock(BlockKind::FirstOrderLag, "Enter").result, 1);
}
