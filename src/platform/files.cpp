/*
 * Wraps stdio streams as record files and turns host errors into DOS codes. A name is first
 * resolved to a host path, then openWith opens it for the reset and rewrite calls, and the record
 * calls work on the handle it leaves. Failures go through fail into one shared state, where the
 * code stays until ioResult takes it or a later failure replaces it; success does not clear it.
 * The reason text outlives that read.
 */
#include "files.h"
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include "file_faults.h"
#include "program_end.h"

namespace {
struct FileState {
  std::string dataDir = ".";
  int ioResult = 0;
  std::string reason;  // the system's words for the last failure, "" when it gave none
};
FileState fs;

// The DOS code of the error in errno.
int dosError(int err, int fallback) {
  // The fallback is the caller's code for errors DOS has no match for here: 2 when opening, 5 when
  // renaming or erasing. resetFile relies on refused access giving 5.
  switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES: case EPERM: case EROFS: case EISDIR: return 5;
    case ENOSPC: case EIO: case EFBIG: return fallback;
    default: return fallback;
  }
}

// Returns false so that callers can record the failure and leave in one statement. Without a
// reason the older text is emptied, so it can't be taken for this failure's.
bool fail(int code, const std::string& reason = "") {
  fs.ioResult = code;
  fs.reason = reason;
  return false;
}

// A failure that the system explains in errno (an injected fault sets EIO).
bool failBy(int code, int err) { return fail(code, std::strerror(err)); }

bool needOpen(const DosFile& f) { return f.handle ? true : fail(103); }

// DOS names may use backslashes.
std::string hostName(const std::string& name) {
  std::string s = name;
  for (char& c : s) if (c == '\\') c = '/';
  return s;
}

// The open flags of an fopen mode: "rb", "r+b" or "w+b".
int openFlags(const char* mode) {
  if (mode[0] == 'w') return O_RDWR | O_CREAT | O_TRUNC;
  return std::strchr(mode, '+') ? O_RDWR : O_RDONLY;
}

