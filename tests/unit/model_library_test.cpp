// The block library as the program reads it: records, the chooser rows and the help runs.
#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include "model/block_library.h"
#include "platform/files.h"
#include "platform/heap.h"

TEST(BlockLibrary, EveryKindHasExactlyOnePlaceInTheChooser) {
  // A multiset keeps duplicates, so a kind listed in two places is counted twice instead of
  // vanishing as it would in a set. Rows, and places within a row, count from 1.
  std::multiset<int> seen;
  for (int row = 1; row <= 5; ++row)
    for (int i = 1; i <= chooserCount(row); ++i) seen.insert(chooserKind(row, i));
  for (int k = 1; k <= blockKindCount; ++k) EXPECT_EQ(seen.count(k), 1u) << k;
  // The loop above looks up only real kinds, so an extra entry that is no kind number would show
  // here, as a total above 52.
  EXPECT_EQ(seen.size(), 52u);
  EXPECT_EQ(chooserCount(6), 0);
  EXPECT_EQ(chooserCount(0), 0);
  EXPECT_EQ(chooserKind(2, 1), BlockKind::ForcedOscillatoryLink);
  EXPECT_EQ(chooserKind(4, 12), BlockKind::SineFunction);
  // Kinds count from 1, which leaves 0 free to mean that the row has no such place.
  EXPECT_EQ(chooserKind(1, 11), 0);
}

TEST(BlockLibrary, HelpRunsFollowOneAnotherWithoutGaps) {
  // (kind, first record, lines) as the help table gives them.
  using namespace BlockKind;
  const int table[][3] = {
      {TransferFunctionBlock, 480, 13}, {Integrator, 493, 7},      {MeanSquare, 575, 10},
      {Constant, 594, 3},               {UniformNoise, 618, 5},    {NormalNoise, 623, 6},
      {SquareRoot, 662, 11},            {LogicalNot, 756, 5},      {RunningMinimum, 761, 3},
      {Saturation, 781, 13},            {IdealRelay, 820, 12},     {TableFunction, 880, 15}};
  for (const auto& row : table) {
    EXPECT_EQ(helpFirstRecord(row[0]), row[1]) << row[0];
    EXPECT_EQ(helpLineCount(row[0]), row[2]) << row[0];
  }
  // Each run must start where the previous one stopped: 13 lines from record 480 put the next
  // start at 493.
  int next = 480;
  for (int k = 1; k <= blockKindCount; ++k) {
    EXPECT_EQ(helpFirstRecord(k), next) << k;
    next += helpLineCount(k);
  }
  EXPECT_EQ(next, 895);  // the runs end at record 894
}

TEST(BlockLibrary, RecordsAreReadFromTheOpenFile) {
  resetBlockLibrary();
  setDataDirectory(ZENK_TEST_DATA_DIR);
  ASSERT_TRUE(openBlockLibrary());
  for (BlockType k = 1; k <= blockKindCount; ++k) {
    LibraryRecord r = readLibraryRecord(k);
    EXPECT_LE(r.paramCount, 7) << k;
    EXPECT_EQ(libraryParamCount(k), r.paramCount) << k;
    for (int i = 0; i < r.paramCount; ++i) EXPECT_FALSE(r.names[i].empty()) << k << " " << i;
  }
  EXPECT_EQ(readLibraryRecord(BlockKind::FirstOrderLag).paramCount, 3);  // gain, time constant, initial output
  EXPECT_EQ(libraryParamCount(53), -1);
  resetBlockLibrary();
  EXPECT_EQ(libraryParamCount(BlockKind::FirstOrderLag), -1);  // no library open
}

TEST(BlockLibrary, RecordFieldsSitAtTheirOffsets) {
  uint8_t bytes[libraryRecordSize] = {};
  bytes[0] = 2;
  const float v = 2.5f;
  // The defaults follow the count byte, four bytes each, so defaults[1] starts at byte 5.
  std::memcpy(bytes + 1 + 4, &v, 4);
  // Seven defaults end at byte 29. Each text line takes a length byte and 80 characters, so
  // lines[11] starts at 29 + 891 = 920 and the names start at 1001.
  bytes[29 + 81 * 11] = 3;
  std::memcpy(bytes + 29 + 81 * 11 + 1, "END", 3);
  bytes[1001 + 21 * 6] = 25;  // a length beyond the capacity is cut to it
  LibraryRecord r = decodeLibraryRecord(bytes);
  EXPECT_EQ(r.paramCount, 2);
  EXPECT_EQ(r.defaults[1], 2.5f);
  EXPECT_EQ(r.lines[11], "END");
  // The name's bytes are all zero, yet 20 of them count, because the length byte sets the size and
  // not a terminator.
  EXPECT_EQ(r.names[6].size(), 20u);
  EXPECT_TRUE(r.lines[0].empty());
}
