// The block library zenk-s.blc: one 1148-byte record per kind, record k for kind k + 1.
#include "library.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>
#include "library_source.h"
#include "source_file.h"

namespace {
// The offsets follow from the field sizes and must change together: 1 count byte puts the defaults
// at 1, 7 * 4 more bytes put the lines at 29, 12 * 81 more put the names at 1001, and 7 * 21 more
// end the record at 1148.
constexpr size_t recordSize = 1148;
constexpr size_t defaultsAt = 1;     // seven singles
constexpr size_t linesAt = 29;       // twelve texts of 81 bytes
constexpr size_t namesAt = 1001;     // seven texts of 21 bytes

// A text with its length in the first byte, the unused places zero.
void putShortText(std::vector<unsigned char>& rec, size_t at, const std::string& s) {
  // Nothing is checked against the slot here. The text must already be shorter than its place,
  // which barText ensures by holding lines to 77 characters (slot 81) and names to 20 (slot 21).
  rec[at] = static_cast<unsigned char>(s.size());
  std::memcpy(&rec[at + 1], s.data(), s.size());
}

void putSingle(std::vector<unsigned char>& rec, size_t at, float v) {
  // The bits are copied out and shifted so that the low byte comes first whatever the machine's
  // own byte order: 1.0 is 3F800000 hex and is stored as 00 00 80 3F.
  uint32_t bits = 0;
  std::memcpy(&bits, &v, 4);
  for (int i = 0; i < 4; ++i) rec[at + i] = static_cast<unsigned char>(bits >> (8 * i));
}

void appendRecord(std::vector<unsigned char>& out, const LibraryKind& k) {
  // Starting from zeros is what fills the unused places: a kind with 3 parameters leaves defaults
  // 4 to 7 as zero and their names with length 0.
  std::vector<unsigned char> rec(recordSize, 0);
  rec[0] = static_cast<unsigned char>(k.paramCount);
  for (int i = 0; i < k.paramCount; ++i) {
    putSingle(rec, defaultsAt + 4 * i, k.defaults[i]);
    putShortText(rec, namesAt + 21 * i, k.names[i]);
  }
  for (int i = 0; i < descriptionLines; ++i) putShortText(rec, linesAt + 81 * i, k.lines[i]);
  out.insert(out.end(), rec.begin(), rec.end());
}

// The source files: every .txt under data/blocks, in name order.
bool listSources(const std::string& dir, std::vector<std::string>& paths, std::string& error) {
  std::error_code ec;
  // An unreadable folder is reported through `ec` and leaves the loop without entries, so both
  // cases end in the one error below.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".txt") paths.push_back(e.path().string());
  if (ec || paths.empty()) return error = sourceError(dir, 0, "no block sources (*.txt)"), false;
  // A directory is listed in no fixed order; sorting makes the first error reported the same on
  // each run.
  std::sort(paths.begin(), paths.end());
  return true;
}

// Each kind exactly once, every section passing the dialog's rules; `byKind` in kind order.
bool collectKinds(const std::string& dir, const std::vector<LibraryKind>& kinds,
                  std::vector<const LibraryKind*>& byKind, std::string& error) {
  // The slots point into `kinds`, so that vector must neither grow nor go away while `byKind` is
  // in use.
  byKind.assign(blockKindCount, nullptr);
  for (const LibraryKind& k : kinds) {
    // The index relies on readKindHeader having refused numbers that are not block kinds.
    const LibraryKind*& slot = byKind[k.kind - 1];
    if (slot)
      return error = sourceError(k.path, k.line, "kind " + std::to_string(k.kind) +
                                                     " is already given at " + slot->path + ":" +
                                                     std::to_string(slot->line)),
             false;
    if (!checkLibraryKind(k, error)) return false;
    slot = &k;
  }
  for (int i = 0; i < blockKindCount; ++i)
    if (!byKind[i])
      return error = sourceError(dir, 0, "kind " + std::to_string(i + 1) + " (" +
                                             kindName(i + 1) + ") is missing"),
             false;
  return true;
}
}  // namespace

// Sources are read completely and checked before anything is written, so a bad source leaves the
// output file untouched. The record order comes from the kind numbers, not from how the sections
// are spread over the files.
bool makeLibraryFile(const std::string& srcDir, const std::string& outPath, std::string& error) {
  const std::string dir = srcDir + "/blocks";
  std::vector<std::string> paths;
  if (!listSources(dir, paths, error)) return false;
  std::vector<LibraryKind> kinds;
  for (const std::string& p : paths)
    if (!readLibrarySource(p, kinds, error)) return false;
  std::vector<const LibraryKind*> byKind;
  if (!collectKinds(dir, kinds, byKind, error)) return false;
  std::vector<unsigned char> bytes;
  for (const LibraryKind* k : byKind) appendRecord(bytes, *k);
  return writeBytes(outPath, bytes, error);
}
