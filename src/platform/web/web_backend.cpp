#include "web_backend.h"
#include <emscripten.h>
#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/window_module.h"
#include "platform/sdl/print_screen.h"
#include "web_view.h"

namespace {
struct WebBackendState {
  bool open = false;
  double startMs = 0;      // the page's clock when the program started: the run's clock
  double lastYieldMs = 0;  // when a busy program last gave the page a turn
  unsigned asks = 0;       // how often the program has asked for a key and found none
};
WebBackendState web;

constexpr int idleSleepMs = 10;         // how long a wait for a key sleeps between looks
constexpr double yieldIntervalMs = 30;  // a busy program gives the page a turn this often

// Page hooks in page.js: the program waits with no key pending (the page keeps the working
// folder in the browser's storage then), the speaker's tone and the end of the program.
EM_JS(void, tellPageWaiting, (), { if (Module.zenkWaiting) Module.zenkWaiting(); });
EM_JS(void, tellPageTone, (int hz), { if (Module.zenkTone) Module.zenkTone(hz); });
EM_JS(void, tellPageEnded, (), { if (Module.zenkEnded) Module.zenkEnded(); });

void waitForKey() {
  while (keyQueueEmpty()) {
    ++web.asks;
    tellPageWaiting();
    presentFrame();
    emscripten_sleep(idleSleepMs);
  }
}

void pollInput() {
  ++web.asks;
  const double now = emscripten_get_now();
  if (now < web.lastYieldMs + yieldIntervalMs) return;
  presentFrame();
  emscripten_sleep(0);
  web.lastYieldMs = emscripten_get_now();
}

void delay(int ms) {
  if (keyQueueEmpty()) tellPageWaiting();
  presentFrame();
  emscripten_sleep(ms > 0 ? ms : 0);
  web.lastYieldMs = emscripten_get_now();
  presentFrame();
}

long long nowMs() { return static_cast<long long>(emscripten_get_now() - web.startMs); }

void speaker(int hz) { tellPageTone(hz); }
}  // namespace

bool openWebBackend(std::string&) {
  resetWebView();
  web = WebBackendState{};
  web.open = true;
  web.startMs = web.lastYieldMs = emscripten_get_now();
  backend = BackendHooks{waitForKey, pollInput, delay, nowMs, speaker};
  return true;
}

void closeWebBackend() {
  if (!web.open) return;
  presentFrameNow();
  tellPageTone(0);
  backend = BackendHooks{};
  web = WebBackendState{};
  tellPageEnded();
}

// Whether keys wait in the queue, and how often the program has asked for a key and found none:
// the browser test types its next key when the program asks, as a key script gives its keys.
extern "C" EMSCRIPTEN_KEEPALIVE int zenkWebKeysPending() { return keyQueueEmpty() ? 0 : 1; }
extern "C" EMSCRIPTEN_KEEPALIVE unsigned zenkWebAsks() { return web.asks; }

// The page is closed or reloaded: the program keeps what must not be lost (an unsaved diagram
// goes to ZENKSAVE.ZKM), as when its window is closed; the page then stores the folder.
extern "C" EMSCRIPTEN_KEEPALIVE void zenkWebPageClosing() { keepBeforeEnding(); }

// The page's Screenshot button: the screen as ZENK0001.PNG, … in the working folder.
extern "C" EMSCRIPTEN_KEEPALIVE int zenkWebPrintScreen() { return savePrintScreen() ? 1 : 0; }

// The browser's window module: linked into the program, found as the window's module is.
extern "C" const WindowModule* zenkWindowModule() {
  static const WindowModule module{windowModuleVersion, openWebBackend, closeWebBackend};
  return &module;
}
