// Failing each step of a save in turn, as a full or failing disk would: every failed save must
// leave the folder exactly as it was (the old file and its backup byte for byte, no temporary
// file), every save that reports success must leave it as a save without faults does.
#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include "platform/file_faults.h"

// Every file of the current folder (hidden ones too) with its bytes.
inline std::map<std::string, std::string> folderFiles() {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

inline void restoreFolder(const std::map<std::string, std::string>& files) {
  for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
  for (const auto& [name, bytes] : files) std::ofstream(name, std::ios::binary) << bytes;
}

// Runs `save` (true when it reports success) from the current folder's files, first without a
// fault, then with step 1, 2, ... failing until a save takes no step that fails; the count of
// steps a save takes.
inline long expectEveryFailingStepLosesNothing(const std::function<bool()>& save) {
  const auto before = folderFiles();
  armFileFault(0);
  EXPECT_TRUE(save());
  const auto after = folderFiles();
  EXPECT_NE(after, before);
  long n = 1;
  for (;; ++n) {
    restoreFolder(before);
    armFileFault(n);
    const bool ok = save();
    const bool hit = fileFaults.hit;
    armFileFault(0);
    EXPECT_EQ(folderFiles(), ok ? after : before) << "step " << n << (ok ? " failed, yet saved" : " failed");
    if (!hit) break;
  }
  return n - 1;
}
