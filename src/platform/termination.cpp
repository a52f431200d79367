#include "termination.h"
#include <csignal>
#include <unistd.h>
#include "backend.h"
#include "user_folders.h"

namespace {
// Written by the handler, read by the program: the one thing a handler may safely touch.
volatile std::sig_atomic_t noted = 0;

const int caughtSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Only async-signal-safe work here: note the signal, or end at once on the second one.
extern "C" void noteSignal(int sig) {
  if (noted != 0) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  noted = sig;
}
}  // namespace

void catchTerminationSignals() {
  for (int sig : caughtSignals) {
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
  }
}

void checkTermination() {
  if (noted == 0) return;
  const int sig = noted;
  keepBeforeEnding();
  removeTempFolder();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
  _exit(128 + sig);  // only when the signal does not end the process
}
