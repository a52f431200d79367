/*
 * Keeps the pixels a window covers in a heap block from openWindow until closeWindow, which needs
 * the same corner and that rectangle's image size.
 */
#include "ui/windows.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "ui/frame.h"

bool openWindow(int x1, int y1, int x2, int y2, void*& saved) {
  if (x1 < 0 || y1 < 0 || x1 > frame.maxX || x2 > frame.maxX || y1 > frame.maxY ||
      y2 > frame.maxY || x2 < x1 || y2 < y1)
    return false;
  unsigned size = imageSize(x1, y1, x2, y2);
  if (size > largestFreeBlock()) return false;
  saved = heapTake(size);
  getImage(x1, y1, x2, y2, saved);
  // clearViewPort empties just the current viewport, so it is narrowed to the window first.
  setViewPort(x1, y1, x2, y2, true);
  clearViewPort();
  setViewPort(0, 0, frame.maxX, frame.maxY, true);
  rectangle(x1, y1, x2, y2);
  rectangle(x1 + 5, y1 + 2, x2 - 5, y2 - 2);
  return true;
}

void closeWindow(int x, int y, void*& saved, unsigned savedSize) {
  // A second close finds null here and does nothing.
  if (!saved) return;
  putImage(x, y, saved, copyPut);
  heapGive(saved, savedSize);
  saved = nullptr;
}
