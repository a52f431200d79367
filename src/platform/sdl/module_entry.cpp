// The table the program finds in the window module.
#include "platform/window_module.h"
#include "window_backend.h"

extern "C" __attribute__((visibility("default"))) const WindowModule* zenkWindowModule() {
  static const WindowModule module{windowModuleVersion, openWindowBackend, closeWindowBackend};
  return &module;
}
