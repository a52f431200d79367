#include "model_building.h"
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include "diagram_layout.h"
#include "model_object.h"
#include "module_types.h"
#include "editor/parameter_columns.h"
#include "editor/parameter_rules.h"
#include "editor/parameter_symbols.h"
#include "model/block_library.h"
#include "model/diagram.h"
#include "model/kind_table.h"
#include "platform/charset.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "ui/message_line.h"
#include "ui/screen_text.h"

namespace py = pybind11;

namespace {
constexpr Single runningStart = 1e38f;  // what the dialog gives a running minimum (maximum: -)
constexpr int maxSegments = 32767;      // the segment count is a 16-bit word of the file

struct PictureSizes {
  bool known = false;
  int width[blockKindCount + 1] = {}, height[blockKindCount + 1] = {};
};
PictureSizes pictures;

bool refuse(Failure& f, FailureKind kind, const std::string& text) {
  f = Failure{kind, text, 0, 0};
  return false;
}

// The size pairs of the block pictures, from zenk.pic: after the pictures and the table of
// their lengths, a byte of width and one of height a kind.
bool readPictureSizes(Failure& f) {
  if (pictures.known) return true;
  std::ifstream in(dataPath("zenk.pic"), std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = pictureBufferSize + 128;
  if (bytes.size() < at + 2 * blockKindCount) return refuse(f, FailureKind::io, "the block pictures zenk.pic cannot be read");
  for (int k = 1; k <= blockKindCount; ++k) {
    pictures.width[k] = static_cast<uint8_t>(bytes[at + 2 * (k - 1)]);
    pictures.height[k] = static_cast<uint8_t>(bytes[at + 2 * (k - 1) + 1]);
  }
  return pictures.known = true;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return systemToUtf8(s);
}

// The last word of a library name: the symbol of a first-screen value ("m", "n", "N").
std::string lastWord(const std::string& name) {
  std::string s = trimmed(name);
  size_t blank = s.find_last_of(' ');
  return blank == std::string::npos ? s : s.substr(blank + 1);
}

struct KindParameter {
  std::string symbol, meaning;
  float value = 0;
  bool typed = true;  // false: the program sets it
};

struct KindInfo {
  int number = 0;
  std::string name;
  int inputs = 0;
  bool named = false;
  std::string form;
  std::vector<KindParameter> parameters;
  int width = 0, height = 0;  // the picture's columns and rows
};

// The values a new block of a two-screen kind starts with: its first-screen sizes from the
// library, then the gain 1 and zeros, as the dialog's second screen shows them.
void secondScreen(int kind, const LibraryRecord& r, KindInfo& info) {
  for (int i = 0; i < r.paramCount; ++i) info.parameters.push_back({lastWord(r.names[i]), trimmed(r.names[i]), r.defaults[i]});
  auto add = [&](const std::string& symbol, const std::string& meaning, float value) {
    info.parameters.push_back({symbol, meaning, value});
  };
  if (kind == BlockKind::TableFunction) {
    const int points = nearestWhole(r.defaults[0]);
    for (int i = 1; i <= points; ++i) add("x" + std::to_string(i), "Abscissa x" + std::to_string(i), 0);
    for (int i = 1; i <= points; ++i) add("y" + std::to_string(i), "Ordinate y" + std::to_string(i), 0);
    return;
  }
  const int m = nearestWhole(r.defaults[0]), n = nearestWhole(r.defaults[1]);
  add("K", "Gain K", 1);
  for (int i = 0; i <= m; ++i) add("b" + std::to_string(i), "Numerator coefficient b" + std::to_string(i), 0);
  for (int i = 0; i <= n; ++i) add("a" + std::to_string(i), "Denominator coefficient a" + std::to_string(i), 0);
  for (int i = 1; i <= n; ++i) add("Y" + std::to_string(i), "Initial state Y" + std::to_string(i), 0);
}

KindInfo kindInfo(int kind) {
  const LibraryRecord r = readLibraryRecord(static_cast<BlockType>(kind));
  const KindRow& row = kindRow(kind);
  static const char* forms[] = {"fixed", "transfer function", "table function", "running value"};
  KindInfo info{kind, row.name, row.inputs, row.named, forms[static_cast<int>(row.form)], {},
                pictures.width[kind] + 1, pictures.height[kind] + 1};
  if (hasTwoScreens(kind)) {
    secondScreen(kind, r, info);
    return info;
  }
  Single defaults[7];
  std::copy(std::begin(r.defaults), std::end(r.defaults), defaults);
  Block b;
  b.type = static_cast<BlockType>(kind);
  b.paramCount = r.paramCount;
  b.params = defaults;
  for (int m = 1; m <= r.paramCount; ++m) {
    KindParameter p{systemToUtf8(trimmedSymbol(b, m)), trimmed(r.names[m - 1]), r.defaults[m - 1]};
    if (row.form == ParamForm::runningValue) {
      p.value = kind == BlockKind::RunningMinimum ? runningStart : -runningStart;
      p.typed = false;
    }
    info.parameters.push_back(p);
  }
  return info;
}

py::list kindTable() {
  std::vector<KindInfo> kinds;
  Failure f;
  bool ok;
  {
    py::gil_scoped_release release;
    ok = bridgeRead(f, [&] {
      if (!readPictureSizes(f)) return false;
      for (int k = 1; k <= blockKindCount; ++k) kinds.push_back(kindInfo(k));
      return true;
    });
  }
  if (!ok) throw std::runtime_error(f.text);
  py::list out;
  for (const KindInfo& k : kinds) {
    py::list parameters;
    for (const KindParameter& p : k.parameters) {
      char text[32];  // the single as the shortest decimal that reads back to it
      *std::to_chars(text, text + sizeof text - 1, p.value).ptr = 0;
      parameters.append(py::make_tuple(p.symbol, p.meaning, std::strtod(text, nullptr), p.typed));
    }
    out.append(py::make_tuple(k.number, k.name, k.inputs, parameters, k.named, k.form, py::make_tuple(k.width, k.height)));
  }
  return out;
}

std::string blockText(int number, int kind) {
  return "block " + std::to_string(number) + " (" + kindName(kind) + ")";
}

bool ruleFails(int number, int kind, const std::string& parameter, const RuleFailure& failure, Failure& f) {
  return refuse(f, FailureKind::value, blockText(number, kind) + ", parameter " + parameter + ": " +
                recordsLine(failure.lines, 3));
}

// The parameter array of a new block of a kind of one screen, when its values pass the
// dialog's rules; the running minimum and maximum get the value the dialog gives them.
bool oneScreenArray(int number, int kind, const std::vector<Single>& v, std::vector<Single>& p, Failure& f) {
  if (paramForm(kind) == ParamForm::runningValue) {
    p.assign(1, kind == BlockKind::RunningMinimum ? runningStart : -runningStart);
    return true;
  }
  const int count = libraryParamCount(static_cast<BlockType>(kind));
  if (static_cast<int>(v.size()) != count)
    return refuse(f, FailureKind::value, blockText(number, kind) + " takes " + std::to_string(count) +
                  " parameters, not " + std::to_string(v.size()));
  p = v;
  Single places[8] = {};
  std::copy(v.begin(), v.end(), places + 1);
  RuleFailure failures[maxRuleFailures];
  if (checkRules(static_cast<BlockType>(kind), places, failures) == 0) return true;
  Block b;
  b.type = static_cast<BlockType>(kind);
  b.paramCount = static_cast<int16_t>(count);
  const int row = failures[0].row;
  return ruleFails(number, kind, std::to_string(row) + " (" + systemToUtf8(trimmedSymbol(b, row)) + ")", failures[0], f);
}

// The parameter array of a new transfer function (values m, n, K, b0..bm, a0..an, Y1..Yn) or
// table function (N, x1..xN, y1..yN), when the sizes and then the columns pass the dialog's
// rules.
bool twoScreenArray(int number, int kind, const std::vector<Single>& v, std::vector<Single>& p, Failure& f) {
  const bool transfer = kind == BlockKind::TransferFunctionBlock;
  const std::vector<std::string> sizes = transfer ? std::vector<std::string>{"m", "n"} : std::vector<std::string>{"N"};
  if (v.size() < sizes.size()) return refuse(f, FailureKind::value, blockText(number, kind) + ": " + sizes.back() + " is not given");
  Single places[8] = {};
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (std::nearbyint(v[i]) != v[i])
      return refuse(f, FailureKind::value, blockText(number, kind) + ", parameter " + sizes[i] +
                    ": a degree or a number of points is a whole number");
    places[i + 1] = v[i];
  }
  RuleFailure failures[maxRuleFailures];
  if (checkRules(static_cast<BlockType>(kind), places, failures) != 0)
    return ruleFails(number, kind, transfer ? (failures[0].row == 1 ? "m" : "n") : "N", failures[0], f);
  ParameterColumns c;
  c.m = static_cast<int16_t>(v[0]);
  c.n = transfer ? static_cast<int16_t>(v[1]) : c.m;
  const size_t expected = transfer ? 3 + (c.m + 1) + (c.n + 1) + c.n : 1 + 2 * c.m;
  if (v.size() != expected)
    return refuse(f, FailureKind::value, blockText(number, kind) + " takes " + std::to_string(expected) +
                  " values for these sizes, not " + std::to_string(v.size()));
  size_t k = sizes.size();
  if (transfer) c.gain = v[k++];
  const int first[4] = {0, transfer ? 0 : 1, transfer ? 0 : 1, 1}, last[4] = {0, c.m, c.n, c.n};
  for (int g = 1; g <= (transfer ? 3 : 2); ++g)
    for (int i = first[g]; i <= last[g]; ++i) c.column[g][i] = v[k++];
  p.resize(static_cast<size_t>(packedCount(static_cast<BlockType>(kind), c)));
  packColumns(static_cast<BlockType>(kind), c, p.data());
  int index = 0;
  if (columnsHold(static_cast<BlockType>(kind), c, failures[0], index)) return true;
  return ruleFails(number, kind, transfer ? "a0" : "x" + std::to_string(index), failures[0], f);
}

LayoutBlock layoutBlock(const Block& b, uint8_t flags) {
  LayoutBlock l;
  l.type = b.type;
  l.width = pictures.width[b.type];
  l.height = pictures.height[b.type];
  l.x = b.x, l.y = b.y;
  l.placed = flags & placedByLayout;
  l.madeInCode = flags & madeInCode;
  l.inputs[0] = b.input1, l.inputs[1] = b.input2;
  l.routed[0] = flags & routedInput1, l.routed[1] = flags & routedInput2;
  return l;
}

// Gives back the segments after the first `keep`.
void dropSegmentsAfter(int keep) {
  LinkSegment* last = keep > 0 ? segmentNode(keep) : nullptr;
  LinkSegment* s = last ? last->next : keep > 0 ? nullptr : diagram.segmentList;
  (last ? last->next : diagram.segmentList) = nullptr;
  while (s) {
    LinkSegment* next = s->next;
    s->~LinkSegment();
    heapGive(s, sizeof(LinkSegment));
    --diagram.segmentCount;
    s = next;
  }
}

// The blocks take the layout's places, and its segments follow the drawn ones.
void takeLayout(const std::vector<LayoutBlock>& blocks, const std::vector<LayoutSegment>& made, int drawn) {
  size_t n = 0;
  for (Block* b = diagram.blockList; b; b = b->next, ++n)
    b->x = static_cast<int16_t>(blocks[n].x), b->y = static_cast<int16_t>(blocks[n].y);
  dropSegmentsAfter(drawn);
  for (const LayoutSegment& s : made) {
    LinkSegment l;
    l.x1 = static_cast<int16_t>(s.x1), l.y1 = static_cast<int16_t>(s.y1);
    l.x2 = static_cast<int16_t>(s.x2), l.y2 = static_cast<int16_t>(s.y2);
    l.source = static_cast<int16_t>(s.source);
    l.direction = static_cast<uint8_t>(s.direction);
    appendSegmentWorld(l);
  }
  markModelChanged();
}

// The blocks that the layout places take their places, and the lines it draws are made again.
bool layOutAgain(BuildingState& st, Failure& f) {
  if (!readPictureSizes(f)) return false;
  st.flags.resize(static_cast<size_t>(diagram.blockCount), 0);
  if (st.drawnSegments < 0 || st.drawnSegments > diagram.segmentCount) st.drawnSegments = diagram.segmentCount;
  std::vector<LayoutBlock> blocks;
  int n = 0;
  for (const Block* b = diagram.blockList; b; b = b->next) blocks.push_back(layoutBlock(*b, st.flags[static_cast<size_t>(n++)]));
  std::vector<LayoutSegment> drawn, made;
  int k = 0;
  for (const LinkSegment* s = diagram.segmentList; s && k < st.drawnSegments; s = s->next, ++k)
    drawn.push_back({s->x1, s->y1, s->x2, s->y2, s->source, s->direction});
  std::string error;
  if (!layOut(blocks, drawn, made, error)) return refuse(f, FailureKind::model, error);
  if (!blocks.empty() && drawn.empty() && made.empty()) {  // a model file needs a line: the stubs
    for (LayoutBlock& b : blocks) b.madeInCode = true;
    if (!layOut(blocks, drawn, made, error)) return refuse(f, FailureKind::model, error);
  }
  // A piece that a drawn line of the same block has already: stored once, its arrowhead drawn once.
  made.erase(std::remove_if(made.begin(), made.end(), [&](const LayoutSegment& m) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const LayoutSegment& d) {
      return d.source == m.source && d.x1 == m.x1 && d.y1 == m.y1 && d.x2 == m.x2 && d.y2 == m.y2;
    });
  }), made.end());
  const size_t segments = drawn.size() + made.size();
  if (segments > static_cast<size_t>(maxSegments))
    return refuse(f, FailureKind::model, "more than " + std::to_string(maxSegments) + " line segments");
  const size_t givenBack = static_cast<size_t>(diagram.segmentCount - st.drawnSegments);
  if ((made.size() > givenBack ? made.size() - givenBack : 0) * sizeof(LinkSegment) > largestFreeBlock())
    return refuse(f, FailureKind::model, "the model does not fit in memory");
  takeLayout(blocks, made, st.drawnSegments);
  return true;
}

