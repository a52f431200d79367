#include "printer.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "charset.h"
#include "files.h"
#include "user_folders.h"

namespace {
struct PrinterState {
  std::FILE* out = nullptr;
  bool piped = false;
};
PrinterState prn;

// The setting ZENK_PRINTER; "" when it is not set.
std::string printerSetting() {
  const char* setting = std::getenv("ZENK_PRINTER");
  return setting ? setting : "";
}
}  // namespace

std::string printerTarget() {
  const std::string setting = printerSetting();
  if (!setting.empty()) return setting;
  const std::string dir = outputFolder();
  return dir == "." ? "LPT1.TXT" : dir + "/LPT1.TXT";
}

bool openPrinter() {
  if (prn.out) return true;
  std::string target = printerTarget();
  prn.piped = target[0] == '|';
  prn.out = prn.piped ? popen(target.c_str() + 1, "w") : std::fopen(target.c_str(), "ab");
  if (!prn.out) {
    std::fprintf(stderr, "zenk: cannot print to %s\n", target.c_str());
    setIoResult(160);
  } else if (printerSetting().empty() && target != "LPT1.TXT") {
    std::fprintf(stderr, "zenk: printing to %s\n", target.c_str());  // the current folder cannot be written
  }
  return prn.out != nullptr;
}

bool printerWrite(std::string_view s) {
  if (!prn.out && !openPrinter()) return false;
  std::string text;  // control codes (line ends, form feeds) go to the device as they are
  for (char c : s) {
    if (static_cast<unsigned char>(c) < 32) text += c;
    else text += displayToUtf8(std::string_view(&c, 1));
  }
  // A command that ends before it has read everything gives a device fault instead of killing
  // the program (with the diagram unsaved) by the broken pipe's signal.
  void (*before)(int) = std::signal(SIGPIPE, SIG_IGN);
  bool ok = std::fwrite(text.data(), 1, text.size(), prn.out) == text.size() &&
            std::fflush(prn.out) == 0;
  std::signal(SIGPIPE, before);
  if (!ok) setIoResult(160);
  return ok;
}

void closePrinter() {
  if (!prn.out) return;
  void (*before)(int) = std::signal(SIGPIPE, SIG_IGN);  // what is left unwritten may meet it too
  int rc = prn.piped ? pclose(prn.out) : std::fclose(prn.out);
  std::signal(SIGPIPE, before);
  if (rc != 0) setIoResult(160);
  prn = PrinterState{};
}
