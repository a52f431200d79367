/*
 * Both functions end the program by throwing ProgramEnd; runtimeError first reports the code and
 * calls keepBeforeEnding.
 */
#include "program_end.h"
#include <cstdio>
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
