// The picture file zenk.pic: 52 block pictures and 5 cursor pictures, made from the text
// pictures in data/pictures/ and checked against the file layout and the block strip.
#pragma once
#include <string>
#include <vector>
#include "model/kind_table.h"
#include "source_file.h"

struct Picture {
  int width = 0;   // pixels
  int height = 0;  // pixels
  std::vector<std::string> rows;  // '.' and '#'
  std::string path;
  int line = 0;  // source line of its header
};

struct PictureSet {
  Picture blocks[blockKindCount];  // kinds 1 ... 52
  Picture cursors[5];  // shapes 0 ... 4
};

// The block strip: the first picture of a row starts at column 3, each next one its size pair's
// width + 2 further; rows 1 and 2 have their tops at rows 153 and 176 and the frame's inside
// ends at column 638 and row 197.
constexpr int kStripFirstColumn = 3;
constexpr int kStripLastColumn = 638;
constexpr int kStripRowPitch = 23;
constexpr int kStripInsideRows = 22;  // rows 176 ... 197 below the top of row 2
// The hot spot of each cursor shape: the picture's top left is put at the cursor plus this.
extern const int cursorPictureHotSpot[5][2];
constexpr int kPictureBytes = 8448;
constexpr int kPictureFileSize = 8704;

// The bytes of a picture in the adapter's image format.
std::vector<unsigned char> pictureImage(const Picture& p);
// Adds the pictures of one source. Headers "kind N [label]" and "cursor N [label]", each followed
// by its rows, all of the same length; a blank line ends a picture.
bool parsePictures(const SourceFile& source, PictureSet& set, std::string& error);
// Every picture is there, the chooser rows fit the strip, the strip rows stay apart, the
// cursors hold their hot spots, and everything fits the file.
bool checkPictures(const PictureSet& set, std::string& error);
// zenk.pic.
std::vector<unsigned char> makePictureFile(const PictureSet& set);
