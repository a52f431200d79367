// Block and cursor pictures: parsing, the strip and file checks, and the zenk.pic layout.
#include "pictures.h"
#include <algorithm>


// Turns text pictures into the bytes of the picture file. parsePictures fills the slots of a
// PictureSet and can be called for several sources with the same set; checkPictures has to pass
// before makePictureFile, which relies on its limits. Both take their sizes from pictureImage, so
// the total that is checked is the total that is written. The offsets in this table are zero or
// negative, and negating them gives the hot spot's pixel inside the picture.
const int cursorPictureHotSpot[5][2] = {{-4, -2}, {-3, -3}, {0, -3}, {-3, 0}, {-3, -3}};

namespace {

bool isRow(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c != '.' && c != '#') return false;
  return true;
}

std::string pictureName(bool cursor, int n) {
  return (cursor ? "cursor " : "kind ") + std::to_string(n);
}

std::string pictureError(const Picture& p, const std::string& what) {
  return sourceError(p.path, p.line, what);
}

// Walks the row with `x` as the left column of the next picture; a 0 entry ends a short row. A
// picture 20 wide at column 3 ends at column 22 and the next starts at 3 + 19 + 2 = 24, which
// leaves one blank column between them.
bool checkChooserRow(const PictureSet& set, int row, std::string& error) {
  int x = kStripFirstColumn;
  for (int i = 0; i < chooserRowMax && chooserRows[row][i] != 0; ++i) {
    const Picture& p = set.blocks[chooserRows[row][i] - 1];
    int lastColumn = x + p.width - 1;
    if (lastColumn > kStripLastColumn)
      return fail(error, pictureError(p, "chooser row " + std::to_string(row + 1) +
                                             " ends at column " + std::to_string(lastColumn) +
                                             ", beyond the strip's inside (" +
                                             std::to_string(kStripLastColumn) + ")"));
    x += (p.width - 1) + 2;
  }
  return true;
}

