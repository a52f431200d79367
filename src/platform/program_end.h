// Ending the program from anywhere: the platform unwinds to main with an exit code.
#pragma once
#include <string>
#include <string_view>

// Thrown to end the program; main catches it and returns `code`.
struct ProgramEnd {
  int code;
};

// Ends the program with exit code `code` (the Pascal Halt).
[[noreturn]] void endProgram(int code);

// The run-time error report: "Runtime error N" on the console and on stderr; what must not be
// lost is kept (keepBeforeEnding, backend.h); then the program ends with
// exit code N (2 file not found, 3 path not found, 5 access denied, 100 read error,
// 101 write error, 103 file not open, 160 device write fault, 203 heap overflow,
// 204 invalid pointer operation).
[[noreturn]] void runtimeError(int code);
// Where the report is written besides stderr: the console sets it to its writeLine, so that
// the ending program leaves the report on its screen.
extern void (*runtimeErrorEcho)(std::string_view text);
// From now on an allocation that fails anywhere is the run-time error report 203 (heap
// overflow): what must not be lost is kept, and the program ends with exit code 203.
void reportFailedAllocations();
