// The display memory of the emulated PC: one framebuffer and one text screen. Everything above
// the platform draws through the adapter and the console; backends only read this record.
#pragma once
#include <cstdint>

constexpr int frameWidth = 640;   // bytes per framebuffer row (320 used in the four-colour mode)
constexpr int frameHeight = 200;
constexpr int textColumns = 80;
constexpr int textRows = 25;

enum class DisplayMode { text, graphics };

struct TextCell {
  uint8_t ch;    // display code
  uint8_t attr;  // low nibble foreground, bits 4-6 background
};

struct Screen {
  DisplayMode mode = DisplayMode::text;  // which of the two the display shows
  int width = 640;                       // graphics resolution of the current mode
  int height = 200;
  int colours = 2;                       // 2 (640 x 200) or 4 (320 x 200)
  int palette = 0;                       // CGA palette 0..3 of the four-colour mode
  int background = 0;                    // PC colour 0..15 shown for pixel value 0 (four-colour)
  uint8_t pixels[frameHeight][frameWidth] = {};  // pixel values: 0/1 or 0..3
  TextCell text[textRows][textColumns] = {};
  int cursorColumn = 0;                  // hardware text cursor, 0-based
  int cursorRow = 0;
  bool cursorVisible = false;           // shown only while a text field takes keys
  uint64_t version = 0;                  // bumped on every change, so a backend can skip frames
};

extern Screen screen;

// Marks the screen changed (called by every drawing primitive).
inline void touchScreen() { ++screen.version; }

// Drawing that a module leaves until the screen is next shown (a frame of the window, a shot):
// renderScreen calls it, in the graphics mode, before it reads the display memory. A module
// whose screen changes faster than anyone can see it draws only what is seen.
void setPendingDraw(void (*draw)());
void flushPendingDraw();

// Resets the display memory to its power-on state (text mode, blank).
void resetScreen();
