// The model file format: reading (every entry checked before the model is built) and writing
// (the old file first becoming the backup).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include "model/model_format.h"
#include "model/block_library.h"
#include "model/diagram.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/safe_save.h"

namespace {
// The reason outlives the call that set it, so lastModelRefusal can be asked after a load has
// returned. readModelFile and loadModelBytes reset it on entry; restoreModelBytes leaves it alone.
struct FormatState {
  ModelRefusal refusal = ModelRefusal::none;
};
FormatState format;

const char* const notModelText = "not a ZENK model file";

// The words of a file, read from the front; every read past the end fails.
struct WordReader {
  // Borrowed: the caller keeps the bytes alive while reading. pos never passes size, so size - pos
  // cannot wrap.
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  bool word(int16_t& w) {
    if (size - pos < 2) return false;
    // Low byte first, then taken as signed: 2c 01 gives 300, ff ff gives -1.
    w = static_cast<int16_t>(data[pos] | data[pos + 1] << 8);
    pos += 2;
    return true;
  }
  bool single(Single& v) {
    int16_t lo, hi;
    if (!word(lo) || !word(hi)) return false;
    // The casts through uint16_t keep a negative low word from spreading its sign into the upper
    // half. The bytes 00 00 80 3f give the words 0 and 3f80, together 3f800000, which is 1.0.
    uint32_t bits = static_cast<uint16_t>(lo) | static_cast<uint32_t>(static_cast<uint16_t>(hi)) << 16;
    std::memcpy(&v, &bits, sizeof v);
    return true;
  }
};

// Masking keeps the two's complement of a negative value: -1 is written as ff ff, which WordReader
// reads back as -1.
void putWord(std::vector<uint8_t>& out, int w) {
  out.push_back(static_cast<uint8_t>(w & 0xff));
  out.push_back(static_cast<uint8_t>((w >> 8) & 0xff));
}

// The entries of a file, checked but not yet in the model.
struct ParsedBlock {
  // Its params pointer is not set while parsing; the values wait in the vector until buildModel
  // takes heap for them.
  Block block;
  std::vector<Single> params;
};

// The result is false whatever the reason, so a loader can record code and text and leave in one
// statement.
bool refuse(ModelRefusal why, std::string& error, const std::string& text) {
  format.refusal = why;
  error = text;
  return false;
}

// Whether a parameter count fits the kind; for kind 1 the degrees are in the values. The
// numerator degree is its value taken to the nearest integer, as everywhere it is used (an
// optimization may have left it between two integers).
bool countFits(BlockType type, const std::vector<Single>& p, std::string& why) {
  const int count = static_cast<int>(p.size());
  if (type == BlockKind::TransferFunctionBlock) {
    // The count is tested first, so p[0] exists when it is read. The negated comparison also
    // refuses NaN, and the bound keeps the rounded degree in range.
    if (count < 7 || !(std::fabs(p[0]) < 32767))
      return why = "a transfer function with a wrong numerator degree", false;
    // The count is m + 5 plus two values per denominator degree. Ten values with p[0] = 0.8 give m
    // = 1 and rest = 4, so degree 2; nine would leave rest = 3, which is odd and refused.
    const int m = static_cast<int>(std::lround(p[0])), rest = count - m - 5;
    if (m < 0) return why = "a transfer function with a wrong numerator degree", false;
    if (rest < 2 || rest % 2 != 0 || rest / 2 > maxDenominatorDegree || m > rest / 2)
      return why = "a transfer function with wrong degrees", false;
    return true;
  }
  if (type == BlockKind::TableFunction) {
    if (count == 0 || count % 2 != 0) return why = "a table function with an odd count", false;
    return true;
  }
  if (paramForm(type) == ParamForm::runningValue) {
    if (count != 1) return why = "a running minimum or maximum without one value", false;
    return true;
  }
  const int expected = libraryParamCount(type);
  if (expected < 0) return why = "the block library zenk-s.blc cannot be read", false;
  if (count != expected) return why = "a block with a wrong parameter count", false;
  return true;
}

bool parseBlock(WordReader& r, int n, ParsedBlock& pb, std::string& why) {
  int16_t type, in1, in2, count, x, y;
  if (!r.word(type) || !r.word(in1) || !r.word(in2) || !r.word(count) || !r.word(x) ||
      !r.word(y))
    return why = "the file ends early", false;
  if (!isBlockKind(type)) return why = "a block of an unknown kind", false;
  // Checked against the file's total, so a block may take its input from one that comes later. 0
  // passes too.
  if (in1 < 0 || in1 > n || in2 < 0 || in2 > n) return why = "an input from no block", false;
  if (count < 0) return why = "a negative parameter count", false;
  // Tested before the resize, so a false count in a short file takes no memory, and the reads
  // below cannot run out, which is why their results are ignored. With 10 bytes left, 2 parameters
  // fit and a count of 3 is refused.
  if ((r.size - r.pos) / 4 < static_cast<size_t>(count)) return why = "the file ends early", false;
  pb.params.resize(static_cast<size_t>(count));
  for (Single& v : pb.params) r.single(v);
  if (!countFits(static_cast<BlockType>(type), pb.params, why)) return false;
  Block& b = pb.block;
  b.type = static_cast<BlockType>(type);
  b.input1 = in1, b.input2 = in2, b.paramCount = count, b.x = x, b.y = y;
  return true;
}

bool parseSegment(WordReader& r, int n, LinkSegment& s, std::string& why) {
  int16_t dir;
  if (!r.word(s.x1) || !r.word(s.y1) || !r.word(s.x2) || !r.word(s.y2) || !r.word(s.source) ||
      !r.word(dir))
    return why = "the file ends early", false;
  // Only the low byte is kept, and the range check below sees just that.
  s.direction = static_cast<uint8_t>(dir & 0xff);
  if (s.source < 0 || s.source > n) return why = "a line from no block", false;
  if (s.direction < 1 || s.direction > 4) return why = "a line without a direction", false;
  return true;
}

// Builds the checked entries into the (empty) model.
void buildModel(std::vector<ParsedBlock>& blocks, const std::vector<LinkSegment>& segments) {
  // File order matters: inputs and line sources name blocks by their position, counted from 1.
  for (ParsedBlock& pb : blocks) {
    Block b = pb.block;
    b.order = 0;
    b.params = newParams(b.paramCount);
    // An empty vector may have a null data pointer, which memcpy must not get even for zero bytes.
    if (b.paramCount > 0) std::memcpy(b.params, pb.params.data(), pb.params.size() * paramSize);
    appendBlock(b);
  }
  for (const LinkSegment& s : segments) appendSegmentWorld(s);
}

// The file name after its directory.
size_t baseStart(const std::string& name) {
  // The last separator of either sort counts: "a/b.zkm" gives 2, a bare name 0.
  size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}
}  // namespace

