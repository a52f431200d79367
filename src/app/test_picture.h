// The adapter's test picture, shown until the program frame exists: a frame, texts in the
// default and the stroked font, line styles, circles, an image put in each mode, and a
// text-screen page (Tab switches, Esc ends).
#pragma once

void showTestPicture();
