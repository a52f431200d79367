/*
 * One byte queue lies between the backend, which fills it through the push functions, and the
 * program, which drains it with readKey.
 */
#include "keyboard.h"
#include <deque>
#include "backend.h"
#include "program_end.h"
#include "termination.h"

namespace {
struct KeyboardState {
  std::deque<uint8_t> queue;
};
KeyboardState kb;
}  // namespace

uint8_t readKey() {
  checkTermination();
  if (kb.queue.empty() && backend.waitForKey) backend.waitForKey();
  if (kb.queue.empty()) throw ProgramEnd{3};  // no backend can ever deliver a key
  uint8_t c = kb.queue.front();
  kb.queue.pop_front();
  return c;
}

bool keyPressed() {
  checkTermination();
  if (kb.queue.empty() && backend.pollInput) backend.pollInput();
  return !kb.queue.empty();
}

void flushKeyboard() { kb.queue.clear(); }

void pushKey(uint8_t ch) { kb.queue.push_back(ch); }

// Takes two readKey calls to fetch: F1 arrives as 0, then 59.
void pushExtendedKey(uint8_t scan) {
  kb.queue.push_back(0);
  kb.queue.push_back(scan);
}

bool keyQueueEmpty() { return kb.queue.empty(); }
void resetKeyboard() { kb = KeyboardState{}; }
