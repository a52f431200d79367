// The recorded results of a run: one column of outputPoints + 1 singles per recorded block, row
// r at t0 + (r - 1) * outputInterval. They live in the ResultBuffer, or, when the user chose
// the disk because the buffer did not fit, in ZENK.TMP of the program's temporary folder (rows
// of recordedCount singles one after the other). Every reader goes through resultColumn or resultValue, which read either.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/files.h"
#include "platform/reals.h"

constexpr const char* resultFileName = "ZENK.TMP";
constexpr const char* resultBackupName = "ZENKTMP.BAK";

struct ResultState {
  bool resultsExist = false;
  int16_t pointCount = 0;     // rows filled
  int16_t recordedCount = 0;  // recorded blocks: 0 before a recorded run, then N
  uint8_t* recordFlags = nullptr;
  size_t recordFlagsSize = 0;
  Single* resultBuffer = nullptr;
  size_t resultBufferSize = 0;
  int16_t recordPoints = 0;  // the outputPoints the rows were laid out for
  bool onDisk = false;       // the rows are in ZENK.TMP
  DosFile resultFile;        // open only while a run writes it
  Single* columnCache = nullptr;  // one column read back from the disk
  size_t columnCacheSize = 0;
  bool plotRedraw = false;  // the rows moved since the last one was reported (drawn anew)
};
extern ResultState results;

// The first single of a block's column and, in rowCount, pointCount. On the disk the column
// is read into one cache: the pointer stays valid until the next resultColumn call. nullptr
// when the block is not recorded.
const Single* resultColumn(int blockNumber, int16_t& rowCount);
// The value of row r (1..pointCount) of a block; 0 when it is not recorded.
Single resultValue(int blockNumber, int row);
// Output time k of the grid: t0 + k * outputInterval formed in extended and rounded once to a
// single; exactly tK from the first k that reaches tK (within the rounding of the interval).
Single outputTime(int32_t k);
// The time of row r (1-based): output time r - 1 of the grid (outputTime), which is exactly tK
// for the last one; the last row of a finished run lies at tK.
Single resultRowTime(int row);
// Reads row r of every recorded block (recordedCount singles, in block order).
void readResultRow(int row, Single* values);

// Lays the rows out for outputPoints: the buffer in memory when it fits. recordFlags are
// allocated and set on the way.
void allocateResultBuffer();
// The bytes that the buffer for outputPoints and N recorded blocks needs.
size_t resultBufferBytes(int outputPoints, int n);
// A new empty ZENK.TMP, open, the old one becoming ZENKTMP.BAK; false with the I/O code in
// `error`, the old files as they were.
bool rotateResultFile(int& error);
// Rotates ZENK.TMP and lays the rows out in it; false with the I/O code in `error`.
bool prepareResultFile(int& error);
// Stores the OutputTable as row r of every recorded column.
void storeResultRow(int row);
// Halves the resolution: row r = old row 2r - 1 for the (points + 1) div 2 rows that lie at
// even multiples of the old interval (points div 2 for an even count), the interval doubles,
// plotRedraw is set.
void compressResults();
// Opens ZENK.TMP for a run that writes it, and closes it when the run ends.
void openResultFileForRun();
void closeResultFile();
// Gives back the buffer (or closes the file) and the cache; flags and counts stay.
void releaseResultBuffer();
// Gives back the buffer, the flags and the cache; the results no longer exist.
void releaseResults();
// The results no longer match the parameters: they are kept but no longer exist for a run to
// continue or for the screens to show.
void markResultsOutdated();
