// The model file format: exact words, round trips, the backup, and refused files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "editor/editor_start.h"
#include "editor/line_state.h"
#include "editor/model_file.h"
#include "model/block_library.h"
#include "model/diagram.h"
#include "model/model_format.h"
#include "platform/files.h"
#include "platform/heap.h"

using namespace BlockKind;  // the kinds by name

// A clean model, the built block library open, and a fresh current directory for model files.
class ModelFileTest : public ::testing::Test {
 protected:
  std::filesystem::path dir, previous;
  std::string stateBefore;
  void SetUp() override {
    resetDiagram();
    resetLineState();
    resetBlockLibrary();
    resetHeap();
    setDataDirectory(ZENK_TEST_DATA_DIR);
    ASSERT_TRUE(openBlockLibrary());
    previous = std::filesystem::current_path();
    // The process id and the test name keep this folder apart from those of other tests running at
    // the same time.
    dir = std::filesystem::temp_directory_path() /
          ("zenk_model_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    // The tests use bare names such as MIXED.ZKM, so their files and backups land in this folder.
    std::filesystem::current_path(dir);
    const char* state = std::getenv("XDG_STATE_HOME");
    stateBefore = state ? state : "";
    setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);  // the rescue file's folder
    // Called for its side effect: a result left over from earlier must not show up in the tests
    // that expect ioResult() to be 0.
    ioResult();
  }
  void TearDown() override {
    setenv("XDG_STATE_HOME", stateBefore.c_str(), 1);
    // The process leaves the folder before it is removed; the next SetUp reads current_path() and
    // needs a folder that exists.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    resetDiagram();
    resetBlockLibrary();
    resetHeap();
  }

