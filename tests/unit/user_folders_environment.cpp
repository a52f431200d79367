// The unit tests keep the user's own folders untouched: the settings, state and temporary
// folders of every test are under one temporary folder, removed at the end.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
class UserFolders : public ::testing::Environment {
 public:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("zenk_user_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "tmp");
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(root); }

 private:
  std::filesystem::path root;
};

const ::testing::Environment* const userFolders =
    ::testing::AddGlobalTestEnvironment(new UserFolders);
}  // namespace
