#include "program_end.h"
#include <cstdio>
#include <new>
#include "backend.h"

void (*runtimeErrorEcho)(std::string_view text) = nullptr;

void endProgram(int code) { throw ProgramEnd{code}; }

void runtimeError(int code) {
  std::string text = "Runtime error " + std::to_string(code);
  if (runtimeErrorEcho) runtimeErrorEcho(text);
  std::fprintf(stderr, "%s\n", text.c_str());
  keepBeforeEnding();
  throw ProgramEnd{code};
}

namespace {
// The new handler: the report, once; an allocation that fails while it is made is the
// ordinary std::bad_alloc, which the keeping swallows.
void allocationFailed() {
  static bool reporting = false;
  if (reporting) throw std::bad_alloc();
  reporting = true;
  runtimeError(203);
}
}  // namespace

void reportFailedAllocations() { std::set_new_handler(allocationFailed); }