  // A file that cannot be opened gives an empty vector, so a missing file shows up as a failed
  // comparison and not as an exception.
  static std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Replaces any earlier content. The stream is a temporary, so it is flushed and closed by the
  // time the function returns and the file can be read at once.
  static void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

// The words of a model file, written as numbers.
inline std::vector<uint8_t> words(std::initializer_list<int> ws) {
  std::vector<uint8_t> b;
  // Low byte first. The masks take the two's complement bits of negative numbers, so -1 becomes ff
  // ff and -7 becomes f9 ff, while 300 becomes 2c 01.
  for (int w : ws) b.push_back(static_cast<uint8_t>(w & 0xff)), b.push_back(static_cast<uint8_t>((w >> 8) & 0xff));
  return b;
}
// The two words of a single, low word first.
inline std::vector<int> singleWords(float v) {
  uint32_t bits;
  // Copies the bit pattern without converting the value: 1.0f is 0x3f800000, which gives the words
  // 0 and 0x3f80.
  std::memcpy(&bits, &v, 4);
  return {static_cast<int>(bits & 0xffff), static_cast<int>(bits >> 16)};
}

namespace {
// One lag (kind 3: gain 2, time constant 0.5, initial output -1) at (-7, 300) fed by block 1,
// and one segment from it going left.
std::vector<uint8_t> twentyWords() {
  // The counts of blocks and segments come first, then the block entry: kind, input 1, input 2,
  // number of values, x, y. The three values follow as two words each, so the block takes 6 + 6
  // words.
  std::vector<int> w = {1, 1, 3, 1, 0, 3, -7, 300};
  for (float v : {2.0f, 0.5f, -1.0f})
    for (int x : singleWords(v)) w.push_back(x);
  // The segment's six words are x1, y1, x2, y2, source and direction, which brings the total to 2
  // + 12 + 6 = 20.
  for (int x : {40, 10, -3, 10, 1, 2}) w.push_back(x);
  std::vector<uint8_t> b;
  for (int x : w) b.push_back(static_cast<uint8_t>(x & 0xff)), b.push_back(static_cast<uint8_t>((x >> 8) & 0xff));
  return b;
}

int addBlock(BlockType type, std::initializer_list<float> params, int in1 = 0, int in2 = 0) {
  Block b;
  b.type = type, b.input1 = static_cast<int16_t>(in1), b.input2 = static_cast<int16_t>(in2);
  // Spaces the blocks by how many exist already: the first lands at x = 0, the second at 30.
  b.x = static_cast<int16_t>(30 * diagram.blockCount), b.y = 40;
  b.paramCount = static_cast<int16_t>(params.size());
  // The values go into storage from newParams, and this helper does not release it after handing
  // the block to appendBlock.
  b.params = newParams(b.paramCount);
  int i = 0;
  for (float v : params) b.params[i++] = v;
  return appendBlock(b);
}

// The end points are the same for any direction passed in, so the direction need not match the
// drawn line. That is enough here, where the tests look at what is stored and written.
void addSegment(int source, int direction) {
  LinkSegment s;
  s.x1 = 5, s.y1 = 6, s.x2 = 50, s.y2 = 6, s.source = static_cast<int16_t>(source);
  s.direction = static_cast<uint8_t>(direction);
  appendSegmentWorld(s);
}

// A model of every parameter shape: a transfer function (m = 1, n = 2), a table of three
// points, a running maximum, a sum, and lines of each direction.
void buildMixedModel() {
  // Ten values: m = 1, two numerator coefficients, three denominator coefficients, then four more.
  // The number of values has to agree with m, since n has no entry of its own in the file.
  addBlock(TransferFunctionBlock, {1, 2.5f, 1, 0.5f, 1, 3, 2, 0, 0.25f, -0.125f});
  addBlock(TableFunction, {0, 1, 2, 0, 10, 0}, 1);
  addBlock(RunningMaximum, {-1e30f}, 2);
  addBlock(Sum, {}, 1, 3);
  // The loop number serves as both source and direction. Sources 1 to 4 exist because the four
  // blocks were added first; a source above the block count would make the saved bytes unloadable.
  for (int d = 1; d <= 4; ++d) addSegment(d, d);
}
}  // namespace

TEST_F(ModelFileTest, OneBlockAndOneSegmentAreTwentyWords) {
  const std::vector<uint8_t> file = twentyWords();
  ASSERT_EQ(file.size(), 40u);
  std::string error;
  ASSERT_TRUE(loadModelBytes(file.data(), file.size(), error)) << error;
  Block b = getBlock(1);
  EXPECT_EQ(b.type, FirstOrderLag);
  // The block is numbered 1 and takes input from itself. A loader must accept this, since an input
  // may be any number from 0 up to the block count.
  EXPECT_EQ(b.input1, 1);
  EXPECT_EQ(b.x, -7);
  EXPECT_EQ(b.y, 300);
  // None of the twenty words holds an order, so the loaded block has to start with 0.
  EXPECT_EQ(b.order, 0);
  EXPECT_EQ(b.params[1], 0.5f);
  EXPECT_EQ(b.params[2], -1.0f);
  EXPECT_EQ(diagram.segmentList->x1, 40);
  EXPECT_EQ(diagram.segmentList->x2, -3);
  EXPECT_EQ(diagram.segmentList->direction, 2);
  EXPECT_EQ(modelBytes(), file);
}

TEST_F(ModelFileTest, SavingALoadedFileGivesBackTheSameBytes) {
  buildMixedModel();
  const std::vector<uint8_t> first = modelBytes();
  std::string error;
  ASSERT_TRUE(writeModelFile("MIXED.ZKM", error)) << error;
  EXPECT_EQ(readBytes("MIXED.ZKM"), first);
  ASSERT_TRUE(readModelFile("mixed.zkm", error)) << error;  // found ignoring case
  // The four blocks built above were still in memory when the file was read, so 4 and not 8 shows
  // that reading replaces the model.
  EXPECT_EQ(diagram.blockCount, 4);
  EXPECT_EQ(diagram.segmentCount, 4);
  EXPECT_EQ(modelBytes(), first);
  ASSERT_TRUE(writeModelFile("AGAIN.ZKM", error)) << error;
  EXPECT_EQ(readBytes("AGAIN.ZKM"), first);
}

TEST_F(ModelFileTest, DirectionIsReadFromTheLowByteAndWrittenSignExtended) {
  std::vector<uint8_t> file = twentyWords();
  // Byte 39 is the last of the 40, so the direction word becomes 0xff02. Its low byte is still 2.
  file[39] = 0xff;  // the direction word's high byte
  std::string error;
  ASSERT_TRUE(loadModelBytes(file.data(), file.size(), error)) << error;
  EXPECT_EQ(diagram.segmentList->direction, 2);
  // The written high byte comes from the sign of the low byte: 2 is positive, so 0x00 is written
  // and the 0xff of the input is not carried over.
  EXPECT_EQ(modelBytes()[39], 0x00);
}

TEST_F(ModelFileTest, LoadingReplacesTheModelAndKeepsTheSavedFlag) {
  buildMixedModel();
  std::string error;
  const std::vector<uint8_t> file = twentyWords();
  // Set by hand on a model that is not empty, so the 0 expected below can only come from the load
  // clearing the old diagram.
  diagram.modelSaved = 1;
  ASSERT_TRUE(loadModelBytes(file.data(), file.size(), error));
  EXPECT_EQ(diagram.blockCount, 1);
  EXPECT_EQ(diagram.diagramEdited, 1);
  EXPECT_EQ(diagram.modelSaved, 0);  // the old diagram was cleared
  clearModel();
  // A reset diagram counts as saved, which is where the 1 expected after the next load comes from.
  resetDiagram();
  ASSERT_TRUE(loadModelBytes(file.data(), file.size(), error));
  EXPECT_EQ(diagram.modelSaved, 1);  // loading into an empty model does not set it
}

TEST_F(ModelFileTest, FilesWithoutABlockOrASegmentAreRefused) {
  addBlock(Constant, {1});  // a model without a stored segment can be saved ...
  std::string error;
  ASSERT_TRUE(writeModelFile("NOLINE.ZKM", error)) << error;
  // Two count words, six for the block and two for its single value: 10 words, or 20 bytes.
  EXPECT_EQ(readBytes("NOLINE.ZKM").size(), 2u * (2 + 6 + 2));
  EXPECT_FALSE(readModelFile("NOLINE.ZKM", error));  // ... but not loaded again
  EXPECT_EQ(lastModelRefusal(), ModelRefusal::noBlockOrSegment);
  EXPECT_EQ(diagram.blockCount, 0);
  // These files hold nothing but their two counts, so the counts are judged before the missing
  // entries; otherwise the refusal would be damaged. Zero and negative counts get the same answer.
  for (const std::vector<uint8_t>& f : {words({0, 1}), words({-1, 5}), words({1, -2})}) {
    EXPECT_FALSE(loadModelBytes(f.data(), f.size(), error));
    EXPECT_EQ(lastModelRefusal(), ModelRefusal::noBlockOrSegment);
  }
  EXPECT_FALSE(readModelFile("MISSING.ZKM", error));
  EXPECT_EQ(lastModelRefusal(), ModelRefusal::cannotOpen);
}

TEST_F(ModelFileTest, DamagedFilesAreRefusedWithNothingLoaded) {
  const std::vector<int> lag = singleWords(1.0f);
  // Builds a block entry at (0, 0) whose count word matches the values given. Cases that need a
  // wrong or unfinished entry write its words out by hand, as the negative count does.
  auto block = [&](int type, int in1, int in2, std::vector<float> params) {
    std::vector<int> w = {type, in1, in2, static_cast<int>(params.size()), 0, 0};
    for (float v : params)
      for (int x : singleWords(v)) w.push_back(x);
    return w;
  };
  // The counts n and m are written as given and not compared with the entries, so a case can
  // announce more blocks or segments than follow.
  auto file = [](int n, int m, std::vector<std::vector<int>> entries) {
    std::vector<uint8_t> b = words({n, m});
    for (auto& e : entries)
      for (int x : e) b.push_back(static_cast<uint8_t>(x & 0xff)), b.push_back(static_cast<uint8_t>((x >> 8) & 0xff));
    return b;
  };
  // A valid segment with source 1 and direction 1, so a case that uses it is refused for its
  // block.
  const std::vector<int> seg = {0, 0, 10, 0, 1, 1};
  // The transfer function cases follow the rule that the number of values is m + 2n + 5, with m
  // rounded. For m = 0 and n = 1 that is 7, and 47 values mean n = 21, one past the limit. With 8
  // values and m = 0 the remaining 3 cannot be split into two halves, and a first value of 0.5
  // rounds to 1, which leaves 7 - 1 - 5 = 1, again odd.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"kind 0", file(1, 1, {block(0, 0, 0, {}), seg})},
      {"kind 53", file(1, 1, {block(53, 0, 0, {}), seg})},
      {"input above N", file(1, 1, {block(FirstOrderLag, 2, 0, {1, 1, 0}), seg})},
      {"negative input", file(1, 1, {block(Sum, 0, -1, {}), seg})},
      {"source above N", file(1, 1, {block(Constant, 0, 0, {1}), {0, 0, 10, 0, 2, 1}})},
      {"negative source", file(1, 1, {block(Constant, 0, 0, {1}), {0, 0, 10, 0, -1, 1}})},
      {"direction 0", file(1, 1, {block(Constant, 0, 0, {1}), {0, 0, 10, 0, 1, 0}})},
      {"direction 5", file(1, 1, {block(Constant, 0, 0, {1}), {0, 0, 10, 0, 1, 5}})},
      {"lag with 2 values", file(1, 1, {block(FirstOrderLag, 0, 0, {1, 1}), seg})},
      {"sum with a value", file(1, 1, {block(Sum, 0, 0, {1}), seg})},
      {"negative count", file(1, 1, {{13, 0, 0, -1, 0, 0}, seg})},
      {"transfer m > n", file(1, 1, {block(TransferFunctionBlock, 0, 0, {2, 1, 1, 1, 1, 1, 1, 1, 1}), seg})},
      {"transfer n = 21", file(1, 1, {block(TransferFunctionBlock, 0, 0, std::vector<float>(47, 0.0f)), seg})},
      {"transfer n = 0", file(1, 1, {block(TransferFunctionBlock, 0, 0, {0, 1, 1, 1, 0}), seg})},
      {"transfer odd rest", file(1, 1, {block(TransferFunctionBlock, 0, 0, {0, 1, 1, 1, 1, 0, 0, 0}), seg})},
      {"transfer m = 0.5, rounded 1: no room for n", file(1, 1, {block(TransferFunctionBlock, 0, 0, {0.5f, 1, 1, 1, 1, 0, 0}), seg})},
      {"transfer m = -1", file(1, 1, {block(TransferFunctionBlock, 0, 0, {-1, 1, 1, 1, 1, 0}), seg})},
      {"transfer m = NaN", file(1, 1, {block(TransferFunctionBlock, 0, 0, {NAN, 1, 1, 1, 1, 0, 0}), seg})},
      {"table odd", file(1, 1, {block(TableFunction, 0, 0, {0, 1, 2}), seg})},
      {"table empty", file(1, 1, {block(TableFunction, 0, 0, {}), seg})},
      {"minimum with 2", file(1, 1, {block(RunningMinimum, 0, 0, {1, 2}), seg})},
      {"maximum with 0", file(1, 1, {block(RunningMaximum, 0, 0, {}), seg})},
      {"only N", words({1})},
      {"one byte", {1}},
      {"ends in a block", file(2, 1, {block(Constant, 0, 0, {1}), {13, 0}})},
      {"ends in the values", file(1, 1, {{3, 0, 0, 3, 0, 0, lag[0], lag[1]}})},
      {"ends in a segment", file(1, 2, {block(Constant, 0, 0, {1}), seg, {0, 0, 10}})},
      {"256 blocks", [&] {  // a model with too many blocks: its file holds their entries
         std::vector<uint8_t> b = file(256, 1, {});
         // Four bytes of counts, 12 for each of 256 blocks and 12 for the segment, filled with
         // zeros. With fewer bytes than its counts need, the file would be refused as notModel
         // instead of damaged.
         b.resize(4 + 12 * 256 + 12);
         return b;
       }()},
  };
  for (const Case& c : cases) {
    addBlock(Constant, {1});  // something to be replaced
    // Taken after the block is added, so the strict comparison below proves that its memory was
    // released and not merely that the counters were set to 0.
    const size_t before = heapHeld();
    std::string error;
    EXPECT_FALSE(loadModelBytes(c.bytes.data(), c.bytes.size(), error)) << c.what;
    EXPECT_EQ(lastModelRefusal(), ModelRefusal::damaged) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(diagram.blockCount, 0) << c.what;
    EXPECT_EQ(diagram.segmentCount, 0) << c.what;
    EXPECT_EQ(diagram.blockList, nullptr) << c.what;
    EXPECT_LT(heapHeld(), before) << c.what;
  }
  // The valid neighbours of those cases load.
  std::string error;
  for (const std::vector<uint8_t>& ok :
       {file(1, 1, {block(TransferFunctionBlock, 1, 0, {1, 1, 1, 1, 1, 1, 1, 1}), seg}),      // m = n = 1
        file(1, 1, {block(TableFunction, 0, 0, {0, 1}), {0, 0, 10, 0, 0, 4}}),       // source 0
        file(1, 1, {block(RunningMinimum, 0, 0, {3}), seg}),
        // the numerator degree is used rounded: 0.9 is 1 (n = 1), -0.4 is 0 (n = 1)
        file(1, 1, {block(TransferFunctionBlock, 0, 0, {0.9f, 1, 1, 1, 1, 1, 0, 0}), seg}),
        file(1, 1, {block(TransferFunctionBlock, 0, 0, {-0.4f, 1, 1, 1, 1, 0, 0}), seg})}) {
    EXPECT_TRUE(loadModelBytes(ok.data(), ok.size(), error)) << error;
    // The bytes come back unchanged even for m = 0.9 and m = -0.4: rounding applies when the
    // degree is used, while the stored value stays as it was read.
    EXPECT_EQ(modelBytes(), ok);
  }
}

