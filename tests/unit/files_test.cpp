#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/files.h"
#include <cstdlib>
#include <iterator>
#include "platform/printer.h"
#include "platform/program_end.h"

namespace fs = std::filesystem;

namespace {
class FilesTest : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zenk_files_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ioResult();
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string at(const char* name) { return (dir / name).string(); }
  static std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};
}  // namespace

TEST_F(FilesTest, NamesAreFoundIgnoringCase) {
  std::ofstream(at("Model.ZKM")) << "x";
  EXPECT_EQ(resolveName(dir.string(), "MODEL.zkm"), at("Model.ZKM"));
  EXPECT_EQ(resolveName(dir.string(), "model.zkm"), at("Model.ZKM"));
  EXPECT_EQ(resolveName(dir.string(), "NEW.ZKM"), at("NEW.ZKM"));  // new files keep their name
  setDataDirectory(dir.string());
  EXPECT_EQ(dataPath("MODEL.ZKM"), at("Model.ZKM"));
}

// Folders of a user file keep their case and only its own name is matched ignoring case;
// "~/" is the home folder. Data files are opened for reading only.
TEST_F(FilesTest, UserPathsByFolderAndHomeAndReadOnlyDataFiles) {
  fs::create_directories(dir / "Sub/Dir");
  std::ofstream(at("Sub/Dir/piloop.zkm")) << "x";
  EXPECT_EQ(userPath(at("Sub/Dir/PILOOP.ZKM")), at("Sub/Dir/piloop.zkm"));
  EXPECT_EQ(userPath(at("sub/dir/PILOOP.ZKM")), at("sub/dir/PILOOP.ZKM"));  // folders as given
  const char* home = std::getenv("HOME");
  const std::string kept = home ? home : "";
  setenv("HOME", dir.c_str(), 1);
  EXPECT_EQ(userPath("~/Sub/Dir/PILOOP.ZKM"), at("Sub/Dir/piloop.zkm"));
  EXPECT_EQ(expandHome("a~/b"), "a~/b");
  EXPECT_EQ(resolveName(".", "/tmp"), "/tmp");  // from the root
  setenv("HOME", kept.c_str(), 1);
  setDataDirectory(dir.string());
  DosFile f;
  ASSERT_TRUE(resetDataFile(f, "Sub/Dir/PILOOP.ZKM", 1));
  EXPECT_FALSE(writeRecords(f, "y", 1));  // not opened for writing
  EXPECT_EQ(ioResult(), 101);
  closeFile(f);
  ioResult();
  EXPECT_EQ(readFileBytes(at("Sub/Dir/piloop.zkm")), "x");
}

TEST_F(FilesTest, RecordsRoundTripWithPositions) {
  DosFile f;
  ASSERT_TRUE(rewriteFile(f, at("r.dat"), 4));
  const char data[] = "aaaabbbbcccc";
  ASSERT_TRUE(writeRecords(f, data, 3));
  EXPECT_EQ(fileSize(f), 3);
  ASSERT_TRUE(seekFile(f, 1));
  char rec[5] = {};
  ASSERT_TRUE(readRecords(f, rec, 1));
  EXPECT_STREQ(rec, "bbbb");
  EXPECT_EQ(filePos(f), 2);
  EXPECT_FALSE(eof(f));
  ASSERT_TRUE(readRecords(f, rec, 1));
  EXPECT_TRUE(eof(f));
  EXPECT_FALSE(readRecords(f, rec, 1));  // past the end: a read error
  EXPECT_EQ(ioResult(), 100);
  EXPECT_EQ(ioResult(), 0);               // reading clears it
  ASSERT_TRUE(seekFile(f, 0));
  size_t done = 0;
  char big[64];
  ASSERT_TRUE(blockRead(f, big, 10, done));  // an untyped read tells how much it got
  EXPECT_EQ(done, 3u);
  closeFile(f);
  EXPECT_FALSE(readRecords(f, rec, 1));
  EXPECT_EQ(ioResult(), 103);
}

