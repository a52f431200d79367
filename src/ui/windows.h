// Windows over the graphics screen: a rectangle saved as an image, cleared and framed, and put
// back when the window closes.
#pragma once

// Saves the rectangle as an image (a heap block of its image size) into `saved`, clears it and
// draws the double frame; false, with nothing drawn or taken, when it reaches beyond the
// screen or its image does not fit in the heap.
bool openWindow(int x1, int y1, int x2, int y2, void*& saved);
// Puts a saved window back at (x, y) and gives its block back.
void closeWindow(int x, int y, void*& saved, unsigned savedSize);
