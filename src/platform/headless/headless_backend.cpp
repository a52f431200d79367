#include "headless_backend.h"
#include <cstdio>
#include <fstream>
#include <time.h>
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/png_file.h"
#include "platform/program_end.h"
#include "platform/render.h"
#include "platform/state_dump.h"
#include "platform/termination.h"

namespace {
struct HeadlessState {
  std::vector<ScriptItem> script;
  size_t next = 0;
  long long now = 0;        // virtual milliseconds
  long long heldUntil = 0;  // a wait item holds the rest back until then
  bool delayedSincePoll = false;
  long idlePolls = 0;  // polls that found no key, without a wait between them
};
// A program that only polls the keyboard (an endless search stops on ESC alone) lets no virtual
// time pass: after this many fruitless polls it counts as waiting (a held-back wait is over,
// shots and dumps are written), and a script that has run out ends the run.
constexpr long idlePollLimit = 1000000;
HeadlessState hl;

// The state dump's part: how far the script has been fed (items, a text counting one a
// character), so that a test can go on from where a run ended.
void writeScriptState(nlohmann::json& state) {
  state["script"] = {{"fed", hl.next}, {"items", hl.script.size()}};
}

void perform(const ScriptItem& item) {
  bool ok = item.kind == ScriptItemKind::shot   ? writeShot(item.file)
            : item.kind == ScriptItemKind::text ? writeTextDump(item.file)
                                                : writeStateDump(item.file);
  if (!ok) std::fprintf(stderr, "zenk: cannot write %s\n", item.file.c_str());
}

// Real time passing while the program waits, in slices that look for a termination signal.
void pauseRealTime(int ms) {
  constexpr int sliceMs = 10;
  for (int left = ms; left > 0; left -= sliceMs) {
    checkTermination();
    const timespec slice = {0, 1000000L * (left < sliceMs ? left : sliceMs)};
    nanosleep(&slice, nullptr);
  }
  checkTermination();
}

// Moves the script forward as far as it may go now.
void feed(bool waiting) {
  while (hl.next < hl.script.size() && hl.now >= hl.heldUntil && keyQueueEmpty()) {
    const ScriptItem& item = hl.script[hl.next];
    if (item.kind == ScriptItemKind::key) {
      for (uint8_t b : item.bytes) pushKey(b);
    } else if (item.kind == ScriptItemKind::wait) {
      hl.heldUntil = hl.now + item.ms;
    } else if (!waiting) {
      return;
    } else if (item.kind == ScriptItemKind::pause) {
      pauseRealTime(item.ms);
    } else {
      perform(item);
    }
    ++hl.next;
  }
}

bool exhausted() { return hl.next >= hl.script.size() && hl.now >= hl.heldUntil; }

void waitForKey() {
  for (;;) {
    feed(true);
    if (!keyQueueEmpty()) return;
    if (exhausted()) throw ProgramEnd{3};
    hl.now = hl.heldUntil;  // nothing else can happen before then
  }
}

void pollInput() {
  bool waiting = hl.delayedSincePoll;
  hl.delayedSincePoll = false;
  feed(waiting);
  if (!keyQueueEmpty()) return;
  if (waiting && exhausted()) throw ProgramEnd{3};
  if (++hl.idlePolls <= idlePollLimit) return;
  hl.idlePolls = 0;
  if (exhausted()) throw ProgramEnd{3};
  if (hl.now < hl.heldUntil) hl.now = hl.heldUntil;
  feed(true);  // shots and dumps too: the program has been seen to wait long enough
}

void delay(int ms) {
  hl.now += ms;
  hl.delayedSincePoll = true;
  hl.idlePolls = 0;
}

long long virtualNow() { return hl.now; }
}  // namespace

void openHeadlessBackend(std::vector<ScriptItem> script) {
  hl = HeadlessState{};
  hl.script = std::move(script);
  backend = BackendHooks{waitForKey, pollInput, delay, virtualNow, nullptr};
  registerStatePart(writeScriptState);
  setClockStart(fixedStartDate, fixedStartTime);
}

bool writeShot(const std::string& path) { return writePng(path, renderScreen()); }

bool writeTextDump(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << textScreenDump();
  return static_cast<bool>(out);
}

bool writeStateDump(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << stateDump().dump(2) << '\n';
  return static_cast<bool>(out);
}
