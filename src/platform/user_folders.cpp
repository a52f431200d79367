/*
 * Decides where settings, state, output and temporary files live. Settings and state follow the
 * XDG variables, and output falls back to the state folder when the current one is not writable.
 * The temporary folder is made on first request, its path is kept in folders, and removeTempFolder
 * deletes it when called or at exit.
 */
#include "user_folders.h"
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include "files.h"

namespace {
struct UserFolderState {
  std::string tempFolder;      // made on first use
  bool removedAtExit = false;  // its removal is registered with atexit
};
UserFolderState folders;

// An XDG setting when it is an absolute path, else home + fallback; then its folder zenk.
std::string xdgFolder(const char* variable, const char* fallback) {
  const char* set = std::getenv(variable);
  // Trailing slashes are dropped below, so a setting of /data/ gives /data/zenk.
  std::string base = set && set[0] == '/' ? set : homeFolder() + fallback;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/zenk";
}
}  // namespace

std::string configFolder() { return xdgFolder("XDG_CONFIG_HOME", "/.config"); }
std::string stateFolder() { return xdgFolder("XDG_STATE_HOME", "/.local/state"); }

bool makeFolder(const std::string& dir) {
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return true;
  std::filesystem::create_directories(dir, ec);
  if (ec) return false;
  // Only a folder made here becomes private to its owner; one that existed keeps its permissions.
  // A failure to set them still returns true.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
  return true;
}

// Creating a file in a folder takes search permission as well as write permission.
bool folderWritable(const std::string& dir) { return access(dir.c_str(), W_OK | X_OK) == 0; }

std::string settingsPath() {
  const std::string here = userPath("zenk.ins");
  if (fileExists(here)) return here;
  return resolveName(configFolder(), "zenk.ins");
}

std::string stateFilePath(const std::string& name) {
  const std::string dir = stateFolder();
  makeFolder(dir);
  return resolveName(dir, name);
}

std::string outputFolder() {
  if (folderWritable(".")) return ".";
  const std::string dir = stateFolder();
  makeFolder(dir);
  return dir;
}

std::string tempFolder() {
  if (!folders.tempFolder.empty()) return folders.tempFolder;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/zenk-XXXXXX";
  // mkdtemp writes the real name over the X's in place. On failure the kept path stays empty, so a
  // later call tries again.
  if (!mkdtemp(pattern.data())) return folders.tempFolder;
  folders.tempFolder = pattern;
  // Whoever runs the engine (the program, a test, the Python package) leaves nothing behind.
  if (!folders.removedAtExit) folders.removedAtExit = std::atexit(removeTempFolder) == 0;
  return folders.tempFolder;
}

std::string tempPath(const std::string& name) {
  const std::string dir = tempFolder();
  return dir.empty() ? std::string() : resolveName(dir, name);
}

void removeTempFolder() {
  if (folders.tempFolder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(folders.tempFolder, ec);
  // An empty path lets tempFolder make a new folder later, while removedAtExit stays set so the
  // exit handler is not registered twice.
  folders.tempFolder.clear();
}
