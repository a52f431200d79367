// The block library zenk-s.blc as built, the block help runs, and the data tool's refusals.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "library.h"
#include "model/kind_table.h"

namespace fs = std::filesystem;

namespace {
// The record is one count byte, seven 4-byte singles, twelve texts of 81 bytes and seven names of
// 21 bytes: 1 + 28 + 972 + 147 = 1148.
constexpr size_t recordSize = 1148;

// One record taken apart. Only the first count entries of defaults and names are parameters of the
// kind; readLibrary fills all seven places whatever the count is.
struct Record {
  int count = 0;
  float defaults[7] = {};
  std::string names[7];
  std::string lines[12];
};

// Reads a length byte at the offset and the characters after it. A length beyond the capacity
// fails the test, but the copy is still cut to the capacity, so it stays inside its own field.
std::string shortText(const std::vector<unsigned char>& b, size_t at, size_t capacity) {
  size_t n = b[at];
  EXPECT_LE(n, capacity) << "text at offset " << at;
  return std::string(b.begin() + at + 1, b.begin() + at + 1 + std::min(n, capacity));
}

// Puts the four bytes together lowest first, so 00 00 80 3F gives 0x3F800000, which is 1.0. The
// top byte is widened to uint32_t before the shift because a value of 128 or more would not fit a
// signed int shifted by 24. The bits then go through memcpy, since reading them through a float
// pointer would break the aliasing rules.
float single(const std::vector<unsigned char>& b, size_t at) {
  uint32_t bits = b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

// A file that cannot be opened gives an empty vector here; readLibrary's size check then reports
// it.
std::vector<unsigned char> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Slices the file into records in kind order, so kind k is element k - 1. The size check is an
// EXPECT because a fatal assertion cannot stand in a function that returns a value; callers
// therefore assert 52 records themselves before they index.
std::vector<Record> readLibrary() {
  std::vector<unsigned char> bytes = readAll(std::string(ZENK_TEST_DATA_DIR) + "/zenk-s.blc");
  EXPECT_EQ(bytes.size(), 52 * recordSize);
  std::vector<Record> recs;
  // The bound drops an incomplete last record instead of reading past the end of the bytes.
  for (size_t k = 0; k + recordSize <= bytes.size(); k += recordSize) {
    std::vector<unsigned char> b(bytes.begin() + k, bytes.begin() + k + recordSize);
    Record r;
    r.count = b[0];
    // The offsets follow from the field sizes: singles from 1, description lines from 1 + 28 = 29
    // in steps of 81, names from 29 + 972 = 1001 in steps of 21.
    for (int i = 0; i < 7; ++i) r.defaults[i] = single(b, 1 + 4 * i);
    for (int i = 0; i < 12; ++i) r.lines[i] = shortText(b, 29 + 81 * i, 80);
    for (int i = 0; i < 7; ++i) r.names[i] = shortText(b, 1001 + 21 * i, 20);
    recs.push_back(r);
  }
  return recs;
}

// Parameters of each kind: the equation's parameters, then one initial value a state.
const int expectedCounts[52] = {2, 2, 3, 5, 4, 3, 5, 4, 6, 6, 1, 3, 1, 1, 1, 1, 1, 1, 1, 0,
                                2, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1,
                                1, 0, 1, 3, 3, 5, 2, 3, 5, 3, 2, 1};
}  // namespace

TEST(BlockLibrary, RecordsHoldTheCountsAndNamesOfTheKinds) {
  std::vector<Record> recs = readLibrary();
  ASSERT_EQ(recs.size(), 52u);
  // Kinds count from 1 while the records and expectedCounts count from 0, hence k - 1 throughout.
  // A new kind needs a new entry in expectedCounts and in the fixed 52s.
  for (int k = 1; k <= blockKindCount; ++k) {
    const Record& r = recs[k - 1];
    EXPECT_EQ(r.count, expectedCounts[k - 1]) << "kind " << k;
    for (int i = 0; i < r.count; ++i) {
      EXPECT_FALSE(r.names[i].empty()) << "kind " << k << " parameter " << i + 1;
      EXPECT_TRUE(std::isfinite(r.defaults[i])) << "kind " << k << " parameter " << i + 1;
    }
    // The limit of 77 is stricter than the 80 characters the field can hold.
    for (const std::string& line : r.lines) EXPECT_LE(line.size(), 77u) << "kind " << k;
  }
  struct Case {
    int kind;
    std::vector<std::string> names;
    std::vector<float> defaults;
  };
  // The defaults are compared exactly, not within a tolerance: the file has to hold the same
  // single that the literal, such as 0.2f, rounds to.
  const Case cases[] = {
      {BlockKind::FirstOrderLag, {"Gain k", "Time constant T", "Initial output y(0)"}, {1, 0.2f, 0}},
      {BlockKind::Integrator, {"Gain k", "Initial output y(0)"}, {1, 0}},
      {BlockKind::OscillatoryLink, {"Gain k", "Time constant T", "Damping ratio xi", "Initial output y(0)",
           "Initial rate y'(0)"}, {1, 0.1f, 0.3f, 0, 0}},
      {BlockKind::Constant, {"Value c"}, {1}},
      {BlockKind::Saturation, {"Gain k", "Lower limit a", "Upper limit b"}, {1, -1, 1}},
      {BlockKind::RunningMinimum, {"Smallest so far"}, {1e38f}},
      {BlockKind::RunningMaximum, {"Largest so far"}, {-1e38f}},
  };
  for (const Case& c : cases) {
    const Record& r = recs[c.kind - 1];
    for (size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(r.names[i], c.names[i]) << "kind " << c.kind;
      EXPECT_EQ(r.defaults[i], c.defaults[i]) << "kind " << c.kind << " " << c.names[i];
    }
  }
}

TEST(BlockLibrary, DefaultsPassTheDialogRules) {
  std::vector<Record> recs = readLibrary();
  ASSERT_EQ(recs.size(), 52u);
  // Kind 1 asks for the degrees m (numerator) and n (denominator), whole numbers.
  const Record& tf = recs[0];
  EXPECT_NE(tf.names[0].find("degree"), std::string::npos);
  EXPECT_NE(tf.names[1].find("degree"), std::string::npos);
  // The degrees are kept as singles in the record, so they are tested for being whole before their
  // ranges: n from 1 to 20, m from 0 to n, with m equal to n allowed.
  float m = tf.defaults[0], n = tf.defaults[1];
  EXPECT_EQ(m, std::round(m));
  EXPECT_EQ(n, std::round(n));
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 20);
  EXPECT_GE(m, 0);
  EXPECT_LE(m, n);
  // Kind 52 asks for the number of points.
  const Record& table = recs[51];
  EXPECT_NE(table.names[0].find("points"), std::string::npos);
  EXPECT_EQ(table.defaults[0], std::round(table.defaults[0]));
  EXPECT_GE(table.defaults[0], 1);
  EXPECT_LE(table.defaults[0], 20);
  // The time constants that the dialog refuses to be zero: kind, parameter.
  const int timeConstants[][2] = {{3, 2}, {4, 2}, {5, 3}, {6, 2}, {7, 2}, {7, 3},
                                  {8, 2}, {9, 2}, {10, 3}, {12, 2}};
  // Both numbers of a pair count from 1, so {5, 3} reads recs[4].defaults[2].
  for (const auto& tc : timeConstants)
    EXPECT_NE(recs[tc[0] - 1].defaults[tc[1] - 1], 0.0f) << "kind " << tc[0];
  // The initial values of the states are the last parameters; a run at rest starts from 0.
  const int stateCounts[12] = {0, 1, 1, 2, 1, 1, 2, 2, 3, 2, 1, 1};
  // Kind 1 is left out, and its entry in stateCounts is there only to keep the index k - 1.
  for (int k = 2; k <= 12; ++k)
    for (int s = 0; s < stateCounts[k - 1]; ++s) {
      const Record& r = recs[k - 1];
      // Counts back from the last parameter. Kind 9 has 6 parameters and 3 states, so entries 5, 4
      // and 3 must be 0.
      EXPECT_EQ(r.defaults[r.count - 1 - s], 0.0f) << "kind " << k;
      // The first letter is left out of the search so that both "Initial" and "initial" match.
      EXPECT_NE(r.names[r.count - 1 - s].find("nitial"), std::string::npos) << "kind " << k;
    }
}

