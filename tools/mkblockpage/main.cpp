// Writes the guide's page of the block kinds: `mkblockpage --data DIR --out DIR` reads the
// built block library (zenk-s.blc) and pictures (zenk.pic) as the program reads them, and the
// kind table, and writes OUT/blocks.md with each kind's picture in OUT/blocks/.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include "app/data_files.h"
#include "app/shortest_text.h"
#include "model/block_library.h"
#include "model/kind_table.h"
#include "platform/charset.h"
#include "platform/files.h"
#include "platform/png_file.h"
#include "ui/screen_text.h"

namespace {
// A picture's pixels are drawn 2 wide and 5 high, near the 4:3 screen's shape of a pixel.
constexpr int kScaleX = 2, kScaleY = 5;

const char* groupName(KindGroup g) {
  switch (g) {
    case KindGroup::dynamicLink: return "Dynamic links";
    case KindGroup::source: return "Sources";
    case KindGroup::function: return "Functions";
    case KindGroup::nonlinear: return "Nonlinear blocks";
    default: return "";
  }
}

// The block picture of `kind` as the strip shows it: ink white on black.
RgbImage pictureImage(int kind) {
  // The picture starts with its width and height, each less one and low byte first; the rows
  // follow from byte 4, each padded to whole bytes. Width bytes 40, 0 give w = 41 and so rowBytes
  // = 48 / 8 = 6.
  const uint8_t* p = screenText.picture[kind];
  const int w = p[0] + 256 * p[1] + 1, h = p[2] + 256 * p[3] + 1, rowBytes = (w + 7) / 8;
  RgbImage image{w * kScaleX, h * kScaleY, {}};
  // Zero bytes are black, so the loop only has to write the ink. The cast makes the product a
  // size_t before it can overflow an int.
  image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Integer division maps each 2 x 5 cell of the image back to one picture pixel: x = 21, y =
      // 12 reads px = 10, py = 2.
      const int px = x / kScaleX, py = y / kScaleY;
      // The leftmost pixel is a byte's highest bit: px = 10 is in byte 1 of its row, under the
      // mask 0x80 >> 2 = 0x20.
      const bool ink = p[4 + py * rowBytes + px / 8] & (0x80 >> (px % 8));
      const size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
      if (ink) image.rgb[at] = image.rgb[at + 1] = image.rgb[at + 2] = 255;
    }
  return image;
}

// Where the chooser shows the kind: "row R, picture P".
std::string chooserPlace(int kind) {
  // Rows and places count from 1, and the first match wins.
  for (int r = 1; r <= chooserRowCount; ++r)
    for (int i = 1; i <= chooserCount(r); ++i)
      if (chooserKind(r, i) == kind)
        return "row " + std::to_string(r) + ", picture " + std::to_string(i);
  return "not in the chooser";
}