TEST_F(ModelFileTest, AModelTooBigForTheHeapIsRefused) {
  // The 2000 singles alone take 8000 bytes, twice the budget of 4000 set below.
  std::vector<float> points(2000, 1.0f);
  std::vector<uint8_t> b = words({1, 1, 52, 0, 0, 2000, 0, 0});
  for (float v : points)
    for (int x : singleWords(v)) b.push_back(static_cast<uint8_t>(x & 0xff)), b.push_back(static_cast<uint8_t>((x >> 8) & 0xff));
  for (uint8_t x : words({0, 0, 10, 0, 1, 1})) b.push_back(x);
  setHeapBudget(4000);
  std::string error;
  EXPECT_FALSE(loadModelBytes(b.data(), b.size(), error));
  EXPECT_EQ(lastModelRefusal(), ModelRefusal::tooBig);
  EXPECT_EQ(diagram.blockCount, 0);
  // The same bytes load once there is room, which shows that the refusal was about memory and not
  // about the content.
  setHeapBudget(1 << 20);
  EXPECT_TRUE(loadModelBytes(b.data(), b.size(), error)) << error;
}

TEST_F(ModelFileTest, RestoringKeptBytesTakesEmptyModelsAndRefusesWithoutTouchingTheModel) {
  buildMixedModel();
  // Gives the plot list a value that differs from 0, so the check after a restore can see it being
  // cleared.
  diagram.plotBlocks[0] = 3;
  const std::vector<uint8_t> mixed = modelBytes();
  // The first copy has no blocks or segments; the second is one block at (5, 5) with the value 1.0
  // and no segment. loadModelBytes refuses both shapes, so restoring needs looser rules on the
  // counts.
  const std::vector<uint8_t> shapes[] = {words({0, 0}), words({1, 0, 13, 0, 0, 1, 5, 5, 0, 0x3f80})};
  for (const std::vector<uint8_t>& kept : shapes) {
    ASSERT_TRUE(restoreModelBytes(kept.data(), kept.size()));
    EXPECT_EQ(modelBytes(), kept);  // the empty model and a block without a line, as they were
    EXPECT_EQ(diagram.plotBlocks[0], 0);
  }
  ASSERT_TRUE(restoreModelBytes(mixed.data(), mixed.size()));
  EXPECT_EQ(modelBytes(), mixed);
  // A damaged copy, or one the heap has no room for, leaves the present model as it is.
  std::vector<uint8_t> damaged = mixed;
  // Cuts off one word, the direction of the last segment, so the damage shows up at the very end
  // of the data.
  damaged.resize(damaged.size() - 2);
  EXPECT_FALSE(restoreModelBytes(damaged.data(), damaged.size()));
  std::vector<uint8_t> big = words({1, 1, 52, 0, 0, 2000, 0, 0});
  for (int k = 0; k < 2000; ++k)
    for (int x : singleWords(1.0f)) big.push_back(static_cast<uint8_t>(x & 0xff)), big.push_back(static_cast<uint8_t>((x >> 8) & 0xff));
  for (uint8_t x : words({0, 0, 10, 0, 1, 1})) big.push_back(x);
  // The budget is set relative to what the present model holds, which leaves 4000 bytes free
  // against the 8000 the values need.
  setHeapBudget(heapHeld() + 4000);
  EXPECT_FALSE(restoreModelBytes(big.data(), big.size()));
  // Unlike loadModelBytes, which leaves an empty diagram after a damaged file, a failed restore
  // must keep the model. This one check covers both refusals above.
  EXPECT_EQ(modelBytes(), mixed);
  setHeapBudget(1 << 20);
}

