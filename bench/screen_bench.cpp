// The drawing the program does most: saving and restoring whole-screen images (pop-ups, text
// screens), lines (the diagram), and texts with the bitmap font (menus, tables).
#include <benchmark/benchmark.h>
#include <vector>
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/screen.h"
#include "ui/screen_text.h"

namespace {
// Each benchmark calls this ahead of its timed loop, so none starts from the screen or graph state
// another left behind.
void startScreen() {
  resetScreen();
  resetGraph();
  int driver = cgaDriver, mode = cgaHi;
  initGraph(driver, mode, "");
}

void BM_FullScreenImageRoundTrip(benchmark::State& state) {
  startScreen();
  // Sized for all 640 x 200 pixels and taken outside the loop, so the allocation is not timed.
  std::vector<unsigned char> image(imageSize(0, 0, 639, 199));
  for (auto _ : state) {
    getImage(0, 0, 639, 199, image.data());
    putImage(0, 0, image.data(), static_cast<int>(state.range(0)));
  }
}
BENCHMARK(BM_FullScreenImageRoundTrip)->Arg(copyPut)->Arg(xorPut)->Arg(notPut);

void BM_DiagramLines(benchmark::State& state) {
  startScreen();
  for (auto _ : state)
    for (int i = 0; i < 100; ++i) {
      // The slope turns with i: i = 0 runs from y 11 down to 147, i = 68 is level at 79, i = 99
      // climbs from 110 to 48.
      line(2, 11 + i, 638, 147 - i % 100);
      line(2 + 6 * i, 11, 2 + 6 * i, 147);
    }
}
BENCHMARK(BM_DiagramLines);

void BM_TextLines(benchmark::State& state) {
  startScreen();
  std::vector<uint8_t> font(glyphFontSize, 0);
  for (int c = 0; c < 256; ++c) font[14 * c] = 7, font[14 * c + 2] = 9, font[14 * c + 4] = 0x3C;
  setGlyphFont(font.data());
  const ShortText row(78, 'x');
  for (auto _ : state)
    for (int y = 0; y < 24; ++y) drawText(0, 8 * y, row);
  // Gives the shared text state its default value again for whatever runs next.
  screenText = ScreenTextState{};
}
BENCHMARK(BM_TextLines);
}  // namespace