TEST(BlockLibrary, EveryHelpRunHasItsNumberOfLines) {
  const int lineCounts[52] = {13, 7, 9, 10, 9, 9, 9, 9, 10, 10, 10, 9, 3, 3, 3, 3, 3, 3,
                              3, 3, 5, 6, 6, 6, 6, 6, 9, 11, 10, 9, 10, 8, 8, 8, 9, 9,
                              6, 6, 5, 3, 3, 6, 8, 13, 13, 13, 12, 12, 13, 13, 10, 15};
  std::ifstream in(std::string(ZENK_SOURCE_DIR) + "/data/messages/blockhelp.txt");
  ASSERT_TRUE(in);
  std::map<int, std::string> records;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // A record is a number of four places, a bar, the text and a closing bar. Taking the last bar
    // as the end lets the text contain bars itself, and last > bar refuses a line with only one.
    size_t bar = line.find('|'), last = line.rfind('|');
    ASSERT_TRUE(bar == 4 && last > bar) << line;
    int number = std::stoi(line.substr(0, 4));
    // The map keeps the first text of a number; emplace reports false for a second one, which
    // exposes a duplicate.
    EXPECT_TRUE(records.emplace(number, line.substr(5, last - 5)).second) << "twice: " << number;
  }
  // The runs follow one another without gaps from 480: kind 1 with 13 lines takes 480 to 492, and
  // kind 2 starts at 493. A changed line count therefore moves the records of all later kinds.
  int first = 480;
  for (int k = 1; k <= blockKindCount; ++k) {
    for (int r = first; r < first + lineCounts[k - 1]; ++r) {
      // This must be fatal and come first, because records[r] below would insert an empty entry
      // for a missing number.
      ASSERT_EQ(records.count(r), 1u) << "kind " << k << " misses record " << r;
      EXPECT_FALSE(records[r].empty()) << r;
      EXPECT_LE(records[r].size(), 78u) << r;  // the help box at (0, 0) is 8 * 78 + 12 wide
      // What has been matched is removed, so anything left after the loop belongs to no kind.
      records.erase(r);
    }
    first += lineCounts[k - 1];
  }
  EXPECT_EQ(first, 895);
  // The streamed text is evaluated only on failure, when the map has an element for begin() to
  // point at.
  EXPECT_TRUE(records.empty()) << "records outside the help runs, first " << records.begin()->first;
}

