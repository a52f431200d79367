// A clean emulated PC with the built data files loaded, a graphics screen, and keys from a
// key script, for the tests of the screen toolkit.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "app/frame.h"
#include "ui/frame.h"
#include "editor/line_state.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graph.h"
#include "platform/headless/headless_backend.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "ui/keys.h"
#include "app/data_files.h"
#include "ui/messages.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

class UiTest : public ::testing::Test {
 public:
  void SetUp() override {
    resetAll();
    setDataDirectory(ZENK_TEST_DATA_DIR);
    DosFile font;
    ASSERT_TRUE(resetFile(font, dataPath("3.fnt"), 128));
    auto* block = static_cast<uint8_t*>(heapTake(glyphFontSize));
    ASSERT_TRUE(readRecords(font, block, glyphFontSize / 128));
    closeFile(font);
    setGlyphFont(block);
    ASSERT_TRUE(resetFile(messages.messageFile, dataPath("zenk.hlp"), 79));
    std::string fault;
    ASSERT_TRUE(loadPictureFile(dataPath("zenk.pic"), fault)) << fault;
    initGraphics();
    typeKeys("");
  }
  void TearDown() override { resetAll(); }

  static void resetAll() {
    backend = BackendHooks{};
    resetPopups();
    resetMessages();
    resetScreenText();
    resetKeys();
    resetFrame();
    resetLineState();
    resetKeyboard();
    resetSpeaker();
    resetGraph();
    resetConsole();
    resetScreen();
    resetHeap();
  }

  // Keys (and waits) for what follows, from a key script.
  static void typeKeys(const std::string& script) {
    std::vector<ScriptItem> items;
    std::string error;
    ASSERT_TRUE(parseKeyScript(script, items, error)) << error;
    resetKeyboard();
    openHeadlessBackend(std::move(items));
  }

  // Registers the stroked font of the data files, as the program's start does.
  static void registerStrokedFont() {
    DosFile f;
    ASSERT_TRUE(resetFile(f, dataPath("litt.chr"), 1));
    size_t size = static_cast<size_t>(fileSize(f));
    void* font = heapTake(size);
    ASSERT_TRUE(readRecords(f, font, size));
    closeFile(f);
    ASSERT_GE(registerFont(font, size), 0);
  }

  static int pixels(int x1, int y1, int x2, int y2) {  // drawn pixels in a rectangle
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += screen.pixels[y][x] != 0;
    return n;
  }

  static std::string textRow(int row, int x1, int x2) {  // 1-based text cells, display codes
    std::string s;
    for (int x = x1; x <= x2; ++x) s += static_cast<char>(screen.text[row - 1][x - 1].ch);
    return s;
  }
};