// A file whose counts or size cannot be a model's is no model file: a key script, a PNG, more
// blocks than its bytes hold, and a sparse file larger than any model, refused unread; a FIFO
// cannot be opened.
TEST_F(ModelFileTest, FilesThatCannotBeModelsAreNoModelFiles) {
  // Read as counts, the first two bytes of the script, '#' and a space, give 0x2023 = 8227 blocks,
  // and the PNG's first two give 0x5089 = 20617. Neither text has the bytes for that many, just as
  // 300 blocks would need 3600 bytes and the third case has 16.
  const std::string script = "# a key script\nF2 Enter\n", png = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
  const std::vector<std::vector<uint8_t>> cases = {
      {script.begin(), script.end()}, {png.begin(), png.end()}, words({300, 1, 1, 0, 0, 0, 0, 0})};
  std::string error;
  for (const std::vector<uint8_t>& c : cases) {
    EXPECT_FALSE(loadModelBytes(c.data(), c.size(), error));
    EXPECT_EQ(lastModelRefusal(), ModelRefusal::notModel);
    EXPECT_EQ(error, "not a ZENK model file");
  }
  std::ofstream("HUGE.ZKM").close();
  // Sets the length to 64 GiB without writing data. The wide type is needed because the shift
  // would overflow an int.
  std::filesystem::resize_file("HUGE.ZKM", uintmax_t{64} << 30);
  const size_t held = heapHeld();
  EXPECT_FALSE(readModelFile("HUGE.ZKM", error));
  EXPECT_EQ(lastModelRefusal(), ModelRefusal::notModel);
  EXPECT_EQ(heapHeld(), held);
  // Opening a FIFO for reading normally blocks until a writer appears, and there is none here, so
  // a plain blocking open would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo("FIFO.ZKM", 0600), 0);
  EXPECT_FALSE(readModelFile("FIFO.ZKM", error));
  EXPECT_EQ(lastModelRefusal(), ModelRefusal::cannotOpen);
  EXPECT_EQ(error, "cannot open FIFO.ZKM");
  EXPECT_EQ(ioResult(), 0);
}

