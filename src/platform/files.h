// DOS files: user files in the current directory, data files in the data directory. Names are
// case-blind: a name that does not exist as given is looked up ignoring case. Only regular
// files are opened: a FIFO, a device or a folder is refused at once. Operations never fail
// loudly: they set the I/O result (0 ok, 2 not found, 3 path not found, 5 access denied,
// 100 read error, 101 write error, 103 not open), which ioResult reads and clears.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct DosFile {
  std::FILE* handle = nullptr;
  std::string path;     // the resolved host path
  size_t recordSize = 1;
};

void setDataDirectory(const std::string& dir);
const std::string& dataDirectory();
// Host path of a data file / a user file, found case-blind when it exists. A user file's name
// is taken from the current folder, or from its own folders when it names them (their case
// kept, only the file's own name matched ignoring case); "~/" is the home folder.
std::string dataPath(const std::string& name);
std::string userPath(const std::string& name);
// The home folder: $HOME, else the password entry's.
std::string homeFolder();
// A name that starts with "~/" is in the home folder; any other name is returned as it is.
std::string expandHome(const std::string& name);
// The entry of `dir` that matches `name` ignoring case, or dir/name when none does.
std::string resolveName(const std::string& dir, const std::string& name);

// Opens an existing file for reading and writing (reading only when writing is denied).
bool resetFile(DosFile& f, const std::string& path, size_t recordSize);
// Opens a data file (found case-blind in the data directory) for reading only.
bool resetDataFile(DosFile& f, const std::string& name, size_t recordSize);
// Creates or truncates a file.
bool rewriteFile(DosFile& f, const std::string& path, size_t recordSize);
void closeFile(DosFile& f);
bool isOpen(const DosFile& f);
bool seekFile(DosFile& f, long record);
// Reads `count` whole records; a short read is a read error (100).
bool readRecords(DosFile& f, void* buffer, size_t count);
// Reads up to `count` records and tells how many were read (an untyped block read).
bool blockRead(DosFile& f, void* buffer, size_t count, size_t& done);
bool writeRecords(DosFile& f, const void* buffer, size_t count);
long fileSize(DosFile& f);  // in records
long filePos(DosFile& f);   // in records
bool eof(DosFile& f);
bool renameFile(const std::string& from, const std::string& to);
bool eraseFile(const std::string& path);
bool fileExists(const std::string& path);

// What became of a whole-file read.
enum class WholeRead { ok, cannotOpen, tooLarge, cannotRead };
// The whole file at `path` when it is a regular file of at most `limit` bytes, opened for
// reading only; `size` is its size when it could be opened (a larger one is not read). `bytes`
// is empty unless it was read. The I/O result is clear afterwards.
WholeRead readWholeFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                        size_t& size);
// The same, true only when the file was read.
bool readWholeFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes);

int ioResult();
void setIoResult(int code);
// Sets the I/O result of a failure that the system explained in `err` (an errno value).
void setIoResultBy(int code, int err);
// The system's words for the last failed operation ("No space left on device", "not a
// regular file"); "" when none failed with a reason. Not cleared by ioResult.
std::string lastFileReason();
// Ends the program with the run-time error report when an I/O error is pending.
void checkIo();
