// The diagram view: pictures clipped to the diagram area, segments clamped with arrows, the
// half-screen grid of showBlock, scrolling and the strip.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include <utility>
#include "editor/diagram_view.h"
#include "editor/line_state.h"
#include "model/diagram.h"
#include "platform/backend.h"
#include "ui_fixture.h"

// The screen toolkit's fixture with a clean diagram, view and line state.
class ViewTest : public UiTest {
 protected:
  void SetUp() override {
    resetDiagram();
    resetLineState();
    resetView();
    UiTest::SetUp();
  }
  void TearDown() override {
    resetDiagram();
    resetView();
    resetLineState();
    onCloseRequest = nullptr;
    UiTest::TearDown();
  }
  static int place(BlockType type, int x, int y) {
    Block b;
    b.type = type, b.x = static_cast<int16_t>(x), b.y = static_cast<int16_t>(y);
    return appendBlock(b);
  }
  static void segment(int x1, int y1, int x2, int y2, int direction) {
    LinkSegment s;
    s.x1 = static_cast<int16_t>(x1), s.y1 = static_cast<int16_t>(y1);
    s.x2 = static_cast<int16_t>(x2), s.y2 = static_cast<int16_t>(y2);
    s.source = 1, s.direction = static_cast<uint8_t>(direction);
    appendSegmentWorld(s);
  }
  static std::vector<uint8_t> snapshot() {
    return std::vector<uint8_t>(&screen.pixels[0][0], &screen.pixels[0][0] + sizeof screen.pixels);
  }
  static void clearScreen() { std::memset(screen.pixels, 0, sizeof screen.pixels); }
  // The picture's own width and height, from its image header.
  static int imageW(BlockType t) { return (screenText.picture[t][0] | screenText.picture[t][1] << 8) + 1; }
  static int imageH(BlockType t) { return (screenText.picture[t][2] | screenText.picture[t][3] << 8) + 1; }
};

namespace {
constexpr BlockType kind = BlockKind::Constant;  // a source, without inputs

// The picture of `kind` as it looks put whole at (100, 60), row r and column c of it.
std::vector<std::vector<uint8_t>> referencePicture(int w, int h) {
  std::memset(screen.pixels, 0, sizeof screen.pixels);
  putImage(100, 60, screenText.picture[kind], copyPut);
  std::vector<std::vector<uint8_t>> pic(h, std::vector<uint8_t>(w));
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) pic[r][c] = screen.pixels[60 + r][100 + c];
  std::memset(screen.pixels, 0, sizeof screen.pixels);
  return pic;
}
}  // namespace

TEST_F(ViewTest, PicturesAreClippedToTheDiagramArea) {
  const int w = imageW(kind), h = imageH(kind);
  const auto pic = referencePicture(w, h);
  struct Case {
    int x, y;
  } cases[] = {{-20, 60}, {620, 60}, {200, 2}, {200, 140}, {-30, 140}, {300, 60}};
  for (const Case& c : cases) {
    resetDiagram();
    place(kind, c.x, c.y);
    keys.cursorX = 500, keys.cursorY = 100;  // the cursor away from the pictures
    clearScreen();
    redrawDiagram();
    toggleCursor();
    for (int r = 0; r < h; ++r)
      for (int col = 0; col < w; ++col) {
        const int x = c.x + col, y = c.y + r;
        if (x < 0 || x > 639 || y < 0 || y > 199) continue;
        const bool inside = x >= 2 && x <= 638 && y >= 11 && y <= 147;
        EXPECT_EQ(screen.pixels[y][x], inside ? pic[r][col] : 0)
            << "block at " << c.x << "," << c.y << " pixel " << x << "," << y;
      }
  }
  resetDiagram();
  place(kind, -2 - w, 60);  // wholly left of column 2
  clearScreen();
  keys.cursorX = 500, keys.cursorY = 100;
  redrawDiagram();
  toggleCursor();
  EXPECT_EQ(pixels(0, 0, 639, 199), 0);
}

TEST_F(ViewTest, SegmentsNeedAnEndInsideAndAreClampedWithTheirArrow) {
  keys.cursorX = 300, keys.cursorY = 30;
  segment(-50, 80, 700, 80, 1);  // both ends outside: not drawn at all
  clearScreen();
  redrawDiagram();
  toggleCursor();
  EXPECT_EQ(pixels(0, 70, 639, 90), 0);

  resetDiagram();
  segment(100, 80, 700, 80, 1);
  clearScreen();
  redrawDiagram();
  toggleCursor();
  EXPECT_EQ(pixels(100, 80, 630, 80), 531);  // the line up to the arrow
  EXPECT_EQ(screen.pixels[80][99], 0);
  EXPECT_GT(pixels(630, 76, 638, 84), 0) << "the arrow at column 638";
  EXPECT_EQ(pixels(639, 0, 639, 199), 0);  // nothing beyond the area

  resetDiagram();
  segment(300, 100, 300, 400, 4);  // down, out through the strip
  clearScreen();
  redrawDiagram();
  toggleCursor();
  EXPECT_EQ(pixels(300, 100, 300, 140), 41);
  EXPECT_EQ(pixels(0, 148, 639, 199), 0);
  EXPECT_GT(pixels(295, 140, 305, 147), 0) << "the arrow at row 147";

  diagram.originX = 200;  // the view moves the segment, not the world
  clearScreen();
  redrawDiagram();
  toggleCursor();
  EXPECT_EQ(pixels(100, 100, 100, 140), 41);
}