TEST_F(ModelFileTest, SavingKeepsThePreviousFileAsTheBackup) {
  addBlock(Constant, {1});
  addSegment(1, 1);
  std::string error;
  ASSERT_TRUE(writeModelFile("MODEL.ZKM", error));
  const std::vector<uint8_t> first = readBytes("MODEL.ZKM");
  EXPECT_FALSE(std::filesystem::exists("MODEL.BAK"));
  addBlock(Constant, {2});
  ASSERT_TRUE(writeModelFile("MODEL.ZKM", error));
  const std::vector<uint8_t> second = readBytes("MODEL.ZKM");
  // The backup is one save behind: it holds the file as it was before the second save, with one
  // block.
  EXPECT_EQ(readBytes("MODEL.BAK"), first);
  addBlock(Constant, {3});
  ASSERT_TRUE(writeModelFile("MODEL.ZKM", error));  // the old backup is deleted first
  EXPECT_EQ(readBytes("MODEL.BAK"), second);
  EXPECT_EQ(readBytes("MODEL.ZKM"), modelBytes());
}

TEST_F(ModelFileTest, BackupNamesEndAtTheFirstPoint) {
  EXPECT_EQ(backupName("MODEL.ZKM"), "MODEL.BAK");
  EXPECT_EQ(backupName("A.B.C"), "A.BAK");
  EXPECT_EQ(backupName("NOPOINT"), "NOPOINT.BAK");
  // The point in the folder name is skipped; the search for the first point covers just the part
  // after the last slash.
  EXPECT_EQ(backupName("./dir.x/M.ZKM"), "./dir.x/M.BAK");
  addBlock(Constant, {1});
  addSegment(1, 1);
  std::string error;
  writeBytes("A.B.C", {1, 2});
  ASSERT_TRUE(writeModelFile("A.B.C", error));
  EXPECT_EQ(readBytes("A.BAK"), (std::vector<uint8_t>{1, 2}));
  // backupName gives X.BAK for X.BAK, so the old file and its backup would be the same one.
  EXPECT_FALSE(writeModelFile("X.BAK", error));  // a file cannot be its own backup
}

