/*
 * Checks how parseCommandLine turns an argument list into a CommandLine, or refuses it with a
 * message. Every case goes through one helper that supplies the program name, so the lists hold
 * only what follows it. Accepted lines are compared field by field; refused ones must return false
 * and leave an error text.
 */
#include <gtest/gtest.h>
#include <vector>
#include "app/command_line.h"

namespace {
bool parse(std::vector<const char*> args, CommandLine& cl, std::string& error) {
  // args is a by-value copy, so the insertion leaves the caller's list alone, which the loop over
  // const lists below relies on.
  args.insert(args.begin(), "zenk");
  return parseCommandLine(static_cast<int>(args.size()), args.data(), cl, error);
}
}  // namespace

TEST(CommandLine, HeadlessRunWithEndFiles) {
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(parse({"--headless", "--keys", "k.txt", "--end-shot", "a.png", "--end-state",
                     "s.json", "--data", "/d", "--heap", "64"}, cl, error)) << error;
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.keysFile, "k.txt");
  EXPECT_EQ(cl.endShot, "a.png");
  EXPECT_EQ(cl.endState, "s.json");
  EXPECT_EQ(cl.dataDir, "/d");
  EXPECT_EQ(cl.heapKb, 64);
}

TEST(CommandLine, BatchCommandKeepsItsOptions) {
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(parse({"simulate", "M.ZKM", "--method", "3", "--data", "/d"}, cl, error));
  EXPECT_EQ(cl.command, "simulate");
  // --data and its value are taken out for the program itself; the rest stays in order for the
  // command.
  EXPECT_EQ(cl.commandArgs, (std::vector<std::string>{"M.ZKM", "--method", "3"}));
  EXPECT_EQ(cl.dataDir, "/d");
}

TEST(CommandLine, WrongLinesAreRefused) {
  // --headless and --keys are each refused alone, and an empty --data in both spellings.
  const std::vector<std::vector<const char*>> bad = {
      {"--headless"}, {"--keys", "k.txt"}, {"--bogus"}, {"--heap", "0"}, {"--heap", "12x"},
      {"--headless", "--keys"}, {"A.ZKM", "B.ZKM"}, {"--version=1"}, {"--bogus=1"},
      {"--data", ""}, {"--data="},
  };
  for (const auto& args : bad) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(parse(args, cl, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
  CommandLine cl;
  std::string error;
  EXPECT_FALSE(parse({"--bogus"}, cl, error));
  EXPECT_EQ(error, "unknown option --bogus");
  // 1048577 is one past the upper limit; "+64" and " 64" are forms that strtol would accept.
  for (const char* kb : {"0", "1048577", "12x", "+64", " 64", "6e1", ""}) {  // one rule for whole numbers
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(parse({"--heap", kb}, cl, error));
    EXPECT_NE(error.find("from 1 to 1048576"), std::string::npos) << error;
  }
}

// A model file to start with, and --opt=value for every option that takes a value.
TEST(CommandLine, ModelFileAndEqualsForms) {
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(parse({"--headless", "--keys-text=Enter", "--data=/d", "--heap=64", "sub/M.ZKM",
                     "--end-state=s.json"}, cl, error)) << error;
  EXPECT_EQ(cl.modelFile, "sub/M.ZKM");
  EXPECT_EQ(cl.keysText, "Enter");
  EXPECT_TRUE(cl.haveKeysText);
  EXPECT_EQ(cl.dataDir, "/d");
  EXPECT_EQ(cl.heapKb, 64);
  EXPECT_EQ(cl.endState, "s.json");
  // A fresh object, since cl already holds sub/M.ZKM and would fail the empty modelFile check.
  CommandLine batch;
  ASSERT_TRUE(parse({"simulate", "--help", "--data=/e", "-", "--csv=-"}, batch, error)) << error;
  EXPECT_EQ(batch.commandArgs, (std::vector<std::string>{"--help", "-", "--csv=-"}));
  EXPECT_EQ(batch.dataDir, "/e");
  EXPECT_TRUE(batch.modelFile.empty());
}
