#include "batch.h"
#include <cstdio>

int runBatchCommand(const std::string& command, const std::vector<std::string>&) {
  std::fprintf(stderr, "zenk: the %s command is not available yet\n", command.c_str());
  return 1;
}
