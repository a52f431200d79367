// The pictures: the screen code draws into the emulated adapter under the engine's lock, and
// the screen (or the views of a diagram joined) is written as the program writes its PNGs.
#include "pictures_bridge.h"
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "module_types.h"
#include "app/data_files.h"
#include "app/frame.h"
#include "editor/diagram_view.h"
#include "model/diagram.h"
#include "platform/graph.h"
#include "platform/png_file.h"
#include "platform/render.h"
#include "sim/result_plots.h"
#include "tfcalc/calculator_state.h"
#include "tfcalc/frequency_plots.h"
#include "tfcalc/frequency_state.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/screen_text.h"

namespace py = pybind11;

namespace {
struct Pictures {
  bool ready = false;  // the fonts and pictures are loaded
};
Pictures pictures;

// The editor's diagram area: from (2, 11) to (diagramRight, diagramBottom) of the screen.
constexpr int areaLeft = 2, areaTop = 11;

// The data files the screens draw with, loaded once (a missing or damaged one ends the
// call with the program's start failure); then the graphics mode as the program sets it.
void startScreens() {
  if (!pictures.ready) {
    loadDataFiles();
    pictures.ready = true;
  }
  initGraphics();
}

// The image as the bytes of the PNG that the program would write for it.
bool pngBytes(const RgbImage& image, std::string& bytes, Failure& f) {
  std::string path = (std::filesystem::temp_directory_path() / "zenk-picture-XXXXXX").string();
  int fd = mkstemp(path.data());
  if (fd < 0) return f = {FailureKind::io, "cannot make a file for the picture in the temporary folder"}, false;
  close(fd);
  bool ok = writePng(path, image);
  if (ok) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ok = in.good() || in.eof();
  }
  std::remove(path.c_str());
  if (!ok) f = {FailureKind::io, "cannot write the picture's PNG in the temporary folder"};
  return ok;
}

// The bytes that `draw` (under the engine's lock, the diagram holding the model, after the run
// when given) makes; its failure raised.
py::bytes drawn(const ModelData& model, const RunArguments* run,
                const std::function<bool(RgbImage&, Failure&)>& draw) {
  std::string bytes;
  Failure f;
  bool ok;
  {
    py::gil_scoped_release release;
    ok = bridgeWithHeldModel(model, run, [&](Failure& failure) {
      RgbImage image;
      return draw(image, failure) && pngBytes(image, bytes, failure);
    }, f);
  }
  if (!ok) raise(f);
  return py::bytes(bytes);
}

// The blocks a result's plot shows by default: the run-time charts' blocks of the model, else
// its first blocks, four at most.
std::vector<int> defaultPlotBlocks() {
  std::vector<int> blocks;
  for (int16_t b : diagram.plotBlocks)
    if (b > 0 && b <= diagram.blockCount) blocks.push_back(b);
  if (blocks.empty())
    for (int b = 1; b <= std::min<int>(4, diagram.blockCount); ++b) blocks.push_back(b);
  return blocks;
}

py::bytes timePlotPng(const Result& r, const std::vector<int>& given) {
  if (!r.model) throw py::value_error("this result has no model to draw it from");
  return drawn(*r.model, &r.args, [&](RgbImage& image, Failure& f) {
    startScreens();
    std::string error;
    if (!drawBatchTimePlot(given.empty() ? defaultPlotBlocks() : given, error))
      return f = {FailureKind::value, error}, false;
    image = renderScreen();
    return true;
  });
}

// The world rectangle that the blocks' pictures and the segments cover.
struct WorldBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};
WorldBox diagramBox() {
  WorldBox box;
  auto take = [&](int x, int y) {
    box.left = std::min(box.left, x), box.right = std::max(box.right, x);
    box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
  };
  for (Block* b = diagram.blockList; b; b = b->next) {
    take(b->x, b->y);
    if (isBlockKind(b->type)) take(b->x + screenText.pictureWidth[b->type], b->y + screenText.pictureHeight[b->type]);
  }
  for (LinkSegment* s = diagram.segmentList; s; s = s->next) take(s->x1, s->y1), take(s->x2, s->y2);
  return box;
}

// The first origin of the views along one axis: views step by `span` from 0 (the view the
// editor opens with) down past what lies at negative world coordinates.
int firstOrigin(int low, int span) {
  int origin = 0;
  while (origin > low) origin -= span;
  return origin;
}

