#include "data_directory.h"
#include <unistd.h>
#include <climits>
#include "platform/files.h"

std::string findDataDirectory(const std::string& given) {
  if (!given.empty()) return given;
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    std::string dir(exe, static_cast<size_t>(n));
    dir = dir.substr(0, dir.rfind('/'));
    if (fileExists(dir + "/ZENK")) return dir + "/ZENK";
  }
  return ZENK_SHARE_DIR;
}