// Opened without waiting, since a FIFO or a device would wait for its other end; only a
// regular file is kept, anything else is refused at once as access denied.
bool openWith(DosFile& f, const std::string& path, size_t recordSize, const char* mode) {
  // A variable that is still open is closed first, or its old stream would leak.
  if (f.handle) closeFile(f);
  const int fd = ::open(path.c_str(), openFlags(mode) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return failBy(dosError(errno, 2), errno);
  struct stat st = {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // a folder, a FIFO or a device
    ::close(fd);
    return fail(5, S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  f.handle = ::fdopen(fd, mode);
  if (!f.handle) {
    // Saved because close may change errno before the reason is recorded.
    const int err = errno;
    ::close(fd);
    return failBy(5, err);
  }
  f.path = path;
  // Record counts are found by dividing by this size, so 0 becomes 1.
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
  // With dir "data", the name "SUB/A.DAT" splits into sub "data/SUB" and base "A.DAT"; "/A.DAT"
  // leaves sub empty, which opendir below needs spelled as "/".
  size_t slash = rel.rfind('/');
  if (slash != std::string::npos) {
    base = rel.substr(slash + 1);
    sub = rel[0] == '/' ? rel.substr(0, slash) : dir + "/" + rel.substr(0, slash);
  }
  std::string exact = sub + "/" + base;
  // An exact match wins over entries that differ only in case, and saves the folder scan.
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
  // Dropping just the tilde keeps the slash: with home "/home/u", "~/a" becomes "/home/u/a". A
  // name such as "~x/a" is left alone.
  if (name == "~" || name.rfind("~/", 0) == 0) return homeFolder() + name.substr(1);
  return name;
}

std::string dataPath(const std::string& name) { return resolveName(fs.dataDir, name); }
// Backslashes are turned first, so that "~\a" is recognised as a home path too.
std::string userPath(const std::string& name) { return resolveName(".", expandHome(hostName(name))); }


bool resetFile(DosFile& f, const std::string& path, size_t recordSize) {
  if (openWith(f, path, recordSize, "r+b")) return true;
  // Only a refusal (5) is worth a second try for reading alone; its code is cleared so that a
  // successful retry leaves no error behind. A folder is refused both times.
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
  // The real close runs before the fault is counted, so an injected failure leaks no stream. The
  // handle is dropped even on failure, since a stream can't be used after fclose.
  if (f.handle && (std::fclose(f.handle) != 0 || injectedFault())) failBy(101, errno);
  f.handle = nullptr;
}

bool isOpen(const DosFile& f) { return f.handle != nullptr; }

bool seekFile(DosFile& f, long record) {
  if (!needOpen(f)) return false;
  // Record numbers start at 0; the byte offset is the record times its size.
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
  // C requires a positioning call between writing and reading on one stream; this one moves
  // nothing.
  std::fseek(f.handle, 0, SEEK_CUR);  // switching from writing to reading
  size_t bytes = std::fread(buffer, 1, count * f.recordSize, f.handle);
  if (std::ferror(f.handle)) {
    std::clearerr(f.handle);
    return failBy(100, errno);
  }
  // A partial record at the end is not counted: 10 bytes read in records of 4 give done = 2, and
  // readRecords asking for 3 then fails with 100.
  done = bytes / f.recordSize;
  return true;
}

bool writeRecords(DosFile& f, const void* buffer, size_t count) {
  if (!needOpen(f)) return false;
  std::fseek(f.handle, 0, SEEK_CUR);  // switching from reading to writing
  size_t bytes = count * f.recordSize;
  // Flushing on each write makes a full disk show up here, as 101, and not at some later call. An
  // injected fault stops the step before anything is written.
  if (injectedFault() || std::fwrite(buffer, 1, bytes, f.handle) != bytes || std::fflush(f.handle) != 0) {
    std::clearerr(f.handle);
    return failBy(101, errno);
  }
  return true;
}

long fileSize(DosFile& f) {
  if (!needOpen(f)) return 0;
  // The position is put back after measuring, so eof can call this between reads without
  // disturbing them.
  long pos = std::ftell(f.handle);
  std::fseek(f.handle, 0, SEEK_END);
  long size = std::ftell(f.handle);
  std::fseek(f.handle, pos, SEEK_SET);
  return size / static_cast<long>(f.recordSize);
}

long filePos(DosFile& f) {
  if (!needOpen(f)) return 0;
  return std::ftell(f.handle) / static_cast<long>(f.recordSize);
}

bool eof(DosFile& f) {
  if (!needOpen(f)) return true;
  // Both sides are whole records, so 10 bytes in records of 4 end at record 2. A file that isn't
  // open counts as ended and sets 103.
  return filePos(f) >= fileSize(f);
}

bool renameFile(const std::string& from, const std::string& to) {
  if (injectedFault() || std::rename(from.c_str(), to.c_str()) != 0)
    return failBy(dosError(errno, 5), errno);
  return true;
}

bool eraseFile(const std::string& path) {
  if (std::remove(path.c_str()) != 0) return failBy(dosError(errno, 5), errno);
  return true;
}

bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

WholeRead readWholeFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                        size_t& size) {
  DosFile f;
  bytes.clear();
  size = 0;
  if (!openWith(f, path, 1, "rb")) {
    // Called for its clearing effect: the outcome is told by the return value alone.
    ioResult();
    return WholeRead::cannotOpen;
  }
  size = static_cast<size_t>(std::max(0L, fileSize(f)));
  if (size > limit) {  // refused by its size alone, before anything is taken for it
    closeFile(f);
    ioResult();
    return WholeRead::tooLarge;
  }
  bytes.resize(size);
  const bool ok = readRecords(f, bytes.data(), bytes.size());
  closeFile(f);
  // The result is read after closing, so a failed close also counts as cannotRead. An empty file
  // is ok, as zero records were asked for and read.
  if (ioResult() == 0 && ok) return WholeRead::ok;
  bytes.clear();
  return WholeRead::cannotRead;
}

bool readWholeFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes) {
  size_t size = 0;
  return readWholeFile(path, limit, bytes, size) == WholeRead::ok;
}

int ioResult() {
  int code = fs.ioResult;
  fs.ioResult = 0;
  return code;
}

// Leaves the reason text as it was; setIoResultBy replaces both.
void setIoResult(int code) { fs.ioResult = code; }

void setIoResultBy(int code, int err) { failBy(code, err); }

std::string lastFileReason() { return fs.reason; }

void checkIo() {
  // Taking the code also clears it before runtimeError gets it.
  int code = ioResult();
  if (code != 0) runtimeError(code);
}
