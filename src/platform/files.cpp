/*
 * Wraps C streams in DosFile and turns host errors into DOS codes kept in one shared I/O result.
 * Names are resolved to a host path, then opened through openWith; the record calls scale counts
 * by the record size and go through needOpen, so a closed file gives 103. A failure stores its
 * code in the shared result, where it waits for ioResult or checkIo, so a caller may check after
 * several steps.
 */
#include "files.h"
#include <cerrno>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include "file_faults.h"
#include "program_end.h"

namespace {
struct FileState {
  std::string dataDir = ".";
  int ioResult = 0;
};
FileState fs;

// The DOS code of the error in errno.
int dosError(int err, int fallback) {
  switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES: case EPERM: case EROFS: case EISDIR: return 5;
    case ENOSPC: case EIO: case EFBIG: return fallback;
    default: return fallback;
  }
}

bool fail(int code) {
  fs.ioResult = code;
  return false;
}

bool needOpen(const DosFile& f) { return f.handle ? true : fail(103); }

// DOS names may use backslashes.
std::string hostName(const std::string& name) {
  std::string s = name;
  for (char& c : s) if (c == '\\') c = '/';
  return s;
}

bool openWith(DosFile& f, const std::string& path, size_t recordSize, const char* mode) {
  if (f.handle) closeFile(f);
  f.handle = std::fopen(path.c_str(), mode);
  if (!f.handle) return fail(dosError(errno, 2));
  // The check follows the open because fopen can open a folder for reading, and the reads would
  // fail only later.
  struct stat st;
  if (fstat(fileno(f.handle), &st) != 0 || !S_ISREG(st.st_mode)) {  // a folder or a device
    std::fclose(f.handle);
    f.handle = nullptr;
    return fail(5);
  }
  f.path = path;
  // Sizes and positions are divided by this, so a record size of 0 becomes 1.
  f.recordSize = recordSize ? recordSize : 1;
  return true;
}
}  // namespace

void setDataDirectory(const std::string& dir) { fs.dataDir = dir; }
const std::string& dataDirectory() { return fs.dataDir; }

std::string resolveName(const std::string& dir, const std::string& name) {
  std::string rel = hostName(name);
  if (rel.empty()) return dir + "/";
  std::string base = rel, sub = dir;  // sub: the folder, "" for the root
  size_t slash = rel.rfind('/');
  if (slash != std::string::npos) {
    base = rel.substr(slash + 1);
    // A leading slash makes the name absolute and drops dir: "/b.dat" gives an empty sub, and
    // joining it with a slash below still gives "/b.dat".
    sub = rel[0] == '/' ? rel.substr(0, slash) : dir + "/" + rel.substr(0, slash);
  }
  std::string exact = sub + "/" + base;
  if (fileExists(exact) || base.empty()) return exact;
  if (DIR* d = opendir(sub.empty() ? "/" : sub.c_str())) {
    while (dirent* e = readdir(d)) {
      if (strcasecmp(e->d_name, base.c_str()) == 0) {
        exact = sub + "/" + e->d_name;
        break;
      }
    }
    closedir(d);
  }
  return exact;
}

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* pw = getpwuid(getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "/";
}

std::string expandHome(const std::string& name) {
  // substr(1) drops the tilde and keeps the slash; a form such as "~name/x" is left as it is.
  if (name == "~" || name.rfind("~/", 0) == 0) return homeFolder() + name.substr(1);
  return name;
}

std::string dataPath(const std::string& name) { return resolveName(fs.dataDir, name); }
// Backslashes are changed first so that "~\a" is also seen as a home name.
std::string userPath(const std::string& name) { return resolveName(".", expandHome(hostName(name))); }


bool resetFile(DosFile& f, const std::string& path, size_t recordSize) {
  if (openWith(f, path, recordSize, "r+b")) return true;
  // Only a denied open is tried again read-only; its code is cleared first so that a successful
  // second try leaves no error.
  if (fs.ioResult != 5) return false;
  fs.ioResult = 0;
  return openWith(f, path, recordSize, "rb");
}