bool worldFits(int x, int y, int kind) {
  auto in = [](int v) { return v >= worldLow && v <= worldHigh; };
  return in(x) && in(y) && in(x + pictures.width[kind]) && in(y + pictures.height[kind]);
}

// The block of a picture at (x, y) that another picture standing where it is covers, 0 none.
int coveringBlock(const BuildingState& st, int x, int y, int kind) {
  int n = 0;
  for (const Block* b = diagram.blockList; b; b = b->next) {
    ++n;
    if (st.flags[static_cast<size_t>(n - 1)] & placedByLayout) continue;
    if (x <= b->x + pictures.width[b->type] && b->x <= x + pictures.width[kind] &&
        y <= b->y + pictures.height[b->type] && b->y <= y + pictures.height[kind])
      return n;
  }
  return 0;
}

// Runs `change` on the diagram holding the model; when it succeeds the diagram becomes the
// model's new bytes, when it fails the model stays as it was.
bool edited(Model& model, Failure& f, const std::function<bool(Failure&)>& change) {
  return bridgeWithModel(model.data, f, [&] {
    if (!change(f)) return false;
    bridgeAdopt(model.data);
    return true;
  });
}

// The parameter array of new block `number` from the given values; false with what is wrong.
bool newValues(int number, int kind, const std::vector<double>& given, std::vector<Single>& p, Failure& f) {
  if (!isBlockKind(kind)) return refuse(f, FailureKind::value, "there is no kind " + std::to_string(kind) + " (the kinds are 1 to 52)");
  if (diagram.blockCount >= maxBlocks)
    return refuse(f, FailureKind::model, blockText(number, kind) + " cannot be added: more than 255 blocks");
  std::vector<Single> v;
  for (size_t i = 0; i < given.size(); ++i) {
    if (!(std::fabs(given[i]) <= FLT_MAX))
      return refuse(f, FailureKind::value, blockText(number, kind) + ", value " + std::to_string(i + 1) +
                    ": the value is not a number of single precision");
    v.push_back(static_cast<Single>(given[i]));
  }
  return hasTwoScreens(kind) ? twoScreenArray(number, kind, v, p, f) : oneScreenArray(number, kind, v, p, f);
}

