#include "diagram_layout.h"
#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <map>
#include "model/kind_table.h"

namespace {
constexpr int stubLength = 35;  // the editor's output line of a new block: a chain's spacing
constexpr int laneMargin = 20;  // from a column's right edge to its first lane, and on to the next column
constexpr int laneStep = 10;    // between two lanes: the cursor's step
constexpr int rowPitch = 30;    // between the tops of two blocks of a column: a picture and a line of text
constexpr int firstLeft = 23, firstTop = 20;     // the first column and row of a diagram
constexpr int leftLane = 13;                     // the first lane left of the first column
constexpr int channelGap = 12, channelStep = 6;  // the lines run below the blocks
constexpr int halfWidth = 318;                   // the editor's horizontal scroll step
constexpr int pieceWidth = 300, pieceHeight = 60;  // the longest segment: under half a view

enum class Route { straight, lane, channel };

struct Link {
  int source, target, input;  // block indices from 0; input 0 or 1
  Route route = Route::straight;
  bool forced = false;  // runs below the blocks whatever the rows say
};

struct Made {
  LayoutSegment s;
  int link = -1;  // the link whose own piece this is; -1 shared by the source's links
};

struct LayoutState {
  std::vector<LayoutBlock>& blocks;
  const std::vector<LayoutSegment>& drawn;
  std::vector<int> column;  // -1: stays where it is
  int columns = 0;
  std::vector<Link> links;
  std::vector<int> outLane;                  // per block: the x of its lane, -1 none
  std::map<std::pair<int, int>, int> inLane;  // (gap or -2 - target, source) -> x
  std::vector<int> channel;                  // per block: the row of its line below, -1 none
  std::vector<Made> made;
};

int n(const LayoutState& st) { return static_cast<int>(st.blocks.size()); }
bool placed(const LayoutState& st, int i) { return st.column[i] >= 0; }
const LayoutBlock& block(const LayoutState& st, int i) { return st.blocks[i]; }
int outX(const LayoutBlock& b) { return b.x + b.width; }
int outY(const LayoutBlock& b) { return b.y + outputRow(b); }
int inY(const LayoutBlock& b, int input) { return b.y + inputRow(b, input); }

// The feeding block of input k of block i as an index, -1 none.
int feeder(const LayoutState& st, int i, int k) {
  const LayoutBlock& b = block(st, i);
  int s = k < inputCount(b.type) ? b.inputs[k] - 1 : -1;
  return s >= 0 && s < n(st) ? s : -1;
}

// Columns by the signal flow: lines found running back by a walk from the sources are feedback;
// along the others every block stands one column right of its farthest feeder.
void assignColumns(LayoutState& st) {
  const int count = n(st);
  st.column.assign(count, -1);
  std::vector<std::vector<int>> next(count), fedBy(count);
  std::vector<int> feeders(count, 0);
  for (int t = 0; t < count; ++t)
    for (int k = 0; k < 2; ++k) {
      int s = feeder(st, t, k);
      if (s < 0 || !block(st, s).placed || !block(st, t).placed) continue;
      next[s].push_back(t);
      ++feeders[t];
    }
  std::vector<int> state(count, 0);  // 0 unseen, 1 on the walk, 2 done
  std::function<void(int)> walk = [&](int u) {
    state[u] = 1;
    for (int v : next[u]) {
      if (state[v] == 0) walk(v);
      if (state[v] == 2) fedBy[v].push_back(u);
    }
    state[u] = 2;
  };
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < count; ++i)
      if (block(st, i).placed && state[i] == 0 && (pass == 1 || feeders[i] == 0))
        walk(i);
  // A line u -> v is forward when v's walk ended before u's: kept in fedBy.
  std::function<int(int)> columnOf = [&](int v) {
    int& c = st.column[v];
    if (c >= 0) return c;
    c = 0;
    for (int u : fedBy[v]) c = std::max(c, columnOf(u) + 1);
    return c;
  };
  st.columns = 0;
  for (int i = 0; i < count; ++i)
    if (block(st, i).placed) st.columns = std::max(st.columns, columnOf(i) + 1);
}

