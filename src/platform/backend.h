// What the active backend (window or headless) provides to the emulated PC. The platform calls
// these hooks; backends fill them in at start-up.
#pragma once

struct BackendHooks {
  // The keyboard queue is empty and the program must have a key: queue one, or end the program
  // (throw ProgramEnd).
  void (*waitForKey)() = nullptr;
  // The program asks whether a key is waiting: gather input without waiting.
  void (*pollInput)() = nullptr;
  // Let `ms` milliseconds pass (real or virtual), gathering input and presenting frames.
  void (*delay)(int ms) = nullptr;
  // Milliseconds since the start of the run (real or virtual).
  long long (*nowMs)() = nullptr;
  // The speaker changed: a tone of hz, 0 for silence.
  void (*speaker)(int hz) = nullptr;
};

extern BackendHooks backend;

// Called when the program is ended from outside (the window closed, a termination signal) or
// by the run-time error report: the program keeps what must not be lost, then ends.
extern void (*onCloseRequest)();
// Runs onCloseRequest once (later calls do nothing); whatever fails inside it is swallowed,
// since the program is ending anyway.
void keepBeforeEnding();