// The diagram as the editor draws it: the whole screen (menu bar, frame, diagram, strip)
// when one view shows it all, else the views the world needs joined in one frame. The views
// lie on the editor's scrolling grid, two half screens apart (Home/End/PgUp/PgDn twice), so
// that neighbours share their edge column or row.
bool drawDiagram(RgbImage& image) {
  startScreens();
  setUpMainScreen();
  const int width = frame.diagramRight - areaLeft + 1, height = frame.diagramBottom - areaTop + 1;
  const int stepX = (frame.diagramRight - areaLeft) / 2 * 2, stepY = (frame.diagramBottom - areaTop) / 2 * 2;
  const WorldBox box = diagramBox();
  const int x0 = firstOrigin(box.left, stepX), y0 = firstOrigin(box.top, stepY);
  const int columns = std::max(1, (box.right - (x0 + areaLeft) - 1) / stepX + 1);
  const int rows = std::max(1, (box.bottom - (y0 + areaTop) - 1) / stepY + 1);
  const int16_t keptX = diagram.originX, keptY = diagram.originY;
  const bool one = columns == 1 && rows == 1 && x0 == 0 && y0 == 0;
  if (!one) {
    image = RgbImage{stepX * (columns - 1) + width + 2, stepY * (rows - 1) + height + 2, {}};
    image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
  }
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      diagram.originX = static_cast<int16_t>(x0 + i * stepX);
      diagram.originY = static_cast<int16_t>(y0 + j * stepY);
      redrawDiagram();
      toggleCursor();  // the picture shows the diagram, not the cursor over it
      RgbImage screen = renderScreen();
      if (one) {
        image = std::move(screen);
        continue;
      }
      for (int y = 0; y < height; ++y)
        std::copy_n(screen.rgb.begin() + ((areaTop + y) * screen.width + areaLeft) * 3, width * 3,
                    image.rgb.begin() + ((1 + j * stepY + y) * image.width + 1 + i * stepX) * 3);
    }
  diagram.originX = keptX, diagram.originY = keptY;
  if (!one) {  // the frame's lines around the joined views, in the colour the screen draws
    const RgbImage screen = renderScreen();
    const uint8_t* lit = screen.rgb.data() + (10 * screen.width + 1) * 3;
    auto put = [&](int x, int y) { std::copy_n(lit, 3, image.rgb.begin() + (y * image.width + x) * 3); };
    for (int x = 0; x < image.width; ++x) put(x, 0), put(x, image.height - 1);
    for (int y = 0; y < image.height; ++y) put(0, y), put(image.width - 1, y);
  }
  return true;
}

py::bytes diagramPng(const Model& m) {
  return drawn(m.data, nullptr, [](RgbImage& image, Failure&) { return drawDiagram(image); });
}

// Coefficients, lowest power first, into a polynomial of the calculator; false past its size.
bool takePolynomial(const std::vector<double>& from, int16_t& count, Polynomial& p) {
  if (from.empty() || from.size() > static_cast<size_t>(MaxResultDegree + 1)) return false;
  count = static_cast<int16_t>(from.size());
  for (size_t i = 0; i < from.size(); ++i) p[static_cast<int>(i)] = static_cast<Single>(from[i]);
  return true;
}

py::bytes bodePng(const std::vector<double>& numerator, const std::vector<double>& denominator) {
  TransferFunction tf;
  if (!takePolynomial(numerator, tf.numeratorCount, tf.numerator) ||
      !takePolynomial(denominator, tf.denominatorCount, tf.denominator))
    throw py::value_error("a numerator and a denominator of 1 to " + std::to_string(MaxResultDegree + 1) +
                          " coefficients are drawn");
  if (std::all_of(denominator.begin(), denominator.end(), [](double c) { return c == 0; }))
    throw py::value_error("the denominator is 0");
  static const ModelData none;
  return drawn(none, nullptr, [&](RgbImage& image, Failure&) {
    startScreens();
    calculator.left = tf;
    const uint8_t keptLayout = frequency.largePlot;
    frequency.largePlot = 1;  // the labels as the large layout places them
    drawFrequencyGrid(true);
    FrequencyCurves& curves = frequency.curves;
    frequencyResponse(calculator.plot.plotWidth, tf, powerOfTen(frequency.lgOmegaMin),
                      powerOfTen(frequency.lgOmegaMax), 1, curves);
    drawAmplitudePhasePlot(curves);
    frequency.largePlot = keptLayout;
    image = renderScreen();
    return true;
  });
}
}  // namespace

void definePictures(py::module_& m) {
  m.def("_diagram_png", &diagramPng, py::arg("model"), "The PNG of the model's diagram as the editor draws it.");
  m.def("_time_plot_png", &timePlotPng, py::arg("result"), py::arg("blocks"),
        "The PNG of the result's time plot of the blocks (one to four; none: the model's chart\n"
        "blocks, else its first four) as zenk simulate --plot draws it.");
  m.def("_bode_png", &bodePng, py::arg("numerator"), py::arg("denominator"),
        "The PNG of the Bode diagram of numerator / denominator (lowest power first) as the\n"
        "calculator's large layout draws it.");
}