TEST_F(ModelFileTest, AFullDiskLeavesTheOldModelAndNoHalfFile) {
  addBlock(Constant, {1});
  // That is 190 words or 380 bytes, well over the limit of 100 bytes set below.
  for (int i = 0; i < 30; ++i) addSegment(1, 1);  // 2 + 8 + 180 words
  writeBytes("FULL.ZKM", {9, 9, 9, 9});
  // A disk that is full after 100 bytes.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{}, small{100, 100};
  getrlimit(RLIMIT_FSIZE, &old);
  // Keeps the hard limit as it was. An ordinary process may not raise a lowered hard limit, so the
  // old limits could not be put back afterwards.
  small.rlim_max = old.rlim_max;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string error;
  // The result is kept in a variable so that the limit is lifted before the checks run; their
  // output might itself go to a file.
  const bool ok = writeModelFile("FULL.ZKM", error);
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readBytes("FULL.ZKM"), (std::vector<uint8_t>{9, 9, 9, 9}));  // the old model stays
  // Counts the folder entries: FULL.ZKM alone, so neither a partly written file nor a backup is
  // left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);  // nothing else
  EXPECT_EQ(ioResult(), 0);  // nothing left pending for the run-time error report
  EXPECT_FALSE(writeModelFile("NODIR/X.ZKM", error));
}

