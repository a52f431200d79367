#include "program_end.h"
#include <cstdio>
#include "backend.h"
#include "console.h"

void endProgram(int code) { throw ProgramEnd{code}; }

void runtimeError(int code) {
  std::string text = "Runtime error " + std::to_string(code);
  writeLine(text);
  std::fprintf(stderr, "%s\n", text.c_str());
  keepBeforeEnding();
  throw ProgramEnd{code};
}