// Whether a picture may stand at `at`: inside the world, over no picture that stays where it is.
bool placeFits(const BuildingState& st, int number, int kind, std::pair<int, int> at, Failure& f) {
  const std::string where = blockText(number, kind) + " at (" + std::to_string(at.first) + ", " + std::to_string(at.second) + ")";
  if (!worldFits(at.first, at.second, kind))
    return refuse(f, FailureKind::model, where + " lies outside the world the editor scrolls over (columns and rows " +
                  std::to_string(worldLow) + " to " + std::to_string(worldHigh) + ")");
  if (int other = coveringBlock(st, at.first, at.second, kind))
    return refuse(f, FailureKind::value, where + " would lie over the picture of " + blockText(other, getBlock(other).type));
  return true;
}

bool addBlock(Model& model, int kind, const std::vector<double>& given, std::optional<std::pair<int, int>> at, Failure& f, int& number) {
  return edited(model, f, [&](Failure& failure) {
    BuildingState& st = model.building;
    if (!readPictureSizes(failure)) return false;
    st.flags.resize(static_cast<size_t>(diagram.blockCount), 0);
    number = diagram.blockCount + 1;
    std::vector<Single> p;
    if (!newValues(number, kind, given, p, failure) || (at && !placeFits(st, number, kind, *at, failure))) return false;
    if (sizeof(Block) + p.size() * paramSize > largestFreeBlock())
      return refuse(failure, FailureKind::model, "the model does not fit in memory");
    Block b;
    b.type = static_cast<BlockType>(kind);
    b.paramCount = static_cast<int16_t>(p.size());
    b.params = newParams(b.paramCount);
    std::copy(p.begin(), p.end(), b.params);
    if (at) b.x = static_cast<int16_t>(at->first), b.y = static_cast<int16_t>(at->second);
    if (st.drawnSegments < 0) st.drawnSegments = diagram.segmentCount;
    appendBlock(b);
    st.flags.push_back(static_cast<uint8_t>(madeInCode | (at ? 0 : placedByLayout)));
    return layOutAgain(st, failure);
  });
}