TEST_F(ModelFileTest, TheExamplesLoadAndSaveUnchanged) {
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::string(ZENK_SOURCE_DIR) + "/examples")) {
    if (e.path().extension() != ".ZKM") continue;
    ++count;
    std::string error;
    ASSERT_TRUE(readModelFile(e.path().string(), error)) << e.path() << ": " << error;
    EXPECT_EQ(modelBytes(), readBytes(e.path().string())) << e.path();
    for (Block* b = diagram.blockList; b; b = b->next) {
      // An input of 0 means unconnected, so this asserts that the examples have no open inputs. It
      // looks at the inputs the kind really has.
      if (inputCount(b->type) >= 1) {
        EXPECT_NE(b->input1, 0) << e.path();
      }
      if (inputCount(b->type) == 2) {
        EXPECT_NE(b->input2, 0) << e.path();
      }
    }
  }
  // Guards against a loop that passes because it found no examples.
  EXPECT_EQ(count, 5);
}

TEST_F(ModelFileTest, ClosingTheWindowKeepsAnUnsavedDiagramInTheRecoveryFile) {
  // Lies under the XDG_STATE_HOME that SetUp pointed into the test's own folder, so a real rescue
  // file is not touched.
  const std::string rescue = (dir / "state/zenk/ZENKSAVE.ZKM").string();
  saveForClose();  // an empty diagram: nothing to keep
  EXPECT_FALSE(std::filesystem::exists(rescue));
  addBlock(Constant, {1});
  addSegment(1, 1);
  diagram.modelSaved = 1;
  saveForClose();  // saved: nothing to keep either
  EXPECT_FALSE(std::filesystem::exists(rescue));
  // The folder is made by hand because the two calls above had nothing to save and an older rescue
  // file has to be planted in it.
  std::filesystem::create_directories(dir / "state/zenk");
  writeBytes(rescue, {7, 7});
  diagram.modelSaved = 0;
  saveForClose();
  EXPECT_EQ(readBytes(rescue), modelBytes());
  EXPECT_EQ(readBytes((dir / "state/zenk/ZENKSAVE.BAK").string()), (std::vector<uint8_t>{7, 7}));  // an older one is kept
  EXPECT_FALSE(std::filesystem::exists(recoveryFileName));  // nothing in the current folder
}