namespace {
class LibrarySourceTest : public ::testing::Test {
 protected:
  fs::path dir;
  // The process id keeps test processes that run side by side out of each other's directory.
  // Whatever is left under the same name is removed first, so each test starts with an empty
  // blocks folder.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zenk_blc_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "blocks");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Writes the one source file and builds; returns the error text ("" when it was built).
  std::string build(const std::vector<std::string>& lines) {
    // Opening truncates the file, so a test can call build repeatedly and each call sees only its
    // own lines.
    std::ofstream out(dir / "blocks" / "a.txt");
    for (const std::string& l : lines) out << l << "\n";
    // Closing flushes the text; the builder opens the file by name and would otherwise read an
    // incomplete source.
    out.close();
    std::string error;
    bool ok = makeLibraryFile(dir.string(), (dir / "out.blc").string(), error);
    EXPECT_EQ(ok, error.empty());
    return error;
  }
};

// A complete section of kind 3 (lines 1 to 17).
std::vector<std::string> lagSection() {
  std::vector<std::string> s = {"kind 3 FirstOrderLag", "params 3", "param 1 |Gain k|",
                                "param 0.2 |Time constant T|", "param 0 |Initial output y(0)|"};
  for (int i = 1; i <= 12; ++i) s.push_back("line |Description " + std::to_string(i) + "|");
  return s;
}

std::vector<std::string> degreeSection(const std::string& m, const std::string& n) {
  std::vector<std::string> s = {"kind 1 TransferFunctionBlock", "params 2",
                                "param " + m + " |Numerator degree m|",
                                "param " + n + " |Denominator degree n|"};
  for (int i = 1; i <= 12; ++i) s.push_back("line ||");
  return s;
}
}  // namespace

