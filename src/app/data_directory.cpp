/*
 * Builds an ordered list of candidate folders and picks the first that exists. findDataDirectory
 * keeps that list in a variable shared by the whole file, and missingDataReport prints it later,
 * so a search must run before a report can name folders.
 */
#include "data_directory.h"
#include <unistd.h>
#include <climits>
#include <filesystem>

namespace {
std::vector<std::string> searched;  // the candidates of the last findDataDirectory

std::string normalised(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}
}  // namespace

std::string binaryDirectory() {
  char exe[PATH_MAX];
  // readlink adds no end character, so the text's length comes from n alone.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  std::string path(exe, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

std::vector<std::string> dataDirectoryCandidates(const std::string& given) {
  if (!given.empty()) return {given};
  std::vector<std::string> dirs;
  std::string bin = binaryDirectory();
  if (!bin.empty()) {
    dirs.push_back(bin + "/ZENK");
    dirs.push_back(normalised(bin + "/../share/zenk"));
  }
  // The configured folder is listed once: with /usr/bin/../share/zenk normalised to
  // /usr/share/zenk, an equal ZENK_SHARE_DIR is left out.
  if (dirs.empty() || dirs.back() != ZENK_SHARE_DIR) dirs.push_back(ZENK_SHARE_DIR);
  return dirs;
}

std::string findDataDirectory(const std::string& given) {
  searched = dataDirectoryCandidates(given);
  std::error_code ec;
  for (const std::string& dir : searched)
    if (std::filesystem::is_directory(dir, ec)) return dir;
  // The list holds at least one entry on either path, so front() is valid.
  return searched.front();
}

std::string missingDataReport(const std::string& file) {
  std::string text = "zenk: cannot load the data file " + file + "; searched:";
  for (size_t i = 0; i < searched.size(); ++i) text += (i ? ", " : " ") + searched[i];
  return text;
}
