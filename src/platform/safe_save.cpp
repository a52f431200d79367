#include "safe_save.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "file_faults.h"

namespace {
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A hidden name beside `path` for one step of this process's save; nothing stands there.
std::string sideName(const std::string& path, const char* tag) {
  size_t slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string name = folderOf(path) + "/." + base + "." + std::to_string(getpid()) + tag;
  ::unlink(name.c_str());
  return name;
}

// The disk's own sync. In the browser the folder lives in memory until the page stores it, and
// its fsync is an asynchronous call that a page being left (the rescue on pagehide) never returns
// from: there the flush is all.
bool syncHandle(int fd) {
#ifdef __EMSCRIPTEN__
  (void)fd;
  return true;
#else
  return ::fsync(fd) == 0;
#endif
}

bool syncFile(DosFile& f) {
  if (injectedFault() || std::fflush(f.handle) != 0 || !syncHandle(fileno(f.handle))) {
    setIoResultBy(101, errno);
    return false;
  }
  return true;
}

bool syncFolder(const std::string& folder) {
  if (injectedFault()) return false;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  bool ok = syncHandle(fd);
  ::close(fd);
  return ok;
}

// A copy of `from` named `to`, synced: for file systems without hard links. It goes in pieces,
// so that a file of any size can be copied.
bool copyFile(const std::string& from, const std::string& to) {
  std::vector<uint8_t> piece(64 * 1024);
  DosFile in, out;
  bool ok = resetFile(in, from, 1) && rewriteFile(out, to, 1);
  for (size_t done = piece.size(); ok && done == piece.size();)
    ok = blockRead(in, piece.data(), piece.size(), done) && writeRecords(out, piece.data(), done);
  ok = ok && syncFile(out);
  closeFile(in);
  closeFile(out);
  if (const int code = ioResult(); code != 0 || !ok) {
    ::unlink(to.c_str());
    setIoResult(code != 0 ? code : 101);  // the step's code and reason go to the save's undo
    return false;
  }
  return true;
}

// `to` as a second name of `from`, or a copy where the file system has no hard links.
bool linkOrCopy(const std::string& from, const std::string& to) {
  if (injectedFault()) return setIoResultBy(101, errno), false;
  if (::link(from.c_str(), to.c_str()) == 0) return true;
  const int e = errno;
  if (e == EPERM || e == EXDEV || e == EMLINK || e == ENOSYS || e == EOPNOTSUPP) return copyFile(from, to);
  setIoResultBy(101, e);
  return false;
}

// The names of one save, so that a failure can put everything back.
struct SaveSteps {
  std::string temp, newBackup, oldBackup, backup;
  bool backupReplaced = false;
};

// Puts back what the save changed; `error` is `why` with the system's reason for the step.
int undo(const SaveSteps& s, std::string& error, const std::string& why) {
  const int code = ioResult();
  const std::string reason = code != 0 ? lastFileReason() : "";
  ::unlink(s.temp.c_str());
  if (!s.newBackup.empty()) ::unlink(s.newBackup.c_str());
  if (s.backupReplaced) {
    if (s.oldBackup.empty()) ::unlink(s.backup.c_str());  // there was no backup before
    else ::rename(s.oldBackup.c_str(), s.backup.c_str());
  } else if (!s.oldBackup.empty()) {
    ::unlink(s.oldBackup.c_str());
  }
  ioResult();
  error = reason.empty() ? why : why + ": " + reason;
  return code != 0 ? code : 101;
}

// The new file keeps the permissions of the one it replaces.
void keepMode(const std::string& path, const std::string& temp) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) ::chmod(temp.c_str(), st.st_mode & 07777);
}
}  // namespace

int replaceFileSafely(const std::string& path, const std::string& backup, size_t recordSize,
                      const FileWriter& write, std::string& error) {
  SaveSteps s;
  s.temp = sideName(path, "new");
  s.backup = backup;
  DosFile f;
  bool ok = rewriteFile(f, s.temp, recordSize) && write(f) && syncFile(f);
  closeFile(f);
  if (const int code = ioResult(); code != 0 || !ok) {
    setIoResult(code);  // for the undo, which reports the step's reason
    return undo(s, error, "cannot write " + path);
  }
  keepMode(path, s.temp);
  if (!backup.empty() && fileExists(path)) {
    // The old file gets a second name first, then that name replaces the backup; the old
    // backup keeps a name of its own until the new file stands.
    s.newBackup = sideName(path, "bak");
    if (!linkOrCopy(path, s.newBackup)) return undo(s, error, "cannot keep " + path + " as " + backup);
    if (fileExists(backup)) {
      s.oldBackup = sideName(path, "old");
      if (!linkOrCopy(backup, s.oldBackup)) return undo(s, error, "cannot keep the backup " + backup);
    }
    if (!renameFile(s.newBackup, backup)) return undo(s, error, "cannot rename " + path + " to " + backup);
    s.newBackup.clear();
    s.backupReplaced = true;
  }
  if (!renameFile(s.temp, path)) return undo(s, error, "cannot rename the new file to " + path);
  // The new file stands: the save is made, also when the folder cannot be synced (the renames
  // are then only as durable as the file system makes them by itself).
  if (!s.oldBackup.empty()) ::unlink(s.oldBackup.c_str());
  syncFolder(folderOf(path));
  ioResult();
  return 0;
}