std::string inputsText(int kind) {
  static const char* counts[] = {"no input", "one input", "two inputs"};
  return counts[inputCount(kind)];
}

bool noBlock(int number, Failure& f) {
  return refuse(f, FailureKind::value, "there is no block " + std::to_string(number) + " (the model has " +
                std::to_string(diagram.blockCount) + ")");
}

// Whether block `number` is in the model, and of `kind` when a Block of that kind named it
// (0: a plain number).
bool inModel(int number, int kind, Failure& f) {
  if (number < 1 || number > diagram.blockCount) return noBlock(number, f);
  const int type = getBlock(number).type;
  if (kind == 0 || kind == type) return true;
  return refuse(f, FailureKind::value, "the " + std::string(kindName(kind)) + " block " + std::to_string(number) +
                " is not in the model: its block " + std::to_string(number) + " is a " + kindName(type));
}

// The drawn line of `source` into the picture of `target` goes, back to where it branched off
// the rest of the line: an input fed from elsewhere keeps no line that says otherwise.
void pruneDrawnLine(BuildingState& st, int source, int target) {
  std::vector<LinkSegment> all;
  for (const LinkSegment* s = diagram.segmentList; s; s = s->next) all.push_back(*s);
  const size_t drawn = static_cast<size_t>(st.drawnSegments);
  const Block t = getBlock(target);
  auto inPicture = [&](int x, int y) {
    return x >= t.x && x <= t.x + pictures.width[t.type] && y >= t.y && y <= t.y + pictures.height[t.type];
  };
  std::vector<bool> gone(all.size(), false);
  std::vector<std::pair<int, int>> open;  // the starts of pieces that went
  for (size_t k = 0; k < drawn; ++k)
    if (all[k].source == source && inPicture(all[k].x2, all[k].y2)) gone[k] = true, open.emplace_back(all[k].x1, all[k].y1);
  while (!open.empty()) {
    auto [x, y] = open.back();
    open.pop_back();
    bool branch = false;
    for (size_t k = 0; k < drawn; ++k) branch = branch || (!gone[k] && all[k].source == source && all[k].x1 == x && all[k].y1 == y);
    for (size_t k = 0; k < drawn && !branch; ++k)
      if (!gone[k] && all[k].source == source && all[k].x2 == x && all[k].y2 == y) gone[k] = true, open.emplace_back(all[k].x1, all[k].y1);
  }
  const int removed = static_cast<int>(std::count(gone.begin(), gone.end(), true));
  if (removed == 0) return;
  dropSegmentsAfter(0);
  for (size_t k = 0; k < all.size(); ++k)
    if (!gone[k]) appendSegmentWorld(all[k]);
  st.drawnSegments -= removed;
}