// The first free top at or below `from` among the tops taken (each rowPitch rows high).
int firstFree(std::vector<int>& taken, int from) {
  std::sort(taken.begin(), taken.end());
  int y = from;
  for (int top : taken) {
    if (y + rowPitch <= top) break;
    if (y < top + rowPitch) y = top + rowPitch;
  }
  return y;
}

// Rows within each column: a block fed from the column before stands so that its input lies on
// its feeder's output row (a straight line); the others take the first free places.
void placeRows(LayoutState& st) {
  int lowest = INT_MAX;
  for (int c = 0; c < st.columns; ++c) {
    std::vector<std::pair<int, int>> aligned;  // (top, block)
    std::vector<int> others, taken;
    for (int i = 0; i < n(st); ++i) {
      if (st.column[i] != c) continue;
      bool done = false;
      for (int k = 0; k < 2 && !done; ++k) {
        int s = feeder(st, i, k);
        if (s < 0 || !placed(st, s) || st.column[s] != c - 1) continue;
        aligned.emplace_back(outY(block(st, s)) - inputRow(block(st, i), k), i);
        done = true;
      }
      if (!done) others.push_back(i);
    }
    std::sort(aligned.begin(), aligned.end());
    int last = INT_MIN / 2;
    for (auto [top, i] : aligned) {
      last = std::max(top, last + rowPitch);
      st.blocks[i].y = last;
      taken.push_back(last);
    }
    for (int i : others) {
      int y = firstFree(taken, firstTop);
      st.blocks[i].y = y;
      taken.push_back(y);
    }
    for (int top : taken) lowest = std::min(lowest, top);
  }
  for (LayoutBlock& b : st.blocks)
    if (b.placed && lowest != INT_MAX) b.y += firstTop - lowest;
}

void collectLinks(LayoutState& st) {
  for (int t = 0; t < n(st); ++t)
    for (int k = 0; k < 2; ++k) {
      int s = feeder(st, t, k);
      if (s >= 0 && block(st, t).routed[k]) st.links.push_back({s, t, k});
    }
}

void classify(LayoutState& st) {
  for (Link& l : st.links) {
    const bool next = placed(st, l.source) && placed(st, l.target) &&
                      st.column[l.target] == st.column[l.source] + 1;
    if (!next || l.forced) l.route = Route::channel;
    else if (outY(block(st, l.source)) == inY(block(st, l.target), l.input)) l.route = Route::straight;
    else l.route = Route::lane;
  }
}

// A column never starts one or two columns right of a half-screen step, so that the view the
// editor scrolls to shows its pictures whole.
int clearOfViewEdge(int x) {
  int r = ((x % halfWidth) + halfWidth) % halfWidth;
  return r < 2 ? x + 2 - r : x;
}

// What stays where it is: the right edge and the bottom of its pictures and drawn lines.
void fixedExtent(const LayoutState& st, int& right, int& bottom) {
  right = bottom = INT_MIN;
  for (const LayoutBlock& b : st.blocks) {
    bottom = std::max(bottom, b.y + b.height);
    if (!b.placed) right = std::max(right, b.x + b.width + laneMargin);
  }
  for (const LayoutSegment& s : st.drawn) {
    right = std::max({right, s.x1, s.x2});
    bottom = std::max({bottom, s.y1, s.y2});
  }
}

// Which lanes each gap between columns holds: gap g + 1 lies right of column g; a source
// with a line that is not straight has an out-lane right of its column, and a source whose
// line below the blocks rises to a column has an in-lane left of it.
struct Gaps {
  std::vector<std::vector<int>> outs, ins;
  std::vector<bool> needsLane, below;
  int lanes(int g) const { return static_cast<int>(outs[g].size() + ins[g].size()); }
};

