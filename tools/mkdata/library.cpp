// Placeholder until the block library sources exist.
#include "library.h"
#include <fstream>

bool makeLibraryFile(const std::string&, const std::string& outPath, std::string& error) {
  std::ofstream out(outPath, std::ios::binary);
  if (!out) { error = "cannot write " + outPath; return false; }
  return true;
}