// Strips blanks at the end only, so the indentation of a description line survives. A text of
// nothing but blanks becomes empty, which writeKind relies on to find unused lines.
std::string trimmed(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

std::string plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The kind's facts line and its parameters as a table.
void writeParameters(std::ostream& out, int kind, const LibraryRecord& r) {
  const KindRow& row = kindRow(kind);
  out << plural(row.inputs, "input", "inputs");
  // The number of states follows from the degree the user types, so the table's count is not
  // printed for this form.
  if (row.form == ParamForm::transferFunction)
    out << ", as many states as the denominator's degree";
  else out << ", " << plural(row.stateCount, "state", "states");
  out << "; in the chooser " << chooserPlace(kind) << ".\n\n";
  if (row.form == ParamForm::transferFunction)
    out << "The first screen takes the two degrees; the second the gain K, the coefficients and "
           "the initial values of the states.\n\n";
  if (row.form == ParamForm::tableFunction)
    out << "The first screen takes the number of points; the second their x and y values.\n\n";
  if (row.form == ParamForm::runningValue)
    out << "Its parameter is the value the run keeps; it is never typed.\n\n";
  // Tested after the sentences about the form, so those appear even for a kind whose record holds
  // no parameters. The cast to void lets the output expression stand in the return.
  if (r.paramCount == 0) return void(out << "No parameters.\n\n");
  out << "| parameter | default |\n|---|---|\n";
  for (int i = 0; i < r.paramCount; ++i)
    out << "| " << systemToUtf8(trimmed(r.names[i])) << " | " << shortestText(r.defaults[i])
        << " |\n";
  out << "\n";
}

void writeKind(std::ostream& out, int kind, const LibraryRecord& r) {
  out << "### " << kind << " " << kindName(kind) << "\n\n";
  out << "<img src=\"blocks/" << kind << ".png\" alt=\"the picture of " << kindName(kind)
      << "\">\n\n";
  writeParameters(out, kind, r);
  out << "```\n";
  // Drops blank lines at the end of the twelve but keeps those between texts. The search stops at
  // index 0, so at least one line is written even when all are blank.
  int last = 11;
  while (last > 0 && trimmed(r.lines[last]).empty()) --last;
  for (int i = 0; i <= last; ++i) out << systemToUtf8(trimmed(r.lines[i])) << "\n";
  out << "```\n\n";
}

// The link to a kind's heading, as the repository's browser names it.
std::string anchor(int kind) {
  // Must match the heading that writeKind prints: "### 3 FirstOrderLag" is reached by
  // "#3-firstorderlag". A change to that heading's wording needs the same change here.
  std::string s = "#";
  s.append(std::to_string(kind)).append("-").append(kindName(kind));
  // std::tolower is undefined for negative values, hence the cast to unsigned char first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// This order is that of both the list of links and the sections. A kind whose group is not listed
// here gets neither.
constexpr KindGroup groups[] = {KindGroup::dynamicLink, KindGroup::source, KindGroup::function,
                                KindGroup::nonlinear};

// `records` is indexed by kind number, so it needs blockKindCount + 1 entries; entry 0 is not
// read.
std::string page(const std::vector<LibraryRecord>& records) {
  std::ostringstream out;
  out << "<!-- Made by tools/mkblockpage from the kind table and the block library; "
         "scripts/make-docs makes it anew. -->\n"
         "# The block kinds\n\n"
         "Every kind of block, as the program holds it: its picture in the block chooser (F2), "
         "its inputs and states, its parameters with their defaults and the description that its "
         "parameter screen shows (F1 in the chooser explains the kind too). The number is the "
         "kind's number in model files; the name heads its column in `zenk simulate`'s CSV.\n\n";
  for (KindGroup g : groups) {
    out << "- " << groupName(g) << ":";
    const char* sep = " ";
    for (int k = 1; k <= blockKindCount; ++k)
      if (kindRow(k).group == g)
        out << sep << "[" << k << " " << kindName(k) << "](" << anchor(k) << ")", sep = ", ";
    out << "\n";
  }
  out << "\n";
  for (KindGroup g : groups) {
    out << "## " << groupName(g) << "\n\n";
    for (int k = 1; k <= blockKindCount; ++k)
      if (kindRow(k).group == g) writeKind(out, k, records[k]);
  }
  std::string text = out.str();
  // The last section ends with an empty line, so one of its two line ends goes.
  text.pop_back();  // one line end at the end
  return text;
}

// Gives false when the file cannot be opened. An empty file gives true with no bytes, and it is
// left to blockLibraryFault to judge it.
bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return static_cast<bool>(in) || in.eof();
}
}  // namespace

int main(int argc, char** argv) {
  std::string dataDir, outDir;
  // Options are taken in pairs: an unknown one is skipped together with its value, a last one
  // without a value is ignored, and a repeated one takes its last value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--data") dataDir = argv[i + 1];
    else if (a == "--out") outDir = argv[i + 1];
  }
  if (dataDir.empty() || outDir.empty()) {
    std::fprintf(stderr, "usage: mkblockpage --data DIR --out DIR\n");
    return 1;
  }
  setDataDirectory(dataDir);
  std::string fault;
  std::vector<uint8_t> library;
  // The order matters: the library is checked only once it has been read, and the check's text
  // lands in `fault` for the message below.
  if (!loadPictureFile(dataPath("zenk.pic"), fault) || !readFile(dataPath("zenk-s.blc"), library) ||
      !(fault = blockLibraryFault(library.data(), library.size())).empty()) {
    std::fprintf(stderr, "mkblockpage: the data files in %s: %s\n", dataDir.c_str(), fault.c_str());
    return 1;
  }
  // Kind k is stored at index k, while the file starts with kind 1 at offset 0, hence k - 1 in the
  // offset.
  std::vector<LibraryRecord> records(blockKindCount + 1);
  for (int k = 1; k <= blockKindCount; ++k)
    records[k] = decodeLibraryRecord(library.data() + (k - 1) * libraryRecordSize);
  std::error_code ec;
  // With an error_code this does not throw, and a folder that already exists is no error.
  std::filesystem::create_directories(outDir + "/blocks", ec);
  std::ofstream(outDir + "/blocks.md", std::ios::binary) << page(records);
  // The names must agree with the image links that writeKind puts in the page, blocks/1.png and so
  // on. The first picture that cannot be written ends the run with exit code 1.
  for (int k = 1; k <= blockKindCount; ++k)
    if (!writePng(outDir + "/blocks/" + std::to_string(k) + ".png", pictureImage(k))) {
      std::fprintf(stderr, "mkblockpage: cannot write %s/blocks/\n", outDir.c_str());
      return 1;
    }
  return 0;
}