bool resetDataFile(DosFile& f, const std::string& name, size_t recordSize) {
  return openWith(f, dataPath(name), recordSize, "rb");
}

bool rewriteFile(DosFile& f, const std::string& path, size_t recordSize) {
  return openWith(f, path, recordSize, "w+b");
}

void closeFile(DosFile& f) {
  // fclose runs before the fault is counted, so an injected failure still closes the stream; the
  // handle is dropped either way because a stream may not be used after fclose.
  if (f.handle && (std::fclose(f.handle) != 0 || injectedFault())) fs.ioResult = 101;
  f.handle = nullptr;
}

bool isOpen(const DosFile& f) { return f.handle != nullptr; }

bool seekFile(DosFile& f, long record) {
  if (!needOpen(f)) return false;
  if (record < 0 || std::fseek(f.handle, record * static_cast<long>(f.recordSize), SEEK_SET))
    return fail(100);
  return true;
}

bool readRecords(DosFile& f, void* buffer, size_t count) {
  size_t done = 0;
  if (!blockRead(f, buffer, count, done)) return false;
  return done == count ? true : fail(100);
}

bool blockRead(DosFile& f, void* buffer, size_t count, size_t& done) {
  done = 0;
  if (!needOpen(f)) return false;
  std::fseek(f.handle, 0, SEEK_CUR);  // switching from writing to reading
  size_t bytes = std::fread(buffer, 1, count * f.recordSize, f.handle);
  // A short count may be just the end of the file, so only the stream's error flag counts as a
  // failure; it is cleared for the next call.
  if (std::ferror(f.handle)) {
    std::clearerr(f.handle);
    return fail(100);
  }
  // A partial last record is not counted: 300 bytes of 128-byte records give 2.
  done = bytes / f.recordSize;
  return true;
}

bool writeRecords(DosFile& f, const void* buffer, size_t count) {
  if (!needOpen(f)) return false;
  std::fseek(f.handle, 0, SEEK_CUR);  // switching from reading to writing
  size_t bytes = count * f.recordSize;
  // The flush passes the data to the host now, so that a write error can show up in this call and
  // not at a later one.
  if (injectedFault() || std::fwrite(buffer, 1, bytes, f.handle) != bytes || std::fflush(f.handle) != 0) {
    std::clearerr(f.handle);
    return fail(101);
  }
  return true;
}

long fileSize(DosFile& f) {
  if (!needOpen(f)) return 0;
  long pos = std::ftell(f.handle);
  std::fseek(f.handle, 0, SEEK_END);
  long size = std::ftell(f.handle);
  // The position is put back, so asking for the size does not disturb the next read or write.
  std::fseek(f.handle, pos, SEEK_SET);
  return size / static_cast<long>(f.recordSize);
}

long filePos(DosFile& f) {
  if (!needOpen(f)) return 0;
  return std::ftell(f.handle) / static_cast<long>(f.recordSize);
}

bool eof(DosFile& f) {
  if (!needOpen(f)) return true;
  return filePos(f) >= fileSize(f);
}

bool renameFile(const std::string& from, const std::string& to) {
  if (injectedFault() || std::rename(from.c_str(), to.c_str()) != 0) return fail(dosError(errno, 5));
  return true;
}

bool eraseFile(const std::string& path) {
  if (std::remove(path.c_str()) != 0) return fail(dosError(errno, 5));
  return true;
}

bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  DosFile f;
  bytes.clear();
  if (!openWith(f, path, 1, "rb")) {
    ioResult();
    return false;
  }
  bytes.resize(static_cast<size_t>(fileSize(f)));
  const bool ok = readRecords(f, bytes.data(), bytes.size());
  closeFile(f);
  // ioResult stands on the left so that it is called, and the code cleared, even when the read
  // failed.
  return ioResult() == 0 && ok;
}

int ioResult() {
  int code = fs.ioResult;
  fs.ioResult = 0;
  return code;
}

void setIoResult(int code) { fs.ioResult = code; }

void checkIo() {
  int code = ioResult();
  if (code != 0) runtimeError(code);
}
