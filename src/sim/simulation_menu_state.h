// The simulation menu's working state, shared with its commands (the charts, the tables, the
// plots), and the captions of its menu bar that a working command shows inverted.
#pragma once
#include <cstdint>
#include "editor/saved_view.h"
#include "sim/settings.h"

// The function keys whose captions show inverted while their command works: F3, F5, F6, F7.
constexpr int captionKeys[4] = {3, 5, 6, 7};

// The menu's working state. The screen images are heap blocks taken on first use and kept
// between visits, so that entering again shows the strip and the diagram as they were left.
struct SimulationMenuState {
  bool leaveMenu = false;  // ends the menu's loop (the results table viewer sets it too)
  bool menuOpen = false;
  int16_t pickedBlock = 0;  // the block last picked by a block choice of the menu
  void* screenImage = nullptr;   // the whole main screen at entry
  void* stripImage = nullptr;    // (0, stripTop)-(maxX, maxY) as the menu left it
  SimSettings stripSettings;     // the settings its panel shows
  void* diagramImage = nullptr;  // (2, 11)-(diagramRight, diagramBottom) as the menu left it
  unsigned screenImageSize = 0, stripImageSize = 0, diagramImageSize = 0;
  void* captionImage[4] = {};  // the words of F3, F5, F6 and F7 in the menu bar
  unsigned captionSize[4] = {};
  int captionX[4] = {};
  SavedView entryView;  // the editor's view at entry
  SavedView menuView;   // the menu's own view (its origin), kept between visits
};
extern SimulationMenuState simMenu;

// Shows the menu-bar caption of F3, F5, F6 or F7 inverted while its command works, or
// normal again; nothing for other keys or before the menu was first opened.
void invertCaption(int functionKey, bool inverted);
