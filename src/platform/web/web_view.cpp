/*
 * Draws the emulated screen as an RGB image and hands it to the page, skipping requests when the
 * picture would be the same or would come too soon after the last one.
 */
#include "web_view.h"
#include <emscripten.h>
#include <cstdint>
#include "platform/render.h"
#include "platform/screen.h"

namespace {
struct WebViewState {
  uint64_t shownVersion = 0;
  bool shownOnce = false;
  double lastShownMs = 0;
};
WebViewState view;

constexpr double frameIntervalMs = 1000.0 / 60.0;
}  // namespace

// The page paints the RGB rows on its canvas (zenkShow in page.js).
EM_JS(void, showOnPage, (const uint8_t* rgb, int width, int height), {
  if (Module.zenkShow) Module.zenkShow(HEAPU8.subarray(rgb, rgb + width * height * 3), width, height);
});

void presentFrameNow() {
  RgbImage image = renderScreen();
  // The page gets a view of this local image's memory, so it must use or copy the pixels before
  // the call returns.
  showOnPage(image.rgb.data(), image.width, image.height);
  view.shownVersion = screen.version;
  view.shownOnce = true;
  view.lastShownMs = emscripten_get_now();
}

void presentFrame() {
  if (view.shownOnce && screen.version == view.shownVersion) return;
  // A change skipped here is not lost: the version still differs at the next call.
  if (view.shownOnce && emscripten_get_now() < view.lastShownMs + frameIntervalMs) return;
  presentFrameNow();
}

void resetWebView() { view = WebViewState{}; }