Gaps gapsOf(const LayoutState& st) {
  const int count = n(st), gaps = st.columns + 1;
  Gaps g{std::vector<std::vector<int>>(gaps), std::vector<std::vector<int>>(gaps),
         std::vector<bool>(count, false), std::vector<bool>(count, false)};
  for (const Link& l : st.links) {
    if (l.route != Route::straight) g.needsLane[l.source] = true;
    if (l.route != Route::channel) continue;
    g.below[l.source] = true;
    if (!placed(st, l.target)) continue;
    auto& gap = g.ins[st.column[l.target]];
    if (std::find(gap.begin(), gap.end(), l.source) == gap.end()) gap.push_back(l.source);
  }
  for (int i = 0; i < count; ++i)
    if (placed(st, i) && g.needsLane[i]) g.outs[st.column[i] + 1].push_back(i);
  for (auto& gap : g.ins) std::sort(gap.begin(), gap.end());
  return g;
}

// The columns' places, right of what stays where it is, each as wide as its widest picture
// and its gap as wide as its lanes (a chain's 35 columns without any); `laneStart` the first
// lane of each gap.
void placeColumns(LayoutState& st, const Gaps& g, std::vector<int>& laneStart) {
  std::vector<int> colX(st.columns, 0), colWidth(st.columns, 0);
  for (int i = 0; i < n(st); ++i)
    if (placed(st, i)) colWidth[st.column[i]] = std::max(colWidth[st.column[i]], block(st, i).width);
  int fixedRight, bottom;
  fixedExtent(st, fixedRight, bottom);
  const int firstLane = fixedRight == INT_MIN ? leftLane : fixedRight + laneMargin;
  laneStart.assign(st.columns + 1, firstLane);
  int x = g.lanes(0) ? firstLane + laneStep * (g.lanes(0) - 1) + laneMargin : std::max(firstLeft, firstLane + laneStep);
  for (int c = 0; c < st.columns; ++c) {
    colX[c] = x = clearOfViewEdge(std::max(x, firstLeft));
    const int right = x + colWidth[c], l = g.lanes(c + 1);
    laneStart[c + 1] = right + laneMargin;
    x = right + (l ? 2 * laneMargin + laneStep * (l - 1) : stubLength);
  }
  for (int i = 0; i < n(st); ++i)
    if (placed(st, i)) st.blocks[i].x = colX[st.column[i]];
}

// The columns, the lanes of the lines between them and the rows of the lines below the blocks.
// A block that stays where it is has its out-lane right of its picture and its in-lanes left.
void placeLanes(LayoutState& st) {
  const Gaps g = gapsOf(st);
  std::vector<int> laneStart;
  placeColumns(st, g, laneStart);
  st.outLane.assign(n(st), -1);
  st.inLane.clear();
  for (int gap = 0; gap <= st.columns; ++gap) {
    int lane = laneStart[gap];
    for (int s : g.outs[gap]) st.outLane[s] = lane, lane += laneStep;
    for (int s : g.ins[gap]) st.inLane[{gap, s}] = lane, lane += laneStep;
  }
  for (int i = 0; i < n(st); ++i)
    if (!placed(st, i) && g.needsLane[i]) st.outLane[i] = outX(block(st, i)) + laneMargin;
  std::map<int, int> intoFixed;  // per target: the lanes taken so far
  for (const Link& l : st.links) {
    if (l.route != Route::channel || placed(st, l.target) || st.inLane.count({-2 - l.target, l.source})) continue;
    st.inLane[{-2 - l.target, l.source}] = block(st, l.target).x - laneMargin - laneStep * intoFixed[l.target]++;
  }
  int right, bottom;
  fixedExtent(st, right, bottom);
  st.channel.assign(n(st), -1);
  int row = bottom + channelGap;
  for (int i = 0; i < n(st); ++i)
    if (g.below[i]) st.channel[i] = row, row += channelStep;
}

