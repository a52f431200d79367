// The block library: the library file zenk-s.blc (one 1148-byte record a kind: parameter
// count, seven defaults, twelve description lines, seven parameter names), the chooser table
// of the block strip and the help table of the kinds.
#pragma once
#include <cstdint>
#include <string>
#include "model/diagram.h"
#include "platform/files.h"
#include "ui/screen_text.h"
#include "ui/short_text.h"

static_assert(blockPictureCount == blockKindCount, "one block picture a kind");

constexpr size_t libraryRecordSize = 1148;

struct LibraryRecord {
  uint8_t paramCount = 0;  // 0..7
  Single defaults[7] = {};
  ShortText lines[12];     // the description, capacity 80 each
  ShortText names[7];      // the parameter names, capacity 20 each
};

struct BlockLibraryState {
  DosFile libraryFile;      // zenk-s.blc, records of 1148 bytes, kept open
  int16_t paramCounts[blockKindCount + 1] = {};  // each record's count + 1 once read, 0 before
  std::string fault;        // why the last opening failed: the file and what is wrong with it
};
extern BlockLibraryState blockLibrary;

// Opens zenk-s.blc in the data directory and checks it whole; false, with blockLibrary.fault
// naming the file and what is wrong, when it is missing or damaged.
bool openBlockLibrary();
// What is wrong with the bytes of a block library ("" when they are sound): its size, each
// record's parameter count (the kind table's, for a kind of one screen), texts and defaults.
std::string blockLibraryFault(const uint8_t* bytes, size_t size);
// The record of `kind` (1..52). A file without that record is the run-time error report.
LibraryRecord readLibraryRecord(BlockType kind);
// The record's fields from its 1148 bytes.
LibraryRecord decodeLibraryRecord(const uint8_t* bytes);
// The parameter count of the kind's record (read once, then kept); -1 when the library is
// not open or has no such record.
int libraryParamCount(BlockType kind);

// Chooser row r (1..5): its count (0 above 5) and its kinds in order.
int chooserCount(int row);
BlockType chooserKind(int row, int position);  // position 1..chooserCount(row)

// The help run of a kind: its first message record and its number of lines.
int helpFirstRecord(BlockType kind);
int helpLineCount(BlockType kind);
void resetBlockLibrary();
