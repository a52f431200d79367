#include "backend.h"

BackendHooks backend;
void (*onCloseRequest)() = nullptr;

void keepBeforeEnding() {
  void (*keep)() = onCloseRequest;
  onCloseRequest = nullptr;
  if (!keep) return;
  try {
    keep();
  } catch (...) {  // a failing disk ends the keeping, not the ending
  }
}
