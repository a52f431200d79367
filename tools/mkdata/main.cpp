// mkdata: builds the data files from their sources in data/.
//   mkdata --src DATA_DIR --out OUT_DIR --fonts-cpp FILE.cpp --messages-cpp FILE.cpp
//   mkdata --sheet FILE.png --src DATA_DIR
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include "glyphs.h"
#include "library.h"
#include "messages.h"
#include "pictures.h"
#include "sheet.h"
#include "strokes.h"

namespace {

// An empty string means the option was not given, and main and buildFiles decide by that which
// outputs to make.
struct Options {
  std::string src;
  std::string out;
  std::string fontsCpp;
  std::string messagesCpp;
  std::string sheet;
};

// Everything parsed from the glyph, stroke and picture sources; the data files and the sheet are
// both made from this one set. Messages and blocks are not held here but read while their files
// are built.
struct Sources {
  GlyphSet glyphs;
  StrokeFont strokes;
  PictureSet pictures;
};

bool parseOptions(int argc, char** argv, Options& o) {
  // Arguments are taken as name and value pairs; an option given twice keeps its last value.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i], value = argv[i + 1];
    if (name == "--src") o.src = value;
    else if (name == "--out") o.out = value;
    else if (name == "--fonts-cpp") o.fontsCpp = value;
    else if (name == "--messages-cpp") o.messagesCpp = value;
    else if (name == "--sheet") o.sheet = value;
    else return false;
  }
  // The program name plus whole pairs makes argc odd. "mkdata --src data --out" has argc 4: the
  // loop stops before the lone --out, and the parity test refuses the call.
  return argc % 2 == 1 && !o.src.empty() && (!o.sheet.empty() || !o.out.empty());
}

// The picture sources: every .txt file of data/pictures/, in name order.
bool readPictures(const std::string& dir, PictureSet& set, std::string& error) {
  std::vector<std::string> paths;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".txt") paths.push_back(entry.path().string());
  if (ec) return fail(error, dir + ": cannot be read");
  std::sort(paths.begin(), paths.end());
  // All files add to the same set, so the check of the whole set has to wait until the last one is
  // parsed.
  for (const std::string& path : paths) {
    SourceFile source;
    if (!readSourceFile(path, source, error) || !parsePictures(source, set, error)) return false;
  }
  return checkPictures(set, error);
}

// The chain stops at the first step that fails, so `error` holds the message of that step and
// later sources are not read.
bool readSources(const std::string& src, Sources& s, std::string& error) {
  SourceFile glyphSource, strokeSource;
  return readSourceFile(src + "/glyphs.txt", glyphSource, error) &&
         parseGlyphs(glyphSource, s.glyphs, error) && checkGlyphCoverage(s.glyphs, error) &&
         readSourceFile(src + "/strokes.txt", strokeSource, error) &&
         parseStrokeFont(strokeSource, s.strokes, error) &&
         readPictures(src + "/pictures", s.pictures, error);
}

bool writeText(const std::string& path, const std::string& text, std::string& error) {
  return writeBytes(path, std::vector<unsigned char>(text.begin(), text.end()), error);
}

// Files are written one after another, so a failure leaves those already written in place. The
// steps may not be freely reordered: makeMessageFile has to run before `widths` is written out.
bool buildFiles(const Options& o, const Sources& s, std::string& error) {
  const std::string& out = o.out;
  // Filled by makeMessageFile in passing, and written only if --messages-cpp was given.
  std::string widths;
  return writeBytes(out + "/3.fnt", makeGlyphFontFile(s.glyphs), error) &&
         writeBytes(out + "/litt.chr", makeStrokeFontFile(s.strokes), error) &&
         writeBytes(out + "/zenk.pic", makePictureFile(s.pictures), error) &&
         makeMessageFile(o.src, out + "/zenk.hlp", error, &widths) &&
         makeLibraryFile(o.src, out + "/zenk-s.blc", error) &&
         (o.fontsCpp.empty() || writeText(o.fontsCpp, makeBuiltinFontsSource(s.glyphs), error)) &&
         (o.messagesCpp.empty() || writeText(o.messagesCpp, widths, error));
}

}  // namespace

// Exit code 2 means wrong usage, 1 a failed build with its reason on stderr, and 0 success.
int main(int argc, char** argv) {
  Options o;
  if (!parseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: mkdata --src DATA_DIR --out OUT_DIR [--fonts-cpp FILE.cpp] [--messages-cpp FILE.cpp]\n"
                 "       mkdata --sheet FILE.png --src DATA_DIR\n");
    return 2;
  }
  Sources s;
  std::string error;
  // The glyph, stroke and picture sources are read in full even if only a sheet is wanted, so an
  // error in one of them stops either job.
  bool ok = readSources(o.src, s, error);
  if (ok && !o.out.empty()) ok = buildFiles(o, s, error);
  // Not an alternative to --out: with both options the data files are built first, and the sheet
  // follows only if that worked.
  if (ok && !o.sheet.empty()) ok = writeSheet(o.sheet, s.glyphs, s.pictures, s.strokes, error);
  if (!ok) {
    std::fprintf(stderr, "mkdata: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
