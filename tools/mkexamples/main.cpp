// Writes the example model files: a first-order lag's step response, an oscillator, a loop
// with a PI controller, a relay with hysteresis in a loop and a PI loop to be tuned. Block places follow the picture
// sizes of zenk.pic, so that every line ends on the edge of the picture it runs into.
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>
#include "app/data_files.h"
#include "editor/model_file.h"
#include "model/block_library.h"
#include "model/diagram.h"
#include "model/kind_table.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "ui/screen_text.h"

namespace {
struct Point {
  int x, y;
};

int place(BlockType kind, int x, int y, std::initializer_list<Single> params, int in1 = 0,
          int in2 = 0) {
  Block b;
  b.type = kind;
  b.x = static_cast<int16_t>(x), b.y = static_cast<int16_t>(y);
  b.input1 = static_cast<int16_t>(in1), b.input2 = static_cast<int16_t>(in2);
  b.paramCount = static_cast<int16_t>(params.size());
  b.params = newParams(b.paramCount);
  int i = 0;
  for (Single v : params) b.params[i++] = v;
  return appendBlock(b);
}

// Where block n's output line leaves: the middle row of its right edge.
Point output(int n) {
  Block b = getBlock(n);
  return {b.x + screenText.pictureWidth[b.type], b.y + screenText.pictureHeight[b.type] / 2};
}
Point leftEdge(int n) {
  Block b = getBlock(n);
  return {b.x, b.y + screenText.pictureHeight[b.type] / 2};
}
Point bottomEdge(int n, int x) {
  Block b = getBlock(n);
  return {x, b.y + screenText.pictureHeight[b.type]};
}
Point topEdge(int n, int x) { return {x, getBlock(n).y}; }
Point rightEdge(int n) {
  Block b = getBlock(n);
  return {b.x + screenText.pictureWidth[b.type], b.y + screenText.pictureHeight[b.type] / 2};
}

// A line of `source` through the points, one segment between each two.
void wire(int source, std::initializer_list<Point> points) {
  std::vector<Point> p(points);
  for (size_t i = 1; i < p.size(); ++i) {
    LinkSegment s;
    s.x1 = static_cast<int16_t>(p[i - 1].x), s.y1 = static_cast<int16_t>(p[i - 1].y);
    s.x2 = static_cast<int16_t>(p[i].x), s.y2 = static_cast<int16_t>(p[i].y);
    s.source = static_cast<int16_t>(source);
    s.direction = s.y1 == s.y2 ? (s.x2 >= s.x1 ? dirRight : dirLeft)
                               : (s.y2 <= s.y1 ? dirUp : dirDown);
    appendSegmentWorld(s);
  }
}

// The step response of k/(Ts + 1): a constant 1 into a lag with k = 1, T = 1.
void lag() {
  int c = place(BlockKind::Constant, 40, 60, {1});
  int g = place(BlockKind::FirstOrderLag, 160, 60, {1, 1, 0}, c);
  wire(c, {output(c), leftEdge(g)});
  Point out = output(g);
  wire(g, {out, {out.x + 40, out.y}});
}

// y'' = -y from y(0) = 1: two integrators and a gain of -1 in a loop.
void oscillator() {
  int i1 = place(BlockKind::Integrator, 140, 40, {1, 0});
  int i2 = place(BlockKind::Integrator, 260, 40, {1, 1}, i1);
  int g = place(BlockKind::Gain, 200, 90, {-1}, i2);
  Block b = getBlock(i1);
  b.input1 = static_cast<int16_t>(g);
  putBlock(i1, b);
  wire(i1, {output(i1), leftEdge(i2)});
  Point o2 = output(i2), gr = rightEdge(g);
  wire(i2, {o2, {o2.x + 60, o2.y}, {o2.x + 60, gr.y}, gr});
  Point gl = leftEdge(g), in1 = leftEdge(i1);
  wire(g, {gl, {in1.x - 40, gl.y}, {in1.x - 40, in1.y}, in1});
}

// Closes a loop: the plant's output into the second input of the difference d.
void closeLoop(int d, int plant) {
  Block b = getBlock(d);
  b.input2 = static_cast<int16_t>(plant);
  putBlock(d, b);
}

// The lines of a PI controller: the set point into the difference d, the error forked into the
// gain kp and the integrator ki, both into the sum. Returns the fork.
Point wirePi(int sp, int d, int kp, int ki, int sum) {
  wire(sp, {output(sp), leftEdge(d)});
  Point e = output(d), fork = {e.x + 30, e.y};
  wire(d, {e, fork});
  wire(d, {fork, {fork.x, leftEdge(kp).y}, leftEdge(kp)});
  wire(d, {fork, {fork.x, leftEdge(ki).y}, leftEdge(ki)});
  Point p = output(kp), i = output(ki), s = topEdge(sum, 320);
  wire(kp, {p, {s.x, p.y}, s});
  wire(ki, {i, {s.x, i.y}, bottomEdge(sum, s.x)});
  return fork;
}

// The line from the plant's output back under the diagram at height y into the difference d.
void wireBack(int plant, int d, int out, int y) {
  Point p = output(plant), back = bottomEdge(d, 123);
  wire(plant, {p, {p.x + out, p.y}, {p.x + out, y}, {back.x, y}, back});
}

// A set point of 1, the error into a PI controller (2e + the integral of e), the controller
// into a lag 1/(2s + 1), the lag's output fed back.
void piLoop() {
  int sp = place(BlockKind::Constant, 20, 50, {1});
  int d = place(BlockKind::Difference, 100, 50, {}, sp);
  int kp = place(BlockKind::Gain, 200, 20, {2}, d);
  int ki = place(BlockKind::Integrator, 200, 80, {1, 0}, d);
  int sum = place(BlockKind::Sum, 300, 50, {}, kp, ki);
  int plant = place(BlockKind::FirstOrderLag, 380, 50, {1, 2, 0}, sum);
  closeLoop(d, plant);
  wirePi(sp, d, kp, ki, sum);
  wire(sum, {output(sum), leftEdge(plant)});
  wireBack(plant, d, 40, 125);
}

// A set point of 1, the error into a relay switching at -0.1 and 0.1, the relay into two lags
// 2/((0.5s + 1)(0.2s + 1)), their output fed back: the loop settles into a limit cycle.
void relayLoop() {
  int sp = place(BlockKind::Constant, 20, 40, {1});
  int d = place(BlockKind::Difference, 100, 40, {}, sp);
  int relay = place(BlockKind::HysteresisRelay, 200, 40, {-0.1f, 0.1f, 1}, d);
  int plant = place(BlockKind::TwoLags, 300, 40, {2, 0.5f, 0.2f, 0, 0}, relay);
  closeLoop(d, plant);
  wire(sp, {output(sp), leftEdge(d)});
  wire(d, {output(d), leftEdge(relay)});
  wire(relay, {output(relay), leftEdge(plant)});
  wireBack(plant, d, 40, 100);
}

// The PI loop around three lags 1/((s + 1)(0.5s + 1)(0.5s + 1)) with weak gains (kp = 1,
// ki = 0.2) and a mean square of the error: the criterion that the optimization lowers by
// tuning both gains (too much gain makes the loop ring).
void tuningLoop() {
  int sp = place(BlockKind::Constant, 20, 50, {1});
  int d = place(BlockKind::Difference, 100, 50, {}, sp);
  int kp = place(BlockKind::Gain, 200, 20, {1}, d);
  int ki = place(BlockKind::Integrator, 200, 75, {0.2f, 0}, d);
  int sum = place(BlockKind::Sum, 300, 50, {}, kp, ki);
  int lags = place(BlockKind::TwoLags, 380, 50, {1, 1, 0.5f, 0, 0}, sum);
  int lag = place(BlockKind::FirstOrderLag, 510, 50, {1, 0.5f, 0}, lags);
  int ms = place(BlockKind::MeanSquare, 200, 105, {0}, d);
  closeLoop(d, lag);
  Point fork = wirePi(sp, d, kp, ki, sum);
  wire(d, {{fork.x, leftEdge(ki).y}, {fork.x, leftEdge(ms).y}, leftEdge(ms)});
  wire(sum, {output(sum), leftEdge(lags)});
  wire(lags, {output(lags), leftEdge(lag)});
  wireBack(lag, d, 20, 140);
}

// The benchmark models of the browser build (bench/web-simulate). LAGS200.ZKM: a sine into 200
// first-order lags, the gains and time constants of bench/lag_bench.cpp, each fed by the sine.
void lagsModel() {
  int sine = place(BlockKind::SineSource, 20, 20, {1});
  for (int i = 0; i < 200; ++i)
    place(BlockKind::FirstOrderLag, 80 + 40 * (i % 12), 20 + 20 * (i / 12),
          {static_cast<Single>(1 + 0.01L * (i % 7)), static_cast<Single>(0.2L + 0.01L * i), 0}, sine);
  wire(sine, {output(sine), leftEdge(sine + 1)});  // a model file holds at least one line
}

// KINDS.ZKM: every block kind once with its library defaults, fed by 3 + sin 2t, which keeps
// off zero (and a clock as a second input), but the two whose parameters are tables: the
// transfer function and the table function.
void kindsModel() {
  int sine = place(BlockKind::SineSource, 20, 20, {2});
  int three = place(BlockKind::Constant, 20, 40, {3});
  int clock = place(BlockKind::Clock, 20, 60, {});
  int u = place(BlockKind::Sum, 20, 80, {}, sine, three);
  for (int kind = 1; kind <= blockKindCount; ++kind) {
    const KindRow& row = kindRow(kind);
    if (row.form == ParamForm::transferFunction || row.form == ParamForm::tableFunction) continue;
    LibraryRecord r = readLibraryRecord(static_cast<BlockType>(kind));
    const int inputs = row.inputs;
    int b = place(static_cast<BlockType>(kind), 80 + 40 * (kind % 12), 20 + 20 * (kind / 12), {},
                  inputs > 0 ? u : 0, inputs > 1 ? clock : 0);
    Block block = getBlock(b);
    block.paramCount = r.paramCount;
    block.params = newParams(r.paramCount);
    for (int i = 0; i < r.paramCount; ++i) block.params[i] = r.defaults[i];
    putBlock(b, block);
  }
  wire(sine, {output(sine), leftEdge(u)});
}

bool write(const std::string& dir, const char* name, void (*build)()) {
  clearModel();
  resetDiagram();
  build();
  std::vector<uint8_t> bytes = modelBytes();
  std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) return std::fprintf(stderr, "mkexamples: cannot write %s/%s\n", dir.c_str(), name), false;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = ".", outDir = ".";
  bool bench = false;  // --bench: only the benchmark models LAGS200.ZKM and KINDS.ZKM
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--bench") bench = true;
    else if (a == "--data" && i + 1 < argc) dataDir = argv[++i];
    else if (a == "--out" && i + 1 < argc) outDir = argv[++i];
  }
  setDataDirectory(dataDir);
  std::string fault;
  if (!loadPictureFile(dataPath("zenk.pic"), fault)) {
    std::fprintf(stderr, "mkexamples: zenk.pic in %s: %s\n", dataDir.c_str(), fault.c_str());
    return 1;
  }
  if (bench && !openBlockLibrary()) {
    std::fprintf(stderr, "mkexamples: no zenk-s.blc in %s\n", dataDir.c_str());
    return 1;
  }
  bool ok = bench ? write(outDir, "LAGS200.ZKM", lagsModel) && write(outDir, "KINDS.ZKM", kindsModel)
                  : write(outDir, "LAG.ZKM", lag) && write(outDir, "OSCILL.ZKM", oscillator) &&
            write(outDir, "PILOOP.ZKM", piLoop) && write(outDir, "RELAY.ZKM", relayLoop) &&
            write(outDir, "TUNING.ZKM", tuningLoop);
  clearModel();
  return ok ? 0 : 1;
}
