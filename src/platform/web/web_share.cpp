// The page's Share button: the diagram as the program holds it now, in a model file's bytes.
#include <emscripten.h>
#include <cstdio>
#include <vector>
#include "model/model_format.h"

// Writes the present diagram to `path` (a file of the page's memory, not the working folder);
// 1 when it is written.
extern "C" EMSCRIPTEN_KEEPALIVE int zenkWebShareModel(const char* path) {
  const std::vector<uint8_t> bytes = modelBytes();
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return 0;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok ? 1 : 0;
}