TEST_F(ViewTest, ShowBlockMovesTheOriginOntoTheHalfScreenGrid) {
  struct Case {
    int x, y, originX, originY;
  } cases[] = {{700, 60, 636, 0},  {-10, 60, -318, 0},  {300, 60, 0, 0},  {300, 300, 0, 272},
               {0, 60, -318, 0},   {-318, 60, -636, 0}, {300, 5, 0, -68}, {640, 60, 636, 0},
               {318, 60, 0, 0},    {955, 60, 636, 0}};  // never left of the area's column 2
  for (const Case& c : cases) {
    resetDiagram();
    place(kind, c.x, c.y);
    keys.cursorX = 500, keys.cursorY = 30;
    showBlock(1, 0);
    EXPECT_EQ(diagram.originX, c.originX) << c.x << "," << c.y;
    EXPECT_EQ(diagram.originY, c.originY) << c.x << "," << c.y;
    EXPECT_GE(c.x - diagram.originX, 2) << c.x;
  }
  EXPECT_EQ(gridOriginX(700), 636);
  EXPECT_EQ(gridOriginX(-10), -318);
  // Inverted and normal pictures are each other's complement.
  resetDiagram();
  place(kind, 100, 60);
  clearScreen();
  showBlock(1, 3);
  const int w = imageW(kind), h = imageH(kind);
  const int normal = pixels(100, 60, 100 + w - 1, 60 + h - 1);
  showBlock(1, 1);
  EXPECT_EQ(pixels(100, 60, 100 + w - 1, 60 + h - 1), w * h - normal);
  EXPECT_EQ(diagram.originX, 0);
}

TEST_F(ViewTest, BlinkingEndsWhenAKeyWaitsWithThePictureNormal) {
  place(kind, 100, 60);
  clearScreen();
  showBlock(1, 3);
  const auto normal = snapshot();
  typeKeys("wait:350 Enter");
  showBlock(1, 2);
  EXPECT_TRUE(keyPressed());  // the key is left for the caller
  EXPECT_EQ(snapshot(), normal);
  EXPECT_GE(nowMs(), 350);
}

TEST_F(ViewTest, ScrollsByHalfScreensAndNeverToAViewWithoutABlock) {
  scrollView(1, 0);  // an empty model: nothing at all
  EXPECT_EQ(diagram.originX, 0);
  place(kind, 100, 60);
  place(kind, 500, 60);
  keys.cursorX = 300, keys.cursorY = 30;
  scrollView(1, 0);
  EXPECT_EQ(diagram.originX, 318);
  scrollView(-1, 0);
  scrollView(-1, 0);
  EXPECT_EQ(diagram.originX, -318);
  const auto before = snapshot();
  scrollView(-1, 0);  // both blocks would be off the screen
  EXPECT_EQ(diagram.originX, -318);
  EXPECT_EQ(snapshot(), before) << "a refused scroll draws nothing";
  diagram.originX = 0;
  scrollView(0, 1);
  EXPECT_EQ(diagram.originY, 68);  // strip shown
  scrollView(0, 1);
  EXPECT_EQ(diagram.originY, 68);
  scrollView(0, -1);
  EXPECT_EQ(diagram.originY, 0);
  placeDiagramArea(false);  // strip hidden: down to row 197
  resetDiagram();
  place(kind, 100, 100);
  scrollView(0, 1);
  EXPECT_EQ(diagram.originY, 93);
}

TEST_F(ViewTest, CursorMovesScrollWhenTheyLeaveTheArea) {
  place(kind, 100, 60);
  keys.cursorX = 635, keys.cursorY = 100;
  moveCursorTo(645, 100);  // no block would be visible after the scroll
  EXPECT_EQ(keys.cursorX, 635);
  EXPECT_EQ(diagram.originX, 0);
  place(kind, 500, 60);
  moveCursorTo(645, 100);
  EXPECT_EQ(diagram.originX, 318);
  EXPECT_EQ(keys.cursorX, 327);  // the world point 10 columns right of where it stood
  moveCursorTo(327, 10);  // above the area: up by 68, the cursor on the same world row
  EXPECT_EQ(diagram.originY, -68);
  EXPECT_EQ(keys.cursorY, 78);
  moveCursorTo(330, 80);
  EXPECT_EQ(keys.cursorX, 330);
  EXPECT_EQ(keys.cursorY, 80);
  moveCursorTo(330, 148);  // below the area: down by 68 again
  EXPECT_EQ(diagram.originY, 0);
  EXPECT_EQ(keys.cursorY, 80);
}