TEST_F(FilesTest, FailuresGiveDosCodes) {
  DosFile f;
  EXPECT_FALSE(resetFile(f, at("missing.dat"), 1));
  EXPECT_EQ(ioResult(), 2);
  EXPECT_FALSE(rewriteFile(f, at("no/such/dir.dat"), 1));
  EXPECT_EQ(ioResult(), 2);
  EXPECT_FALSE(rewriteFile(f, resolveName(dir.string(), ""), 1));  // no name: the folder
  EXPECT_EQ(ioResult(), 5);
  EXPECT_FALSE(resetFile(f, dir.string(), 1));  // a folder is no file, even for reading
  EXPECT_EQ(ioResult(), 5);
  EXPECT_FALSE(isOpen(f));
  std::ofstream(at("a.txt")) << "x";
  EXPECT_TRUE(renameFile(at("a.txt"), at("b.txt")));
  EXPECT_TRUE(fileExists(at("b.txt")));
  EXPECT_TRUE(eraseFile(at("b.txt")));
  EXPECT_FALSE(eraseFile(at("b.txt")));
  EXPECT_EQ(ioResult(), 2);
  setIoResult(101);
  try { checkIo(); FAIL(); } catch (const ProgramEnd& e) { EXPECT_EQ(e.code, 101); }
}

// Only regular files are opened, and at once: a FIFO without a writer, a device and a folder
// are refused on every way in, with the system's words or "not a regular file". Writing over
// a FIFO is refused too (a save moves it aside as the backup instead).
TEST_F(FilesTest, FifosDevicesAndFoldersAreRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(at("FIFO.ZKM").c_str(), 0600), 0);
  setDataDirectory(dir.string());
  struct Case { std::string path, reason; } cases[] = {
      {at("FIFO.ZKM"), "not a regular file"}, {"/dev/zero", "not a regular file"},
      {dir.string(), "Is a directory"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    DosFile f;
    EXPECT_FALSE(resetFile(f, c.path, 1));
    EXPECT_EQ(ioResult(), 5);
    EXPECT_EQ(lastFileReason(), c.reason);
    std::vector<uint8_t> bytes;
    size_t size = 1;
    EXPECT_EQ(readWholeFile(c.path, 100, bytes, size), WholeRead::cannotOpen);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(ioResult(), 0);
  }
  DosFile f;
  EXPECT_FALSE(resetDataFile(f, "fifo.zkm", 1));  // found ignoring case, still refused
  EXPECT_EQ(ioResult(), 5);
  EXPECT_FALSE(rewriteFile(f, at("FIFO.ZKM"), 1));
  EXPECT_EQ(ioResult(), 5);
  EXPECT_FALSE(resetFile(f, at("missing"), 1));
  EXPECT_EQ(ioResult(), 2);
  EXPECT_EQ(lastFileReason(), "No such file or directory");
}

// A file's size is known before it is read: a sparse 64 GB file is refused by it without a
// byte being read or taken; one at the limit is read whole.
TEST_F(FilesTest, AWholeFileAboveItsLimitIsRefusedUnread) {
  std::ofstream(at("huge")).close();
  fs::resize_file(at("huge"), uintmax_t{64} << 30);
  std::vector<uint8_t> bytes;
  size_t size = 0;
  EXPECT_EQ(readWholeFile(at("huge"), 1 << 20, bytes, size), WholeRead::tooLarge);
  EXPECT_EQ(size, size_t{64} << 30);
  EXPECT_TRUE(bytes.empty());
  std::ofstream(at("small")) << "abc";
  EXPECT_EQ(readWholeFile(at("small"), 3, bytes, size), WholeRead::ok);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
  EXPECT_FALSE(readWholeFile(at("small"), 2, bytes));
  EXPECT_EQ(ioResult(), 0);
}

// The printer device: a file that each run appends to, or a command fed through a pipe; a
// command that stops reading is a device fault, never the end of the program.
TEST_F(FilesTest, PrinterAppendsAndABrokenPipeIsADeviceFault) {
  setenv("ZENK_PRINTER", at("lpt.txt").c_str(), 1);
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(printerWrite("line\r\n"));
    closePrinter();
  }
  EXPECT_EQ(ioResult(), 0);
  std::ifstream in(at("lpt.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "line\r\nline\r\n");
  setenv("ZENK_PRINTER", "|true", 1);
  std::string page(1 << 20, 'x');  // more than a pipe holds
  bool written = printerWrite(page) && printerWrite(page);
  closePrinter();
  EXPECT_FALSE(written);
  EXPECT_EQ(ioResult(), 160);
  unsetenv("ZENK_PRINTER");
}
