// The title of the program's window, as desktop programs name theirs: the program, the model's
// file name, and a mark while the model has unsaved changes ("ZENK — LOOP.ZKM *").
#pragma once
#include <string>

// Filled in by the program: the model's file name ("" while it has none) and whether the model
// has changes not saved. A window backend asks them whenever it shows a frame.
struct TitleSource {
  std::string (*modelName)() = nullptr;
  bool (*unsaved)() = nullptr;
};
extern TitleSource titleSource;

// "ZENK", then " — NAME" when the model has a name, then " *" while it is unsaved.
std::string windowTitle();