TEST_F(ViewTest, TheStripComesAndGoesAsItWas) {
  setUpMainScreen();
  EXPECT_EQ(view.stripShown, 1);
  EXPECT_EQ(frame.diagramBottom, 147);
  EXPECT_GT(pixels(3, 153, 636, 196), 0) << "chooser rows 1 and 2";
  toggleCursor();
  const auto shown = snapshot();
  toggleStrip();
  EXPECT_EQ(view.stripShown, 0);
  EXPECT_EQ(frame.diagramBottom, 197);
  EXPECT_EQ(pixels(2, 149, 638, 197), 0);
  EXPECT_EQ(pixels(1, 10, 1, 199) + pixels(639, 10, 639, 199), 2 * 190) << "the frame's sides";
  toggleStrip();
  EXPECT_EQ(view.stripShown, 1);
  EXPECT_EQ(frame.diagramBottom, 147);
  EXPECT_EQ(snapshot(), shown);
  drawStripRows(5);  // row 6 does not exist: only row 5
  EXPECT_GT(pixels(3, 153, 636, 174), 0);
  EXPECT_EQ(pixels(3, 176, 636, 196), 0);
}

TEST_F(ViewTest, AfterCommandActsOnEachKeyOfTheMainLoop) {
  // Blocks in every direction, so that each half-screen scroll finds one to show.
  for (auto [x, y] : {std::pair{-200, 60}, {500, 60}, {300, -30}, {300, 180}}) place(kind, x, y);
  struct Case {
    CommandCode code;
    int cursorX, cursorY, originX, originY;
  } cases[] = {
      {cmdHome, 300, 80, -318, 0}, {cmdUp, 300, 77, 0, 0},     {cmdPgUp, 300, 80, 0, -68},
      {cmdLeft, 290, 80, 0, 0},    {cmdRight, 310, 80, 0, 0},  {cmdEnd, 300, 80, 318, 0},
      {cmdDown, 300, 83, 0, 0},    {cmdPgDn, 300, 80, 0, 68},  {cmdDigit8, 300, 79, 0, 0},
      {cmdDigit2, 300, 81, 0, 0},  {cmdDigit4, 299, 80, 0, 0}, {cmdDigit6, 301, 80, 0, 0},
      {cmdF1, 300, 80, 0, 0},      {cmdF5, 300, 80, 0, 0},     {cmdF10, 300, 80, 0, 0},
      {cmdAltF1, 300, 80, 0, 0},   {cmdEsc, 300, 80, 0, 0},    {cmdEnter, 300, 80, 0, 0},
      {cmdBackspace, 300, 80, 0, 0}, {cmdOther, 300, 80, 0, 0},
      {cmdDel, 300, 80, 0, 0},  // no block under the cursor: nothing
  };
  for (const Case& c : cases) {
    diagram.originX = diagram.originY = 0;
    keys.cursorX = 300, keys.cursorY = 80;
    clearScreen();
    redrawDiagram();
    const auto before = snapshot();
    frame.lastCommand = c.code;
    afterCommand();
    EXPECT_EQ(keys.cursorX, c.cursorX) << c.code;
    EXPECT_EQ(keys.cursorY, c.cursorY) << c.code;
    EXPECT_EQ(diagram.originX, c.originX) << c.code;
    EXPECT_EQ(diagram.originY, c.originY) << c.code;
    if (c.cursorX == 300 && c.cursorY == 80 && c.originX == 0 && c.originY == 0) {
      EXPECT_EQ(snapshot(), before) << c.code << " draws nothing";
    }
  }
  EXPECT_TRUE(speakerLog().empty());
  EXPECT_TRUE(messages.alerts.empty());
}

TEST_F(ViewTest, InsSwitchesTheSoundAndBeepsOnlyWhenItComesOn) {
  frame.lastCommand = cmdIns;
  ASSERT_EQ(messages.soundOn, 1);
  afterCommand();
  EXPECT_EQ(messages.soundOn, 0);
  EXPECT_TRUE(speakerLog().empty());
  afterCommand();
  EXPECT_EQ(messages.soundOn, 1);
  EXPECT_EQ(messages.alerts, std::vector<int>{0});
  ASSERT_EQ(speakerLog().size(), 2u);  // one short beep, then silence
  EXPECT_GT(speakerLog()[0].hz, 0);
  EXPECT_EQ(speakerLog()[1].hz, 0);
}
