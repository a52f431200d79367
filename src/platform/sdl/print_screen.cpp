/*
 * Saves the rendered screen as a numbered PNG, trying names from 1 upward and stopping at the
 * first write, whether it succeeds or fails.
 */
#include "print_screen.h"
#include <cstdio>
#include "platform/files.h"
#include "platform/png_file.h"
#include "platform/render.h"
#include "platform/user_folders.h"

bool savePrintScreen() {
  const std::string dir = outputFolder();
  for (int n = 1; n <= 9999; ++n) {
    char name[16];
    // Zero padding makes 7 into ZENK0007.PNG, 12 characters and a terminator in 16 bytes.
    std::snprintf(name, sizeof name, "ZENK%04d.PNG", n);
    const std::string path = resolveName(dir, name);
    if (fileExists(path)) continue;  // names are case-blind, as on DOS
    if (writePng(path, renderScreen())) {
      if (dir != ".") std::fprintf(stderr, "zenk: the screen is kept in %s\n", path.c_str());
      return true;
    }
    std::fprintf(stderr, "zenk: cannot write %s\n", path.c_str());
    return false;
  }
  std::fprintf(stderr, "zenk: no free name for the screen picture\n");
  return false;
}
