/*
 * Supplies the window backend's table, linked in for the browser and otherwise fetched from a
 * shared library opened at run time. The candidate paths are tried in order, and the first file
 * that exists decides the outcome: if it cannot be loaded or has the wrong version, the search
 * ends with an error and later paths are not tried.
 */
#include "app/window_loader.h"
#ifdef __EMSCRIPTEN__
// In the browser the page is the window: its backend is linked into the program.
extern "C" const WindowModule* zenkWindowModule();
const WindowModule* loadWindowModule(std::string&) { return zenkWindowModule(); }
#else
#include <dlfcn.h>
#include <filesystem>
#include <vector>
#include "app/data_directory.h"

namespace {
std::vector<std::string> moduleCandidates() {
  std::vector<std::string> paths;
  std::string bin = binaryDirectory();
  if (!bin.empty()) {
    paths.push_back(bin + "/" + windowModuleFile);
    std::filesystem::path up =
        std::filesystem::path(bin + "/../" + ZENK_MODULE_DIR_REL).lexically_normal();
    paths.push_back((up / windowModuleFile).string());
  }
  std::string configured = std::string(ZENK_MODULE_DIR) + "/" + windowModuleFile;
  // The path derived from the binary was normalised, without "..", so it can match the configured
  // one as text and is then not listed twice.
  if (paths.empty() || paths.back() != configured) paths.push_back(configured);
  return paths;
}
}  // namespace

const WindowModule* loadWindowModule(std::string& error) {
  std::string looked;
  std::error_code ec;
  for (const std::string& path : moduleCandidates()) {
    looked += (looked.empty() ? "" : ", ") + path;
    if (!std::filesystem::exists(path, ec)) continue;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      error = "the window module " + path + " cannot be loaded: " + (why ? why : "unknown");
      return nullptr;
    }
    using Entry = const WindowModule* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, windowModuleEntry));
    const WindowModule* module = entry ? entry() : nullptr;
    if (!module || module->version != windowModuleVersion) {
      error = "the window module " + path + " is broken or of another version";
      dlclose(handle);
      return nullptr;
    }
    // The handle stays open on success, since unloading the library would invalidate what it
    // handed out.
    return module;
  }
  error = std::string("the window module ") + windowModuleFile + " was not found (looked in " +
          looked + ")";
  return nullptr;
}
#endif
