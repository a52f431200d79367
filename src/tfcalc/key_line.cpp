/*
 * Draws key names and captions as one text, then inverts each name by copying its pixels back
 * negated.
 */
#include "tfcalc/key_line.h"
#include <string>
#include "platform/graph.h"
#include "platform/heap.h"
#include "ui/frame.h"
#include "ui/screen_text.h"

void drawKeyLine(const KeyLineEntry* entries, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += std::string(entries[i].key) + entries[i].caption + " ";
  drawTextInBox(0, 0, frame.maxX, 8, text);
  int x = 0;
  for (size_t i = 0; i < count; ++i) {
    const int w = 8 * static_cast<int>(std::string(entries[i].key).size());
    // A name that would cross the right edge stays plain. "F1" with "-Help" inverts 16 pixels and
    // moves x on by 8 * (2 + 5 + 1) = 64.
    if (x + w - 1 <= frame.maxX) {
      unsigned size = imageSize(x, 0, x + w - 1, 8);
      void* image = heapTake(size);
      getImage(x, 0, x + w - 1, 8, image);
      putImage(x, 0, image, notPut);
      heapGive(image, size);
    }
    x += 8 * static_cast<int>(std::string(entries[i].key).size() + std::string(entries[i].caption).size() + 1);
  }
}
