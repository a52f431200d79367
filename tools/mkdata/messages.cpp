// Placeholder until the message sources exist.
#include "messages.h"
#include <fstream>

bool makeMessageFile(const std::string&, const std::string& outPath, std::string& error) {
  std::ofstream out(outPath, std::ios::binary);
  if (!out) { error = "cannot write " + outPath; return false; }
  return true;
}