TEST_F(LibrarySourceTest, BadSourcesAreRefusedNamingTheLine) {
  struct Case {
    int replace;       // source line replaced (0: none)
    std::string text;  // its new text; "-" deletes it
    int errorLine;
  };
  const Case cases[] = {
      {1, "kind 3 FirstOrderLagg", 1},                        // wrong name
      {1, "kind 53 Extra", 1},                                // no such kind
      {2, "params 2", 2},                                     // not the kind's count
      {3, "param 1,5 |Gain k|", 3},                           // not a number
      {3, "param 1e39 |Gain k|", 3},                          // beyond a single
      {4, "param 0 |Time constant T|", 4},                    // zero time constant
      {3, "param 1 |Twenty-one characters|", 3},               // name too long
      {3, "param 1 Gain k", 3},                               // no bars
      {6, "line |" + std::string(78, 'x') + "|", 6},          // description too long
      {6, "line |Price 5 \u20ac|", 6},                        // no system code
      {5, "-", 5},                                            // a parameter missing
      {17, "-", 1},                                           // eleven description lines
      {0, "line |Thirteenth|", 18},                           // thirteen description lines
      {0, "kind 3 FirstOrderLag", 18},                        // the same kind again
  };
  for (const Case& c : cases) {
    std::vector<std::string> src = lagSection();
    if (c.replace == 0) {
      std::vector<std::string> again = lagSection();
      if (c.text.rfind("kind", 0) == 0) src.insert(src.end(), again.begin(), again.end());
      else src.push_back(c.text);
    } else if (c.text == "-") {
      // Source lines count from 1, vector elements from 0.
      src.erase(src.begin() + c.replace - 1);
    } else {
      src[c.replace - 1] = c.text;
    }
    std::string error = build(src);
    EXPECT_NE(error.find("a.txt:" + std::to_string(c.errorLine) + ":"), std::string::npos)
        << c.text << " -> " << error;
  }
}

TEST_F(LibrarySourceTest, DegreesAndPointCountFollowTheDialogRules) {
  struct Case {
    std::string m, n;
    int errorLine;  // 0: the degrees pass
  };
  const Case cases[] = {{"0", "1", 0}, {"2", "2", 0}, {"0", "20", 0}, {"0", "0", 4},
                        {"0", "21", 4}, {"-1", "2", 3}, {"3", "2", 3}, {"0.5", "1", 3}};
  for (const Case& c : cases) {
    std::string error = build(degreeSection(c.m, c.n));
    if (c.errorLine == 0)
      EXPECT_NE(error.find("kind 2"), std::string::npos) << error;  // only kind 2 missing next
    else
      EXPECT_NE(error.find("a.txt:" + std::to_string(c.errorLine) + ":"), std::string::npos)
          << c.m << "/" << c.n << " -> " << error;
  }
  // One value below the range of 1 to 20, one above it and one that is not whole.
  for (const char* points : {"0", "21", "2.5"}) {
    std::vector<std::string> s = {"kind 52 TableFunction", "params 1",
                                  std::string("param ") + points + " |Number of points N|"};
    for (int i = 0; i < 12; ++i) s.push_back("line ||");
    EXPECT_NE(build(s).find("a.txt:3:"), std::string::npos) << points;
  }
}

TEST_F(LibrarySourceTest, AMissingKindIsNamed) {
  std::string error = build(lagSection());
  // The space after the number keeps "kind 10" from passing for kind 1.
  EXPECT_NE(error.find("kind 1 "), std::string::npos) << error;
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_NE(error.find("blocks"), std::string::npos) << error;
}