ModelRefusal lastModelRefusal() { return format.refusal; }

std::string backupName(const std::string& name) {
  // Searching from the base name skips points in folder names: "v1.2/lag" becomes "v1.2/lag.BAK".
  // Of several points the first counts: "lag.old.zkm" gives "lag.BAK".
  size_t dot = name.find('.', baseStart(name));
  if (dot == std::string::npos) return name + ".BAK";
  return name.substr(0, dot + 1) + "BAK";
}

std::string backupPath(const std::string& target) {
  const size_t base = baseStart(target);
  // base - 1 leaves out the separator: "models/lag.zkm" has base 7 and the folder "models".
  const std::string dir = base == 0 ? "." : target.substr(0, base - 1);
  return resolveName(dir, backupName(target.substr(base)));
}

std::vector<uint8_t> modelBytes() {
  std::vector<uint8_t> out;
  // The counts must equal the lengths of the lists walked below, since parseModel finds the
  // segments only by counting off the blocks.
  putWord(out, diagram.blockCount);
  putWord(out, diagram.segmentCount);
  for (const Block* b = diagram.blockList; b; b = b->next) {
    for (int w : {int(b->type), int(b->input1), int(b->input2), int(b->paramCount), int(b->x),
                  int(b->y)})
      putWord(out, w);
    for (int i = 0; i < b->paramCount; ++i) {
      uint32_t bits;
      // The bits are copied, not converted, so a parameter comes back exactly as it was.
      std::memcpy(&bits, &b->params[i], sizeof bits);
      putWord(out, static_cast<int>(bits & 0xffff));
      putWord(out, static_cast<int>(bits >> 16));
    }
  }
  for (const LinkSegment* s = diagram.segmentList; s; s = s->next) {
    for (int w : {int(s->x1), int(s->y1), int(s->x2), int(s->y2), int(s->source)}) putWord(out, w);
    putWord(out, static_cast<int8_t>(s->direction));  // sign-extended to a word
  }
  return out;
}

