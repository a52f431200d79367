// Model files for scenario tests, written word by word as the program reads them.
#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include "model/kind_table.h"

// In the test models, inputs are block numbers counted from 1 in list order, with 0 for no input.
struct PlacedBlock {
  int type, input1, input2, x, y;
  std::vector<float> params;
};
struct PlacedSegment {
  int x1, y1, x2, y2, source, direction;
};

inline void writeDiagramFile(const std::string& path, const std::vector<PlacedBlock>& blocks,
                           const std::vector<PlacedSegment>& segments) {
  std::vector<uint8_t> bytes;
  // Appends the low 16 bits, low byte first: -1 becomes FF FF, and 70000 would wrap to 4464.
  auto word = [&](int w) {
    bytes.push_back(static_cast<uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
  };
  word(static_cast<int>(blocks.size()));
  word(static_cast<int>(segments.size()));
  for (const PlacedBlock& b : blocks) {
    // The parameter count precedes the position, and exactly that many floats follow these six
    // words.
    for (int w : {b.type, b.input1, b.input2, static_cast<int>(b.params.size()), b.x, b.y}) word(w);
    for (float v : b.params) {
      uint32_t u;
      std::memcpy(&u, &v, 4);
      // Low half first, so 1.0f (0x3F800000) is stored as the bytes 00 00 80 3F.
      word(static_cast<int>(u & 0xFFFF));
      word(static_cast<int>(u >> 16));
    }
  }
  for (const PlacedSegment& s : segments)
    for (int w : {s.x1, s.y1, s.x2, s.y2, s.source, s.direction}) word(w);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

