// The built message file against its places list, and the refusals of the message builder.
#include "message_places.h"
#include "messages.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

namespace {

// A record is one length byte followed by room for 78 characters, so record n starts at byte 79 *
// (n - 1): record 1 at 0, record 2 at 79.
constexpr int recordSize = 79;

// A file that cannot be opened gives an empty string rather than a failure, so the callers notice
// a missing file by its size.
std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Text of record n of a message file image; empty past the end.
std::string recordText(const std::string& file, int n) {
  // Records are numbered from 1, so n must be at least 1. The cast makes the product a size_t, the
  // type of the file size it is compared with.
  size_t at = static_cast<size_t>(recordSize) * (n - 1);
  // The whole record must lie in the file: a cut-off last record counts as past the end, and
  // substr is not reached with a start beyond the string, where it would throw.
  if (at + recordSize > file.size()) return {};
  // The length byte is read as unsigned because a plain char may be signed, and a length of 128 or
  // more would then turn negative.
  return file.substr(at + 1, static_cast<unsigned char>(file[at]));
}

struct BuiltMessages : ::testing::Test {
  std::string file = readWholeFile(std::string(ZENK_TEST_DATA_DIR) + "/zenk.hlp");
  std::vector<MessagePlace> places;
  // A fatal failure here makes googletest skip the test body, so the tests can rely on places
  // being filled.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(readMessagePlaces(std::string(ZENK_SOURCE_DIR) + "/data/messages/places.lst",
                                  places, error))
        << error;
  }
};

TEST_F(BuiltMessages, HoldsWholeRecordsUpToTheHighestPlace) {
  int highest = 0;
  for (const auto& place : places)
    for (int n : place.records) highest = std::max(highest, n);
  EXPECT_EQ(highest, 1022);
  // This must be an ASSERT because the loop below indexes the image directly. With 1022 records
  // the file has 1022 * 79 = 80738 bytes, with nothing left over at the end.
  ASSERT_EQ(file.size(), static_cast<size_t>(highest) * recordSize);
  for (int n = 1; n <= highest; ++n)
    ASSERT_LE(static_cast<unsigned char>(file[recordSize * (n - 1)]), 78) << "record " << n;
}

// The kind decides which rule applies: blank records are allowed just in spaced places, and the
// width limits the sum of the lengths in a joined place but each single record elsewhere.
TEST_F(BuiltMessages, EveryPlaceIsFilledAndFits) {
  for (const auto& place : places) {
    int total = 0;
    bool anyText = false;
    for (int n : place.records) {
      std::string text = recordText(file, n);
      // An empty text is blank as well, since the search finds nothing in it either.
      bool blank = text.find_first_not_of(' ') == std::string::npos;
      anyText = anyText || !blank;
      if (place.kind != PlaceKind::Spaced) {
        EXPECT_FALSE(blank) << n << " " << place.where;
      }
      if (place.kind != PlaceKind::Joined) {
        EXPECT_LE(static_cast<int>(text.size()), place.width) << n << " " << place.where;
      }
      total += static_cast<int>(text.size());
    }
    // This is the one demand on content that a spaced place has to meet: its spacers may be blank,
    // but not all of its records.
    EXPECT_TRUE(anyText) << place.where;
    if (place.kind == PlaceKind::Joined) {
      EXPECT_LE(total, place.width) << place.where;
    }
  }
}

// An info box is as wide as its widest line; its title (170) and key prompt (21) are centred
// in it and must not stick out.
TEST_F(BuiltMessages, InfoBoxesHoldTheirTitleAndPrompt) {
  size_t title = recordText(file, 170).size(), prompt = recordText(file, 21).size();
  for (const auto& place : places) {
    // Boxes are recognised by their description in the places list, so the wording there decides
    // which places are checked.
    if (place.where.find("info box") == std::string::npos) continue;
    size_t widest = 0;
    for (int n : place.records) widest = std::max(widest, recordText(file, n).size());
    // The padding of the title counts too: record 170 is 13 + 11 + 14 = 38 characters long and the
    // prompt 13, so each box needs a line of at least 38.
    EXPECT_GE(widest, std::max(title, prompt)) << place.where;
  }
}