// Feeds the input of block `target` from block `source`, and lays the diagram out again.
bool joined(BuildingState& st, int source, int target, int input, bool replace, Failure& f) {
  Block t = getBlock(target);
  const std::string into = blockText(target, t.type);
  if (input < 1 || input > inputCount(t.type))
    return refuse(f, FailureKind::value, into + " has " + inputsText(t.type) + ": it has no input " + std::to_string(input));
  int16_t& fed = input == 1 ? t.input1 : t.input2;
  if (fed != 0 && fed != source && !replace)
    return refuse(f, FailureKind::value, "input " + std::to_string(input) + " of " + into + " is fed by block " +
                  std::to_string(fed) + " already (replace=True feeds it from block " + std::to_string(source) + " instead)");
  const int before = fed;
  fed = static_cast<int16_t>(source);
  putBlock(target, t);
  if (st.drawnSegments < 0) st.drawnSegments = diagram.segmentCount;
  if (before != 0 && before != source && !(st.flags[static_cast<size_t>(target - 1)] & (input == 1 ? routedInput1 : routedInput2)) &&
      readPictureSizes(f))
    pruneDrawnLine(st, before, target);
  st.flags[static_cast<size_t>(target - 1)] |= input == 1 ? routedInput1 : routedInput2;
  return layOutAgain(st, f);
}