int inLaneOf(const LayoutState& st, const Link& l) {
  int key = placed(st, l.target) ? st.column[l.target] : -2 - l.target;
  return st.inLane.at({key, l.source});
}

void add(LayoutState& st, int x1, int y1, int x2, int y2, int source, int link) {
  if (x1 == x2 && y1 == y2) return;
  int dir = x2 > x1 ? 1 : x2 < x1 ? 2 : y2 < y1 ? 3 : 4;
  st.made.push_back({{x1, y1, x2, y2, source + 1, dir}, link});
}

// From `from` along a lane (vertical, at column `at`) or a row (at row `at`) through the
// stops on either side, as one branching line.
void branching(LayoutState& st, bool vertical, int at, int from, std::vector<int> stops, int source) {
  std::sort(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  auto piece = [&](int a, int b) {
    if (vertical) add(st, at, a, at, b, source, -1);
    else add(st, a, at, b, at, source, -1);
  };
  int last = from;
  for (auto p = std::lower_bound(stops.begin(), stops.end(), from); p != stops.begin();) piece(last, *--p), last = *p;
  last = from;
  for (auto p = std::upper_bound(stops.begin(), stops.end(), from); p != stops.end(); ++p) piece(last, *p), last = *p;
}

// The line of one source as the editor would draw it from the output on: its lane with the
// rows it serves, its line below the blocks with the lanes that rise from it, then the last
// piece into each input (a straight line alone when the input lies on the output's row).
void drawSource(LayoutState& st, int s) {
  const LayoutBlock& b = block(st, s);
  const int ox = outX(b), oy = outY(b), lane = st.outLane[s], row = st.channel[s];
  std::vector<int> laneRows, belowCols;
  std::map<int, std::vector<int>> rising;  // in-lane x -> the input rows it serves
  std::vector<std::array<int, 4>> last;    // the pieces into the inputs: from x, row, to x, link
  for (int k = 0; k < static_cast<int>(st.links.size()); ++k) {
    const Link& l = st.links[k];
    if (l.source != s) continue;
    const LayoutBlock& t = block(st, l.target);
    const int iy = inY(t, l.input);
    int from = l.route == Route::straight ? ox : lane;
    if (l.route == Route::lane) laneRows.push_back(iy);
    if (l.route == Route::channel) {
      from = inLaneOf(st, l);
      belowCols.push_back(from);
      rising[from].push_back(iy);
    }
    last.push_back({from, iy, t.x, k});
  }
  if (lane >= 0) {
    add(st, ox, oy, lane, oy, s, -1);
    if (row >= 0) laneRows.push_back(row);
    branching(st, true, lane, oy, laneRows, s);
  }
  if (row >= 0) {
    branching(st, false, row, lane, belowCols, s);
    for (auto& [x, rows] : rising) branching(st, true, x, row, rows, s);
  }
  for (const auto& [from, y, to, k] : last) add(st, from, y, to, y, s, k);
}

bool overlapping(const LayoutSegment& a, const LayoutSegment& b) {
  const bool across = a.y1 == a.y2, bAcross = b.y1 == b.y2;
  if (across != bAcross) return false;
  if (across ? a.y1 != b.y1 : a.x1 != b.x1) return false;
  auto [a1, a2] = across ? std::minmax(a.x1, a.x2) : std::minmax(a.y1, a.y2);
  auto [b1, b2] = across ? std::minmax(b.x1, b.x2) : std::minmax(b.y1, b.y2);
  return std::max(a1, b1) < std::min(a2, b2);
}

// A piece of one line lying on a piece of another: the link that owns the piece runs below
// the blocks instead. True when a link was sent there.
bool sendClashesBelow(LayoutState& st) {
  bool sent = false;
  auto movable = [&](int link) { return link >= 0 && st.links[link].route != Route::channel; };
  for (size_t i = 0; i < st.made.size(); ++i) {
    const Made& a = st.made[i];
    for (size_t j = i + 1; j < st.made.size(); ++j) {
      const Made& b = st.made[j];
      if (a.s.source == b.s.source || !overlapping(a.s, b.s)) continue;
      int link = movable(b.link) ? b.link : movable(a.link) ? a.link : -1;
      if (link >= 0 && !st.links[link].forced) st.links[link].forced = sent = true;
    }
  }
  return sent;
}

bool inPicture(const LayoutState& st, int x, int y) {
  for (const LayoutBlock& b : st.blocks)
    if (x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height) return true;
  return false;
}

// A block made in code that feeds nothing keeps the editor's output stub, shorter where the
// full one would lie on another line or reach a picture.
void addStubs(LayoutState& st) {
  std::vector<bool> feeds(st.blocks.size(), false);
  for (const Link& l : st.links) feeds[l.source] = true;
  for (int i = 0; i < n(st); ++i) {
    const LayoutBlock& b = block(st, i);
    if (!b.madeInCode || feeds[i]) continue;
    for (int length : {stubLength, 15, 5}) {
      LayoutSegment s{outX(b), outY(b), outX(b) + length, outY(b), i + 1, 1};
      bool clear = !inPicture(st, s.x2, s.y2);
      for (const Made& m : st.made) clear = clear && !overlapping(m.s, s);
      for (const LayoutSegment& d : st.drawn) clear = clear && !overlapping(d, s);
      if (clear || length == 5) {
        st.made.push_back({s, -1});
        break;
      }
    }
  }
}

// Pieces no longer than half a view: the editor draws a segment only when an end is in view.
void cutLongPieces(const std::vector<Made>& made, std::vector<LayoutSegment>& out) {
  out.clear();
  for (const Made& m : made) {
    const LayoutSegment& s = m.s;
    const int length = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
    const int most = s.y1 == s.y2 ? pieceWidth : pieceHeight, pieces = (length + most - 1) / most;
    for (int p = 0; p < pieces; ++p) {
      LayoutSegment piece = s;
      piece.x1 = s.x1 + (s.x2 - s.x1) * p / pieces, piece.x2 = s.x1 + (s.x2 - s.x1) * (p + 1) / pieces;
      piece.y1 = s.y1 + (s.y2 - s.y1) * p / pieces, piece.y2 = s.y1 + (s.y2 - s.y1) * (p + 1) / pieces;
      out.push_back(piece);
    }
  }
}

bool inWorld(int v) { return v >= worldLow && v <= worldHigh; }
}  // namespace

