#include "print_screen.h"
#include <cstdio>
#include "platform/files.h"
#include "platform/png_file.h"
#include "platform/render.h"

bool savePrintScreen() {
  for (int n = 1; n <= 9999; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "ZENK%04d.PNG", n);
    if (fileExists(userPath(name))) continue;  // names are case-blind, as on DOS
    if (writePng(name, renderScreen())) return true;
    std::fprintf(stderr, "zenk: cannot write %s\n", name);
    return false;
  }
  std::fprintf(stderr, "zenk: no free name for the screen picture\n");
  return false;
}
