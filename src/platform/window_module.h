// The window backend is a module of its own (zenk-window.so, with SDL2 and what it pulls in),
// loaded only when a window is opened, so batch and headless runs never load SDL2. The module
// resolves the emulated PC's functions from the program that loads it.
#pragma once
#include <string>

struct WindowModule {
  int version;                          // windowModuleVersion of the module's build
  bool (*open)(std::string& error);     // opens the window; false with `error` when none
  void (*close)();
};
constexpr int windowModuleVersion = 1;
// The module's one exported function, extern "C", returning its table.
constexpr const char* windowModuleEntry = "zenkWindowModule";
constexpr const char* windowModuleFile = "zenk-window.so";