namespace {
// The checked entries of a model's bytes, not yet in the model.
struct ParsedModel {
  std::vector<ParsedBlock> blocks;
  std::vector<LinkSegment> segments;
};

// Checks every entry of the bytes; an empty list is refused unless `mayBeEmpty`.
ModelRefusal parseModel(const uint8_t* data, size_t size, bool mayBeEmpty, ParsedModel& pm,
                        std::string& why) {
  WordReader r{data, size};
  int16_t n, m;
  if (size > maxModelFileBytes) return why = notModelText, ModelRefusal::notModel;
  if (!r.word(n) || !r.word(m)) return why = "the file ends early", ModelRefusal::damaged;
  // With n = 3 and m = 0 a restore goes on, while a load is refused.
  if (mayBeEmpty ? n < 0 || m < 0 : n < 1 || m < 1)
    return why = "the file holds no block or no line", ModelRefusal::noBlockOrSegment;
  if (n > maxBlocks) {  // a model with too many blocks holds at least their entries
    // An entry takes at least 12 bytes. A text beginning with "ab" gives n = 25185, so over 302000
    // bytes would be needed; a shorter file is taken for something other than a model.
    const size_t least = 4 + 12 * static_cast<size_t>(n) + 12 * static_cast<size_t>(m);
    if (size < least) return why = notModelText, ModelRefusal::notModel;
    return why = "more than 255 blocks", ModelRefusal::damaged;
  }
  // Both counts are bounded by now: n by maxBlocks, m by the 16-bit word.
  pm.blocks.resize(static_cast<size_t>(n));
  pm.segments.resize(static_cast<size_t>(m));
  for (ParsedBlock& pb : pm.blocks)
    if (!parseBlock(r, n, pb, why)) return ModelRefusal::damaged;
  for (LinkSegment& s : pm.segments)
    if (!parseSegment(r, n, s, why)) return ModelRefusal::damaged;
  return ModelRefusal::none;
}

// The heap the entries take once they are built into the model.
size_t heapNeeded(const ParsedModel& pm) {
  // Must count the same pieces as heapOfModel, since restoreModelBytes sets the two sums against
  // each other.
  size_t needed = pm.segments.size() * sizeof(LinkSegment);
  for (const ParsedBlock& pb : pm.blocks) needed += sizeof(Block) + pb.params.size() * paramSize;
  return needed;
}

// The heap the present model holds.
size_t heapOfModel() {
  size_t held = static_cast<size_t>(diagram.segmentCount) * sizeof(LinkSegment);
  for (const Block* b = diagram.blockList; b; b = b->next)
    held += sizeof(Block) + static_cast<size_t>(b->paramCount) * paramSize;
  return held;
}
}  // namespace

bool loadModelBytes(const uint8_t* data, size_t size, std::string& error) {
  format.refusal = ModelRefusal::none;
  if (diagram.blockCount > 0 || diagram.segmentCount > 0) clearModel();
  // Read after clearModel, so the flag put back below is the one that holds once the old model is
  // gone.
  const uint8_t savedFlag = diagram.modelSaved;
  ParsedModel pm;
  std::string why;
  const ModelRefusal refusal = parseModel(data, size, false, pm, why);
  if (refusal != ModelRefusal::none) return refuse(refusal, error, why);
  if (heapNeeded(pm) > largestFreeBlock())
    return refuse(ModelRefusal::tooBig, error, "the model does not fit in memory");
  buildModel(pm.blocks, pm.segments);
  markModelChanged();  // the derived data goes; loading leaves modelSaved as it was
  diagram.modelSaved = savedFlag;
  return true;
}

bool restoreModelBytes(const uint8_t* data, size_t size) {
  // Parsing and measuring both come before clearModel, so a return of false leaves the present
  // model as it was.
  ParsedModel pm;
  std::string why;
  if (parseModel(data, size, true, pm, why) != ModelRefusal::none) return false;
  // The present model still holds its heap here, so what clearing it will give back is added to
  // the free heap.
  if (heapNeeded(pm) > largestFreeBlock() + heapOfModel()) return false;
  clearModel();
  buildModel(pm.blocks, pm.segments);
  markModelChanged();
  return true;
}

bool readModelFile(const std::string& path, std::string& error) {
  format.refusal = ModelRefusal::none;
  // Done before the file is opened, so even a missing file leaves an empty model.
  if (diagram.blockCount > 0 || diagram.segmentCount > 0) clearModel();
  // countFits asks the library for the parameter count of kinds without a rule of their own, so it
  // has to be open before parsing.
  if (!openBlockLibrary()) return refuse(ModelRefusal::cannotOpen, error, blockLibrary.fault);
  DosFile f;
  if (!resetFile(f, userPath(path), 1)) {
    ioResult();
    return refuse(ModelRefusal::cannotOpen, error, "cannot open " + path);
  }
  // A negative size becomes 0; the cast alone would make it huge.
  const size_t size = static_cast<size_t>(std::max(0L, fileSize(f)));
  if (size > maxModelFileBytes) {  // refused before anything is read or taken for it
    closeFile(f);
    ioResult();
    return refuse(ModelRefusal::notModel, error, notModelText);
  }
  std::vector<uint8_t> bytes(size);
  size_t done = 0;
  bool ok = blockRead(f, bytes.data(), bytes.size(), done);
  closeFile(f);
  ioResult();
  if (!ok) return refuse(ModelRefusal::damaged, error, "cannot read " + path);
  // Passes the count actually read, not the announced size, so the parser never sees the unfilled
  // rest of the buffer.
  return loadModelBytes(bytes.data(), done, error);
}

bool writeModelFile(const std::string& path, std::string& error) {
  const std::string target = userPath(path), backup = backupPath(target);
  // "mylag.BAK" is its own backup name, so saving there would leave no separate old file.
  if (backup == target) return error = "a model cannot be saved under its backup name", false;
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) return error = target + " is a directory", false;
  // The whole content is ready in memory before the old file is touched.
  const std::vector<uint8_t> bytes = modelBytes();
  return replaceFileSafely(target, backup, 2, [&](DosFile& f) {
    // The records are 2 bytes long, and putWord adds two bytes at a time, so the halving is exact.
    return writeRecords(f, bytes.data(), bytes.size() / 2);
  }, error) == 0;
}