TEST_F(BuiltMessages, KnownRecords) {
  EXPECT_EQ(recordText(file, 21), "Press any key");
  EXPECT_EQ(recordText(file, 170), std::string(13, ' ') + "ZENK - help" + std::string(14, ' '));
  EXPECT_EQ(recordText(file, 332), "The diagram is empty: there is no block to select.");
  EXPECT_EQ(recordText(file, 429), std::string(20, '\xC4'));  // a rule of line characters
  EXPECT_EQ(recordText(file, 1), "");  // fetched by nobody
}

// A scratch data folder with a places list and one message source.
struct ScratchSources : ::testing::Test {
  std::string dir;
  void SetUp() override {
    // The folder carries the name of the running test, so tests of this fixture running at the
    // same time do not delete each other's files.
    dir = (std::filesystem::temp_directory_path() /
           ("zenk_msg_" + std::string(::testing::UnitTest::GetInstance()
                                          ->current_test_info()->name())))
              .string();
    // Files left by an interrupted run would otherwise be taken for sources.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/messages");
    // The default list has two records 10 wide and a third tied to later.txt, which stays absent
    // unless a test writes it.
    write("places.lst", "1-2 10 lines test box\n3 20 spaced @later.txt later records\n");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before build
    // runs; writing a name again replaces the old text.
    std::ofstream(dir + "/messages/" + name, std::ios::binary) << text;
  }
  bool build(std::string& error) { return makeMessageFile(dir, dir + "/zenk.hlp", error); }
};

TEST_F(ScratchSources, BuildsAndSkipsPlacesOfAnAbsentSource) {
  // Comments and empty lines are skipped, and a number may have leading zeros: 0001 is record 1.
  write("a.txt", "# comment\n\n0001|one|\n2|two  |\n");
  std::string error;
  ASSERT_TRUE(build(error)) << error;
  std::string file = readWholeFile(dir + "/zenk.hlp");
  // Record 3 has no source but still takes its 79 bytes, and this size check proves that the empty
  // text below is not a read past the end.
  ASSERT_EQ(file.size(), 3u * recordSize);
  EXPECT_EQ(recordText(file, 1), "one");
  EXPECT_EQ(recordText(file, 2), "two  ");  // trailing blanks are kept
  EXPECT_EQ(recordText(file, 3), "");
}

TEST_F(ScratchSources, RefusesBadSourcesNamingTheLine) {
  struct Case { std::string source, expected; };
  // Each source holds one mistake, and the expected text pins the place blamed. A duplicate names
  // both lines, while a record left out can be blamed on no message line, so the places list is
  // named instead.
  const Case cases[] = {
      {"1|one|\n2|" + std::string(79, 'x') + "|\n", "a.txt:2: record 2 has 79"},
      {"1|one|\n2|two|\n1|again|\n", "a.txt:3: record 1 is already defined at a.txt:1"},
      {"1|one|\n2|eleven char|\n", "a.txt:2: record 2 has 11 characters, only 10 fit"},
      {"1|one|\n2 two|\n", "a.txt:2: malformed"},
      {"1|one|\n2|\u20AC|\n", "a.txt:2: character 1 of record 2 has no system code"},
      {"1|one|\n2|   |\n", "a.txt:2: record 2 must not be blank"},
      {"1|one|\n", "places.lst:1: record 2 is missing"},
      {"1|one|\n2|two|\n9|stray|\n", "a.txt:3: record 9 is shown nowhere"},
  };
  for (const Case& c : cases) {
    write("a.txt", c.source);
    std::string error;
    EXPECT_FALSE(build(error)) << c.source;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(ScratchSources, ChecksJoinedAndSpacedPlaces) {
  write("places.lst", "1,2 8 joined one line\n3-4 10 spaced spacer allowed\n");
  write("a.txt", "1|four|\n2|five!|\n3||\n4|text|\n");
  std::string error;
  EXPECT_FALSE(build(error));
  // The joined line is 8 wide and four + five! make 9, so the error names the record that crosses
  // the limit, not the first one of the line.
  EXPECT_NE(error.find("a.txt:2: record 2 makes the joined line 9"), std::string::npos) << error;
  write("a.txt", "1|four|\n2|five|\n3||\n4||\n");
  EXPECT_FALSE(build(error));
  EXPECT_NE(error.find("every record of the place is blank"), std::string::npos) << error;
  // Here four + five fill the 8 characters exactly, and record 3 may stay blank because record 4
  // of the same place has text.
  write("a.txt", "1|four|\n2|five|\n3||\n4|text|\n");
  EXPECT_TRUE(build(error)) << error;
}

}  // namespace