// Low byte first: 300 is stored as 44, 1.
void putWord(std::vector<unsigned char>& out, size_t at, int value) {
  out[at] = static_cast<unsigned char>(value & 0xFF);
  out[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

}  // namespace

// Two words, width - 1 and height - 1, come before the rows, and each row is padded to whole bytes
// with the leftmost pixel in the top bit. A 10 x 3 picture takes 2 bytes a row and 4 + 6 = 10 in
// all; its pixel x = 9 is bit 0x40 of the row's second byte. Width and height must already match
// `rows`.
std::vector<unsigned char> pictureImage(const Picture& p) {
  int rowBytes = (p.width + 7) / 8;
  std::vector<unsigned char> image(4 + static_cast<size_t>(rowBytes) * p.height, 0);
  putWord(image, 0, p.width - 1);
  putWord(image, 2, p.height - 1);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.rows[y][x] == '#')
        image[4 + static_cast<size_t>(y) * rowBytes + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
  return image;
}

bool parsePictures(const SourceFile& source, PictureSet& set, std::string& error) {
  Picture* current = nullptr;
  for (size_t i = 0; i < source.lines.size(); ++i) {
    const std::string& raw = source.lines[i];
    int line = static_cast<int>(i) + 1;
    auto at = [&](const std::string& what) { return sourceError(source.path, line, what); };
    // Tested on the raw line before comments are stripped, since a row may begin with '#' and
    // stripComment would empty it.
    if (current && isRow(raw)) {
      if (!current->rows.empty() && raw.size() != current->rows[0].size())
        return fail(error, at("a picture row of " + std::to_string(raw.size()) +
                              " pixels; the first row has " +
                              std::to_string(current->rows[0].size())));
      current->rows.push_back(raw);
      continue;
    }
    std::string text = stripComment(raw);
    if (text.empty()) {
      // A line with only a comment ends the picture just as a blank one does.
      current = nullptr;
      continue;
    }
    std::vector<std::string> words = splitWords(text);
    int n = 0;
    bool cursor = words[0] == "cursor";
    if ((words[0] != "kind" && !cursor) || words.size() < 2 || !parseWholeNumber(words[1], n))
      return fail(error, at("expected a picture header \"kind N\" or \"cursor N\", or a row of "
                            "'.' and '#'"));
    if (cursor ? (n < 0 || n > 4) : !isBlockKind(n))
      return fail(error, at(cursor ? "cursor shapes are 0 ... 4" : "block kinds are 1 ... 52"));
    Picture& p = cursor ? set.cursors[n] : set.blocks[n - 1];
    // Header lines count from 1, so 0 marks a free slot; this also finds duplicates between two
    // sources parsed into the same set.
    if (p.line != 0)
      return fail(error, at("duplicate picture " + pictureName(cursor, n) + " (first at " +
                            p.path + ":" + std::to_string(p.line) + ")"));
    p.path = source.path;
    p.line = line;
    current = &p;
  }
  // Sizes are derived from the rows once the whole source is read; slots still without a picture
  // get 0 x 0.
  for (Picture& p : set.blocks) {
    p.height = static_cast<int>(p.rows.size());
    p.width = p.rows.empty() ? 0 : static_cast<int>(p.rows[0].size());
  }
  for (Picture& p : set.cursors) {
    p.height = static_cast<int>(p.rows.size());
    p.width = p.rows.empty() ? 0 : static_cast<int>(p.rows[0].size());
  }
  return true;
}

bool checkPictures(const PictureSet& set, std::string& error) {
  size_t total = 0;
  for (int k = 1; k <= blockKindCount; ++k) {
    const Picture& p = set.blocks[k - 1];
    if (p.line == 0) return fail(error, "no picture for kind " + std::to_string(k));
    if (p.height == 0) return fail(error, pictureError(p, "the picture has no rows"));
    // Row 1 keeps a blank row above row 2, and row 2 stays inside the strip frame.
    int tallest = std::min(kStripRowPitch - 1, kStripInsideRows);
    if (p.height > tallest)
      return fail(error, pictureError(p, "the picture is " + std::to_string(p.height) +
                                             " rows high; the strip rows take " +
                                             std::to_string(tallest)));
    // The size pair keeps width - 1 in one byte, so 256, stored as 255, is the widest that fits.
    if (p.width > 256) return fail(error, pictureError(p, "the picture is wider than 256"));
    total += pictureImage(p).size();
  }
  // Has to follow the loop over the kinds, which makes sure that each picture the rows use exists
  // and has a size.
  for (int row = 0; row < chooserRowCount; ++row)
    if (!checkChooserRow(set, row, error)) return false;
  for (int s = 0; s < 5; ++s) {
    const Picture& p = set.cursors[s];
    if (p.line == 0) return fail(error, "no picture for cursor " + std::to_string(s));
    int hx = -cursorPictureHotSpot[s][0], hy = -cursorPictureHotSpot[s][1];
    if (p.width > 256) return fail(error, pictureError(p, "the picture is wider than 256"));
    // Shape 0 has its hot spot at (4, 2) and so needs at least 5 columns and 3 rows. A cursor
    // without rows has width 0 and fails here too.
    if (hx >= p.width || hy >= p.height)
      return fail(error, pictureError(p, "the hot spot (" + std::to_string(hx) + ", " +
                                             std::to_string(hy) + ") lies outside the picture"));
    total += pictureImage(p).size();
  }
  if (total > kPictureBytes)
    return fail(error, "the pictures take " + std::to_string(total) + " bytes; the file holds " +
                           std::to_string(kPictureBytes));
  return true;
}

// Images lie back to back from byte 0, the table of their lengths starts at 8448 and the size
// pairs at 8448 + 128 = 8576. Kind 3 has index 2, so its length is at 8452 and its pair at 8580.
// The unused bytes stay 0.
std::vector<unsigned char> makePictureFile(const PictureSet& set) {
  std::vector<unsigned char> file(kPictureFileSize, 0);
  size_t at = 0;
  int index = 0;
  auto add = [&](const Picture& p) {
    std::vector<unsigned char> image = pictureImage(p);
    std::copy(image.begin(), image.end(), file.begin() + static_cast<long>(at));
    at += image.size();
    if (index < 56)  // the length of the last cursor picture is never needed
      putWord(file, kPictureBytes + 2 * static_cast<size_t>(index), static_cast<int>(image.size()));
    // The size pair is the extent that hit tests use: the last column and row of the picture.
    file[kPictureBytes + 128 + 2 * static_cast<size_t>(index)] = static_cast<unsigned char>(p.width - 1);
    file[kPictureBytes + 129 + 2 * static_cast<size_t>(index)] = static_cast<unsigned char>(p.height - 1);
    ++index;
  };
  // The order fixes the indices: kinds 1 ... 52 take 0 ... 51 and cursors 0 ... 4 take 52 ... 56.
  for (const Picture& p : set.blocks) add(p);
  for (const Picture& p : set.cursors) add(p);
  return file;
}
