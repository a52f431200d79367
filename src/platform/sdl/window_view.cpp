#include "window_view.h"
#include <SDL.h>
#include <algorithm>
#include "platform/render.h"
#include "platform/screen.h"
#include "platform/window_title.h"
#include "window_icon.h"

namespace {
struct WindowViewState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
  uint64_t shownVersion = 0;
  bool dirty = true;         // the window must be painted whatever the screen's version
  bool shownOnce = false;
  double lastShownMs = 0;
  bool keyboardGrabbed = false;  // the desktop's own keys (Alt-F4, Alt-Tab, PrintScreen) come here
  std::string title;             // the title the window shows
};
WindowViewState view;

constexpr int defaultWidth = 1280, defaultHeight = 960;
constexpr const char* grabbedNote = " - keyboard grabbed (Ctrl-Alt-G releases it)";
constexpr double frameIntervalMs = 1000.0 / 60.0;

double clockMs() {
  return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// The default size, or the largest 4:3 size below it that fits the desktop, down to the
// smallest window.
void initialSize(int& w, int& h) {
  w = defaultWidth;
  h = defaultHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  // Each step keeps 4:3: a usable area of 1366x768 leaves 728 for the height, so 1280x960 goes to
  // 1120x840 and then 960x720, if the minimum width allows it.
  while (w > minimumWindowWidth && (w > usable.w || h > usable.h - 40)) {  // room for the title bar
    w -= 160;
    h -= 120;
  }
}

bool ensureTexture(int w, int h) {
  if (view.texture && view.textureWidth == w && view.textureHeight == h) return true;
  if (view.texture) SDL_DestroyTexture(view.texture);
  view.texture = SDL_CreateTexture(view.renderer, SDL_PIXELFORMAT_RGB24,
                                    SDL_TEXTUREACCESS_STREAMING, w, h);
  // The texture pointer is null after a failure, so the next frame tries again; this one is shown
  // black.
  if (!view.texture) return false;
  SDL_SetTextureScaleMode(view.texture, SDL_ScaleModeNearest);
  view.textureWidth = w;
  view.textureHeight = h;
  return true;
}

// The 4:3 rectangle centred in the renderer's output that shows every pixel of the screen.
SDL_Rect letterbox() {
  // The output size is in pixels, which on a high-DPI display can exceed the window's own size.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(view.renderer, &w, &h);
  DisplayRect r = displayRect(w, h);
  return SDL_Rect{r.x, r.y, r.w, r.h};
}

// The model's name and its unsaved mark, and the grab while it holds; set only when it changes.
void updateTitle() {
  std::string title = windowTitle() + (view.keyboardGrabbed ? grabbedNote : "");
  if (title == view.title) return;
  view.title = title;
  SDL_SetWindowTitle(view.window, title.c_str());
}

void show() {
  RgbImage image = renderScreen();
  SDL_SetRenderDrawColor(view.renderer, 0, 0, 0, 255);
  SDL_RenderClear(view.renderer);
  if (ensureTexture(image.width, image.height)) {
    // Rows are packed at three bytes a pixel, so a 640-pixel row has a pitch of 1920.
    SDL_UpdateTexture(view.texture, nullptr, image.rgb.data(), image.width * 3);
    SDL_Rect dest = letterbox();
    SDL_RenderCopy(view.renderer, view.texture, nullptr, &dest);
  }
  SDL_RenderPresent(view.renderer);
}
}  // namespace

bool openWindowView(std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");  // a grab takes the keyboard too, not the mouse alone
  int w, h;
  initialSize(w, h);
  view = WindowViewState{};
  view.window = SDL_CreateWindow(windowTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (view.window) view.renderer = SDL_CreateRenderer(view.window, -1, 0);
  if (!view.renderer) {
    error = SDL_GetError();
    closeWindowView();
    return false;
  }
  SDL_SetWindowMinimumSize(view.window, minimumWindowWidth, minimumWindowHeight);
  setWindowIcon(view.window);
  view.title = SDL_GetWindowTitle(view.window);
  return true;
}

void closeWindowView() {
  // The texture belongs to the renderer and the renderer to the window, so they go in that order.
  // The reset makes a second call do nothing.
  if (view.texture) SDL_DestroyTexture(view.texture);
  if (view.renderer) SDL_DestroyRenderer(view.renderer);
  if (view.window) SDL_DestroyWindow(view.window);
  view = WindowViewState{};
}

void markViewDirty() { view.dirty = true; }

int msUntilFrame() {
  if (!view.renderer || (!view.dirty && screen.version == view.shownVersion)) return -1;
  if (!view.shownOnce) return 0;
  // A frame shown 6 ms ago leaves 10.67 ms, returned as 11: rounding up keeps a caller from waking
  // just before the frame is due.
  double wait = view.lastShownMs + frameIntervalMs - clockMs();
  return wait <= 0 ? 0 : static_cast<int>(wait) + 1;
}

void presentFrame() {
  if (view.window) updateTitle();
  if (msUntilFrame() != 0) return;
  show();
  view.shownVersion = screen.version;
  view.dirty = false;
  view.shownOnce = true;
  view.lastShownMs = clockMs();
}

void toggleFullScreen() {
  if (!view.window) return;
  // The desktop full-screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test recognises
  // it.
  bool full = SDL_GetWindowFlags(view.window) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(view.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  view.dirty = true;
}

void toggleKeyboardGrab() {
  if (!view.window) return;
  view.keyboardGrabbed = !view.keyboardGrabbed;
  SDL_SetWindowKeyboardGrab(view.window, view.keyboardGrabbed ? SDL_TRUE : SDL_FALSE);
  updateTitle();
}

bool keyboardGrabbed() { return view.keyboardGrabbed; }
