// The five data files, each read and checked whole when the program starts: sizes, counts,
// offsets and every index that a later drawing or dialog uses. A file that is missing or
// damaged ends the start, naming the file and what is wrong.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The exit code of a start that fails: a data file that cannot be loaded, or no graphics mode.
constexpr int startFailureExit = 4;

// What is wrong with the bytes of each file; "" when they are sound. (The block library's own
// check is blockLibraryFault, model/block_library.h.)
std::string glyphFontFault(const uint8_t* bytes, size_t size);     // 3.fnt
std::string messageFileFault(const uint8_t* bytes, size_t size);   // zenk.hlp
std::string pictureFileFault(const uint8_t* bytes, size_t size);   // zenk.pic

// Reads the data file `name` (litt.chr, 3.fnt, zenk.hlp or zenk.pic) of the data folder into
// `bytes` and checks it: "" when it is sound, else what is wrong. A FIFO or a device is
// refused unread, and a file larger than any sound one is damage without being read.
std::string dataFileFault(const char* name, std::vector<uint8_t>& bytes);

// Reads zenk.pic at `path`, checks it and loads its pictures; false with `fault` saying what is
// wrong when it is missing or damaged.
bool loadPictureFile(const std::string& path, std::string& fault);

// The files of a batch run, the message file and the block library, checked as at the start:
// "" when they are sound, else the line for stderr that names the file and what is wrong.
std::string batchDataFault();

// Loads the stroked font, the glyph font, the message file, the block library and the
// pictures, in that order; a missing or damaged file ends the program with the start failure
// code.
void loadDataFiles();