bool connectBlocks(Model& model, std::pair<int, int> source, std::pair<int, int> target, int input, bool replace, Failure& f) {
  return edited(model, f, [&](Failure& failure) {
    model.building.flags.resize(static_cast<size_t>(diagram.blockCount), 0);
    if (!inModel(source.first, source.second, failure) || !inModel(target.first, target.second, failure)) return false;
    return joined(model.building, source.first, target.first, input, replace, failure);
  });
}

bool removeBlock(Model& model, int number, int kind, Failure& f) {
  return edited(model, f, [&](Failure& failure) {
    BuildingState& st = model.building;
    st.flags.resize(static_cast<size_t>(diagram.blockCount), 0);
    if (!inModel(number, kind, failure)) return false;
    if (st.drawnSegments < 0) st.drawnSegments = diagram.segmentCount;
    int k = 0, taken = 0;  // the drawn segments of the block, which deleteBlock takes
    for (const LinkSegment* s = diagram.segmentList; s && k < st.drawnSegments; s = s->next, ++k)
      taken += s->source == number;
    st.drawnSegments -= taken;
    deleteBlock(number);
    st.flags.erase(st.flags.begin() + (number - 1));
    return layOutAgain(st, failure);
  });
}

template <typename Edit>
void edit(Edit body) {
  Failure f;
  if (!callReleased(body, f)) raise(f);
}
}  // namespace

void defineBuilding(py::module_& m) {
  m.def("_kind_table", &kindTable,
        "The 52 kinds as tuples (number, name, inputs, parameters, named, form, picture size),\n"
        "each parameter (symbol, meaning, default, typed); zenk.kinds() makes them readable.");
  auto model = py::reinterpret_borrow<py::class_<Model>>(m.attr("Model"));
  model.def(py::init([] {
              Model empty;
              empty.data.bytes = {0, 0, 0, 0};  // no block, no line
              edit([&](Failure& f) { return edited(empty, f, [](Failure&) { return clearModel(), true; }); });
              return empty;
            }),
            "An empty diagram: add blocks with Model.add and join them with Model.connect.");
  model.def("_add_block", [](Model& self, int kind, const std::vector<double>& values, std::optional<std::pair<int, int>> at) {
    int number = 0;
    BlockInfo info;
    edit([&](Failure& f) { return addBlock(self, kind, values, at, f, number); });
    {
      py::gil_scoped_release release;
      bridgeBlock(self.data, number, info);
    }
    return info;
  }, py::arg("kind"), py::arg("values"), py::arg("at") = py::none(),
     "Appends a block of the kind with its values in the dialog's order; answers its Block.");
  model.def("_connect", [](Model& self, std::pair<int, int> source, std::pair<int, int> target, int input, bool replace) {
    edit([&](Failure& f) { return connectBlocks(self, source, target, input, replace, f); });
  }, py::arg("source"), py::arg("target"), py::arg("input"), py::arg("replace"),
     "Feeds input `input` of block target[0] from block source[0]; each [1] is the kind the\n"
     "caller's Block has (0 for a plain number).");
  model.def("_remove", [](Model& self, int number, int kind) {
    edit([&](Failure& f) { return removeBlock(self, number, kind, f); });
  }, py::arg("number"), py::arg("kind"), "Deletes block `number` (of `kind`, 0 any) as the editor's Del does.");
  model.def_property_readonly("_block_count", [](const Model& self) {
    const std::vector<uint8_t>& b = self.data.bytes;  // the file's first word
    return b.size() < 2 ? 0 : static_cast<int>(static_cast<int16_t>(b[0] | b[1] << 8));
  }, "The number of blocks.");
  m.def("_message_line", [](int message) {
    std::string text;
    Failure f;
    {
      py::gil_scoped_release release;
      bridgeRead(f, [&] { return text = systemToUtf8(messageLine(message)), true; });
    }
    return text;
  }, py::arg("message"), "The text of a message record.");
}
