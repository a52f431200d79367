// The canvas: the current screen, pixel for pixel as a shot holds it, handed to the page, which
// scales it to 4:3 with nearest pixels (page.js).
#pragma once

// Hands the screen to the page when it changed and the last frame is at least 1/60 s old.
void presentFrame();
// Hands the screen to the page now, whatever its age.
void presentFrameNow();
void resetWebView();
