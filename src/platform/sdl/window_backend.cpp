#include "window_backend.h"
#include <SDL.h>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include "audio.h"
#include "window_view.h"
#include "key_input.h"
#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"
#include "platform/termination.h"

namespace {
struct WindowBackendState {
  bool open = false;
  Uint64 startMs = 0;     // SDL ticks when the window opened: the run's clock starts there
  Uint64 lastPumpMs = 0;  // pollInput gathers events at most once a millisecond
  bool closing = false;   // the close request is being answered
};
WindowBackendState win;

constexpr int idleWaitMs = 100;  // how long waitForKey sleeps when no frame is pending
constexpr int delaySliceMs = 5;

// Closing the window ends the program, after it has kept what must not be lost.
[[noreturn]] void closeRequested() {
  if (!win.closing && onCloseRequest) {
    win.closing = true;
    onCloseRequest();
  }
  throw ProgramEnd{0};
}

void handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: closeRequested();
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_RESTORED)
        markViewDirty();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: markViewDirty(); break;
    case SDL_KEYDOWN: handleKeyDown(e.key); break;
    case SDL_TEXTINPUT: handleTextInput(e.text.text); break;
    default: break;
  }
}

void pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
}

void waitForKey() {
  pumpEvents();
  while (keyQueueEmpty()) {
    checkTermination();
    presentFrame();
    const int pending = msUntilFrame();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, pending < 0 ? idleWaitMs : std::max(pending, 1))) {
      handleEvent(e);
      pumpEvents();
    }
  }
}

void pollInput() {
  const Uint64 now = SDL_GetTicks64();
  if (now == win.lastPumpMs) return;  // a busy program polls far more often than that
  win.lastPumpMs = now;
  pumpEvents();
  presentFrame();
}

void delay(int ms) {
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(ms, 0));
  for (;;) {
    checkTermination();
    pumpEvents();
    presentFrame();
    const Uint64 now = SDL_GetTicks64();
    if (now >= end) return;
    int slice = static_cast<int>(std::min<Uint64>(end - now, delaySliceMs));
    const int pending = msUntilFrame();
    if (pending > 0) slice = std::min(slice, pending);
    SDL_Delay(static_cast<Uint32>(slice));
  }
}

long long nowMs() { return static_cast<long long>(SDL_GetTicks64() - win.startMs); }

void speaker(int hz) { setSpeakerTone(hz); }

// SDL would fall back to its offscreen or dummy driver without a display and run unseen: those
// only when SDL_VIDEODRIVER asks for them.
bool displayFound(std::string& error) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return true;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (headless runs: --headless)";
  return false;
}

// X11 takes the title's UTF-8 (its em dash) only under a character type that knows UTF-8.
// C.UTF-8 classifies the bytes 128-255 as the C locale does, so the system's own character
// code (its national letters) is changed by no toupper; numbers keep their C form.
void useUtf8Characters() { std::setlocale(LC_CTYPE, "C.UTF-8"); }

bool realDriver(std::string& error) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  if ((asked && *asked) || !driver) return true;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
  error = std::string("no display: SDL found only its ") + driver + " driver";
  return false;
}
}  // namespace

bool openWindowBackend(std::string& error) {
  if (win.open) return true;
  if (!displayFound(error)) return false;
  useUtf8Characters();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  if (!realDriver(error)) {
    SDL_Quit();
    return false;
  }
  if (!openWindowView(error)) {
    SDL_Quit();
    return false;
  }
  openAudio();
  resetKeyInput();
  SDL_StartTextInput();
  win = WindowBackendState{};
  win.open = true;
  win.startMs = SDL_GetTicks64();
  backend.waitForKey = waitForKey;
  backend.pollInput = pollInput;
  backend.delay = delay;
  backend.nowMs = nowMs;
  backend.speaker = speaker;
  return true;
}

void closeWindowBackend() {
  if (!win.open) return;
  backend = BackendHooks{};
  closeAudio();
  closeWindowView();
  SDL_Quit();
  win = WindowBackendState{};
}