TEST_F(ModelFileTest, TheRecoveryFileTakesTheLineBeingDrawnWhenTheHeapHasRoom) {
  addBlock(Constant, {1});
  addSegment(1, 1);
  diagram.modelSaved = 0;
  // Sets up a line in progress from block 1, running from x = 10 to 30, which is not yet in the
  // diagram's segment list.
  lines.lineMode = 1;
  lines.lineSource = 1;
  lines.segStartX = 10, lines.segEndX = 30;
  // A budget equal to what is held leaves no byte free, so storing one more segment must fail
  // while the save itself has to succeed.
  setHeapBudget(heapHeld());  // full: the heap may be why the program ends
  saveForClose();
  const std::string rescue = (dir / "state/zenk/ZENKSAVE.ZKM").string();
  // Stops the test if the file is missing or too short, since the next check reads its third byte.
  ASSERT_GE(readBytes(rescue).size(), 3u);
  // Byte 2 is the low byte of the second word, the segment count. The 1 is the segment added
  // above.
  EXPECT_EQ(readBytes(rescue)[2], 1) << "the diagram is kept without the segment";
  setHeapBudget(heapHeld() + 1024);
  // Marks the diagram as unsaved again before the second call, because saveForClose writes nothing
  // for a saved one.
  diagram.modelSaved = 0;
  saveForClose();
  EXPECT_EQ(readBytes(rescue)[2], 2) << "with room, the segment being drawn is kept";
}
