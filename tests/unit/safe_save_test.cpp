// Saving never loses the file it replaces: each step of each save (a model, the recovery file,
// the settings) fails in turn, and the old file and its backup stay as they were.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include "app/start_screen.h"
#include "editor/editor_start.h"
#include "editor/model_file.h"
#include "model/block_library.h"
#include "model/diagram.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "save_faults.h"
#include "working_directory.h"

namespace {
const std::string examples = std::string(ZENK_SOURCE_DIR) + "/examples/";

class SafeSaveTest : public ::testing::Test {
 protected:
  WorkingDirectory work;
  void SetUp() override {
    resetDiagram();
    resetBlockLibrary();
    resetHeap();
    setDataDirectory(ZENK_TEST_DATA_DIR);
    ASSERT_TRUE(openBlockLibrary());
    work.enter("safe_save");
    std::string error;
    ASSERT_TRUE(readModelFile(examples + "PILOOP.ZKM", error)) << error;
    diagram.modelSaved = 0;
  }
  void TearDown() override {
    armFileFault(0);
    work.leave();
    resetDiagram();
    resetBlockLibrary();
    resetHeap();
  }
  static void put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
};
}  // namespace

// Over an old model and its backup, over a model without a backup, and as a new file.
TEST_F(SafeSaveTest, EveryFailingStepOfAModelSaveLeavesTheOldFileAndBackup) {
  struct Case { const char* name; bool model, backup; } cases[] = {
      {"with a backup", true, true}, {"without a backup", true, false}, {"new", false, false}};
  for (const Case& c : cases) {
    restoreFolder({});
    if (c.model) put("LOOP.ZKM", "the old model");
    if (c.backup) put("LOOP.BAK", "the old backup");
    std::string error;
    const long steps = expectEveryFailingStepLosesNothing([&] { return writeModelFile("loop.zkm", error); });
    EXPECT_GE(steps, c.backup ? 8 : c.model ? 7 : 5) << c.name;
    EXPECT_EQ(ioResult(), 0) << c.name;  // nothing left pending for the run-time error report
  }
}

// The recovery file lives in the state folder: here the folder zenk of the working folder.
TEST_F(SafeSaveTest, EveryFailingStepOfTheRecoverySaveLeavesTheOldFiles) {
  const std::filesystem::path here = std::filesystem::current_path();
  setenv("XDG_STATE_HOME", here.c_str(), 1);
  std::filesystem::create_directory("zenk");
  std::filesystem::current_path("zenk");
  put("ZENKSAVE.ZKM", "the last rescue");
  put("ZENKSAVE.BAK", "the one before");
  expectEveryFailingStepLosesNothing([] {
    diagram.modelSaved = 0;
    saveForClose();
    return diagram.modelSaved == 1;
  });
  std::filesystem::current_path(here);
  unsetenv("XDG_STATE_HOME");
}

TEST_F(SafeSaveTest, EveryFailingStepOfTheSettingsSaveLeavesTheOldSettings) {
  put("zenk.ins", std::string(1, '\0'));
  EXPECT_GE(expectEveryFailingStepLosesNothing([] { return writeDisplayFlag(1); }), 4);
}

// A folder that cannot be written: the model stays, the error names the file.
TEST_F(SafeSaveTest, AReadOnlyFolderKeepsTheModel) {
  put("LOOP.ZKM", "the old model");
  std::filesystem::permissions(".", std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  std::string error;
  const bool ok = writeModelFile("LOOP.ZKM", error);
  std::filesystem::permissions(".", std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("LOOP.ZKM"), std::string::npos) << error;
  EXPECT_EQ(folderFiles(), (std::map<std::string, std::string>{{"LOOP.ZKM", "the old model"}}));
}

// A failed save says why in the system's words: an injected failure of the first write is an
// I/O error, a folder that does not exist has no such file; the diagram's save in the box's
// words leads the line.
TEST_F(SafeSaveTest, AFailedSaveGivesTheSystemsReason) {
  std::string error;
  armFileFault(1);
  EXPECT_FALSE(writeModelFile("LOOP.ZKM", error));
  armFileFault(0);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_NE(error.find(": Input/output error"), std::string::npos) << error;
  EXPECT_FALSE(writeModelFile("NOSUCH/LOOP.ZKM", error));
  EXPECT_NE(error.find(": No such file or directory"), std::string::npos) << error;
  EXPECT_EQ(ioResult(), 0);
}
