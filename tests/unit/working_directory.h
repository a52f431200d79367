// A fresh temporary folder made the current directory while a test runs (user files such as
// model files and printouts land there), and removed afterwards with the program's own
// temporary folder (ZENK.TMP).
#pragma once
#include <unistd.h>
#include <filesystem>
#include <string>
#include "platform/user_folders.h"

struct WorkingDirectory {
  std::filesystem::path home, dir;

  // Makes zenk_PREFIX_PID under the temporary folder the current directory.
  void enter(const std::string& prefix) {
    home = std::filesystem::current_path();
    dir = std::filesystem::temp_directory_path() / ("zenk_" + prefix + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
  }
  void leave() {
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
    removeTempFolder();
  }
};