int inputRow(const LayoutBlock& b, int input) {
  if (inputCount(b.type) == 2) return input == 0 ? b.height / 4 : 3 * b.height / 4;
  return b.height / 2;
}

int outputRow(const LayoutBlock& b) { return b.height / 2; }

bool layOut(std::vector<LayoutBlock>& blocks, const std::vector<LayoutSegment>& drawn,
            std::vector<LayoutSegment>& made, std::string& error) {
  LayoutState st{blocks, drawn, {}, 0, {}, {}, {}, {}, {}};
  assignColumns(st);
  placeRows(st);
  collectLinks(st);
  for (size_t round = 0; round <= st.links.size(); ++round) {
    classify(st);
    placeLanes(st);
    st.made.clear();
    for (int s = 0; s < n(st); ++s) drawSource(st, s);
    if (!sendClashesBelow(st)) break;
  }
  addStubs(st);
  cutLongPieces(st.made, made);
  bool fits = true;
  for (const LayoutBlock& b : blocks)
    fits = fits && inWorld(b.x) && inWorld(b.y) && inWorld(b.x + b.width) && inWorld(b.y + b.height);
  for (const LayoutSegment& s : made) fits = fits && inWorld(s.x1) && inWorld(s.y1) && inWorld(s.x2) && inWorld(s.y2);
  if (!fits)
    error = "the diagram does not fit in the world the editor scrolls over (columns and rows " +
            std::to_string(worldLow) + " to " + std::to_string(worldHigh) + ")";
  return fits;
}
