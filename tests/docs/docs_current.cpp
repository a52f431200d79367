// The guide's generated files are those the program makes today: every screen picture of
// docs/pictures/ equals, pixel for pixel, the shot its key script takes now, and docs/blocks.md
// with its pictures equals what mkblockpage writes from the data files. A picture in docs/ that
// no script takes any more fails too.
// usage: docs_current MADE_DIR DOCS_DIR   (MADE_DIR holds pictures/, blocks/ and blocks.md)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include "platform/png_file.h"

namespace fs = std::filesystem;

namespace {
std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// "" when the two PNGs hold the same pixels, else what differs.
std::string pictureDifference(const fs::path& made, const fs::path& kept) {
  RgbImage a, b;
  if (!readPng(made.string(), a)) return "cannot be read where it was made";
  if (!readPng(kept.string(), b)) return "cannot be read";
  if (a.width != b.width || a.height != b.height)
    return "is " + std::to_string(b.width) + " x " + std::to_string(b.height) + ", the program's " +
           std::to_string(a.width) + " x " + std::to_string(a.height);
  for (size_t i = 0; i < a.rgb.size(); i += 3)
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) {
      const size_t px = i / 3;
      return "differs from the program's first at pixel (" + std::to_string(px % a.width) + ", " +
             std::to_string(px / a.width) + ")";
    }
  return "";
}

std::set<std::string> filesOf(const fs::path& dir, const std::string& ext) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ext) names.insert(e.path().filename().string());
  return names;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: docs_current MADE_DIR DOCS_DIR\n");
    return 2;
  }
  const fs::path made = argv[1], docs = argv[2];
  int faults = 0;
  auto fault = [&](const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    ++faults;
  };
  for (const char* folder : {"pictures", "blocks"}) {
    const std::set<std::string> madeNames = filesOf(made / folder, ".png");
    const std::set<std::string> kept = filesOf(docs / folder, ".png");
    if (madeNames.empty()) fault(std::string("nothing was made in ") + (made / folder).string());
    for (const std::string& n : madeNames) {
      if (!kept.count(n)) {
        fault("docs/" + std::string(folder) + "/" + n + " is missing");
        continue;
      }
      const std::string d = pictureDifference(made / folder / n, docs / folder / n);
      if (!d.empty()) fault("docs/" + std::string(folder) + "/" + n + " " + d);
    }
    for (const std::string& n : kept)
      if (!madeNames.count(n))
        fault("docs/" + std::string(folder) + "/" + n + " is made by no script any more");
  }
  if (fileText(made / "blocks.md") != fileText(docs / "blocks.md"))
    fault("docs/blocks.md differs from what mkblockpage writes");
  if (faults) std::fprintf(stderr, "scripts/make-docs makes docs/ anew\n");
  return faults ? 1 : 0;
}
