// The entry point: the command line, the backend, the program, the end files.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>
#include "app/batch.h"
#include "app/command_line.h"
#include "app/data_directory.h"
#include "app/frame.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/heap.h"
#include "platform/program_end.h"
#include "platform/termination.h"
#include "platform/user_folders.h"
#include "app/window_loader.h"

namespace {
// The heap budget: --heap, else ZENK_HEAP_KB, else 512 KB.
size_t heapBudgetKb(long given) {
  if (given > 0) return static_cast<size_t>(given);
  const char* env = std::getenv("ZENK_HEAP_KB");
  long kb = env ? std::strtol(env, nullptr, 10) : 0;
  return kb > 0 ? static_cast<size_t>(kb) : 512;
}

// A key script holds at most this many bytes: more than any script written by hand, and a
// bound for a file that never ends (/dev/zero is refused anyway: only regular files are read).
constexpr size_t keyScriptLimit = 16u << 20;

// The key script's text; false (message printed) when it cannot be opened or read, or is too
// large.
bool readKeyScript(const std::string& path, std::string& text) {
  std::vector<uint8_t> bytes;
  size_t size = 0;
  switch (readWholeFile(path, keyScriptLimit, bytes, size)) {
    case WholeRead::ok: text.assign(bytes.begin(), bytes.end()); return true;
    case WholeRead::cannotOpen:
      std::fprintf(stderr, "zenk: cannot open the key script %s: %s\n", path.c_str(), lastFileReason().c_str());
      return false;
    case WholeRead::tooLarge:
      std::fprintf(stderr, "zenk: the key script %s holds %zu bytes, more than the 16 MB a script may hold\n",
                   path.c_str(), size);
      return false;
    default: std::fprintf(stderr, "zenk: cannot read the key script %s\n", path.c_str()); return false;
  }
}

// Sets up the headless backend from the key script; false (message printed) when it is bad.
bool startHeadless(const CommandLine& cl) {
  std::string source = cl.keysText, name = "--keys-text", error;
  if (!cl.keysFile.empty()) {
    name = cl.keysFile;
    if (!readKeyScript(cl.keysFile, source)) return false;
  }
  std::vector<ScriptItem> script;
  if (!parseKeyScript(source, script, error)) {
    std::fprintf(stderr, "zenk: %s:%s\n", name.c_str(), error.c_str());
    return false;
  }
  openHeadlessBackend(std::move(script));
  return true;
}

// Loads the window module and opens the window; false (message printed) when it cannot.
bool startWindow(const WindowModule*& window) {
  std::string error;
  window = loadWindowModule(error);
  if (!window) {
    std::fprintf(stderr, "zenk: no window: %s; headless runs (--headless) still work\n",
                 error.c_str());
    return false;
  }
  if (!window->open(error)) {
    std::fprintf(stderr, "zenk: cannot open the window: %s\n", error.c_str());
    return false;
  }
  std::time_t t = std::time(nullptr);
  std::tm* lt = std::localtime(&t);
  setClockStart({lt->tm_year + 1900, lt->tm_mon + 1, lt->tm_mday, lt->tm_wday},
                (lt->tm_hour * 3600 + lt->tm_min * 60 + lt->tm_sec) * 100);
  return true;
}

void writeEndFiles(const CommandLine& cl) {
  if (!cl.endShot.empty() && !writeShot(cl.endShot))
    std::fprintf(stderr, "zenk: cannot write %s\n", cl.endShot.c_str());
  if (!cl.endText.empty() && !writeTextDump(cl.endText))
    std::fprintf(stderr, "zenk: cannot write %s\n", cl.endText.c_str());
  if (!cl.endState.empty() && !writeStateDump(cl.endState))
    std::fprintf(stderr, "zenk: cannot write %s\n", cl.endState.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  reportFailedAllocations();
  CommandLine cl;
  std::string error;
  if (!parseCommandLine(argc, argv, cl, error)) {
    std::fprintf(stderr, "zenk: %s\n", error.c_str());
    return 1;
  }
  if (cl.help) { std::fputs(usageText, stdout); return 0; }
  if (cl.version) { std::printf("zenk %s\n", ZENK_VERSION); return 0; }
  setDataDirectory(findDataDirectory(cl.dataDir));
  setHeapBudget(heapBudgetKb(cl.heapKb) * 1024);
  if (!cl.command.empty()) {
    int code = runBatchCommand(cl.command, cl.commandArgs);
    resetHeap();
    removeTempFolder();
    return code;
  }
  catchTerminationSignals();  // before the window's library would install handlers of its own
  const WindowModule* window = nullptr;
  if (cl.headless ? !startHeadless(cl) : !startWindow(window)) return 1;
  int code = 0;
  try {
    runProgram(cl.modelFile);
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  if (cl.headless) writeEndFiles(cl);
  else window->close();
  resetHeap();  // the program's heap goes back as a whole when it ends, as on DOS
  removeTempFolder();
  std::fflush(stdout);
  return code;
}
