/*
 * Keeps the rows of block outputs that a run records, reads them back by column, row or value, and
 * works out their times. In memory each column is contiguous, in the file each row is, and onDisk
 * in the shared ResultState selects between the two. allocateResultBuffer or prepareResultFile
 * must fix the layout and store row 1 before storeResultRow adds further rows. recordedCount has
 * to be set before either of them, and storeResultRow leaves advancing pointCount to its caller.
 */
#include "engine/results.h"
#include <algorithm>
#include "platform/heap.h"
#include "platform/user_folders.h"
#include "engine/equations.h"
#include "engine/run_state.h"
#include "engine/run_settings.h"
#include "platform/safe_save.h"

ResultState results;

namespace {
constexpr size_t realBytes = sizeof(Single);

int blockTotal() { return static_cast<int>(equations.outputTableSize / realBytes); }

// The column of a block (0-based among the recorded ones), -1 when it is not recorded.
int columnOf(int blockNumber) {
  if (!results.recordFlags || blockNumber < 1 ||
      static_cast<size_t>(blockNumber) > results.recordFlagsSize || !results.recordFlags[blockNumber - 1])
    return -1;
  // The column is the number of recorded blocks before this one: flags 1, 0, 1 put block 3 in
  // column 1.
  int k = 0;
  for (int b = 1; b < blockNumber; ++b) k += results.recordFlags[b - 1] != 0;
  return k;
}

// Taken from the stored layout, not from the current setting, so a changed outputPoints does not
// shift rows already stored. The extra row is the one at t0.
int rowStride() { return results.recordPoints + 1; }

// The file is opened for the time of one access when no run holds it open.
bool beginFileAccess() {
  // The false result tells endFileAccess to leave open a file that a run holds.
  if (isOpen(results.resultFile)) return false;
  resetFile(results.resultFile, tempPath(resultFileName), realBytes);
  checkIo();
  return true;
}

void endFileAccess(bool opened) {
  if (opened) closeFile(results.resultFile);
  checkIo();
}

// Reads `count` singles at position `at` (in singles) of ZENK.TMP.
void readFromFile(long at, Single* values, size_t count) {
  seekFile(results.resultFile, at);
  readRecords(results.resultFile, values, count);
  checkIo();
}

void writeToFile(long at, const Single* values, size_t count) {
  seekFile(results.resultFile, at);
  writeRecords(results.resultFile, values, count);
  checkIo();
}

// Counted in singles, with rows from 1 and columns from 0: with 5 recorded blocks, row 3 and
// column 2 give 2 * 5 + 2 = 12.
long filePlace(int row, int column) {
  return static_cast<long>(row - 1) * results.recordedCount + column;
}

void allocateFlags(int n) {
  // An existing array keeps its size and n is then ignored, so the code that uses the flags
  // compares block numbers with recordFlagsSize.
  if (!results.recordFlags) {
    results.recordFlagsSize = static_cast<size_t>(n);
    results.recordFlags = static_cast<uint8_t*>(heapTake(results.recordFlagsSize));
  }
  std::fill(results.recordFlags, results.recordFlags + results.recordFlagsSize, uint8_t{1});
}

void giveBack(void*& block, size_t& size) {
  if (block) heapGive(block, size);
  block = nullptr;
  size = 0;
}

// Moves the rows of ZENK.TMP down: row r = row 2r - 1, in pieces the size of the cache.
void compressFile(int newCount) {
  bool opened = beginFileAccess();
  size_t piece = results.columnCacheSize / realBytes;
  // Source row 2r - 1 lies beyond r from r = 2 on, so going upwards reads each row before it is
  // overwritten. The column cache serves as the buffer, which destroys a column that resultColumn
  // read earlier.
  for (int r = 2; r <= newCount; ++r) {
    for (size_t done = 0; done < static_cast<size_t>(results.recordedCount); done += piece) {
      size_t count = std::min(piece, static_cast<size_t>(results.recordedCount) - done);
      readFromFile(filePlace(2 * r - 1, 0) + static_cast<long>(done), results.columnCache, count);
      writeToFile(filePlace(r, 0) + static_cast<long>(done), results.columnCache, count);
    }
  }
  endFileAccess(opened);
}
}  // namespace

size_t resultBufferBytes(int outputPoints, int n) {
  return static_cast<size_t>(outputPoints + 1) * static_cast<size_t>(n) * realBytes;
}

void allocateResultBuffer() {
  int n = blockTotal();
  allocateFlags(n);
  results.recordPoints = simSettings.outputPoints;
  results.resultBufferSize = resultBufferBytes(results.recordPoints, results.recordedCount);
  results.resultBuffer = static_cast<Single*>(heapTake(results.resultBufferSize));
  // onDisk and recordPoints must be set before storeResultRow, which picks its branch and stride
  // by them. The OutputTable must already hold the outputs of the first row.
  results.onDisk = false;
  results.pointCount = 1;
  storeResultRow(1);
}

bool rotateResultFile(int& error) {
  // The earlier results become the backup only once the new, empty file stands.
  const std::string tmp = tempPath(resultFileName);
  std::string why;
  error = replaceFileSafely(tmp, tempPath(resultBackupName), realBytes, [](DosFile&) { return true; }, why);
  if (error == 0 && !resetFile(results.resultFile, tmp, realBytes)) error = ioResult();
  return error == 0;
}

bool prepareResultFile(int& error) {
  if (!rotateResultFile(error)) return false;
  allocateFlags(blockTotal());
  results.recordPoints = simSettings.outputPoints;
  results.columnCacheSize = static_cast<size_t>(rowStride()) * realBytes;
  results.columnCache = static_cast<Single*>(heapTake(results.columnCacheSize));
  results.onDisk = true;
  results.pointCount = 1;
  // rotateResultFile has left the file open, so this write does not close it.
  storeResultRow(1);
  return true;
}

void storeResultRow(int row) {
  const Single* out = equations.outputTable;
  int n = blockTotal();
  if (results.onDisk) {
    bool opened = beginFileAccess();
    // Writes the first recordedCount outputs without looking at the flags, which fits the layout
    // because allocateFlags sets every flag.
    writeToFile(filePlace(row, 0), out, static_cast<size_t>(results.recordedCount));
    endFileAccess(opened);
    return;
  }
  if (!results.resultBuffer) return;
  int k = 0;
  for (int b = 1; b <= n && static_cast<size_t>(b) <= results.recordFlagsSize; ++b) {
    if (!results.recordFlags[b - 1]) continue;
    results.resultBuffer[static_cast<size_t>(k) * rowStride() + (row - 1)] = out[b - 1];
    ++k;
  }
}

void compressResults() {
  // With 100 points, 50 rows remain, taken from old rows 1, 3 and so on to 99. The highest row
  // read does not exceed recordPoints.
  int newCount = (results.recordPoints + 1) / 2;
  if (results.onDisk) {
    compressFile(newCount);
  } else if (results.resultBuffer) {
    for (int k = 0; k < results.recordedCount; ++k) {
      Single* column = results.resultBuffer + static_cast<size_t>(k) * rowStride();
      for (int r = 2; r <= newCount; ++r) column[r - 1] = column[2 * r - 2];
    }
  }
  results.pointCount = static_cast<int16_t>(newCount);
  run.outputInterval = static_cast<Single>(2 * static_cast<Extended>(run.outputInterval));
  run.outputIndex /= 2;  // an even index: the rows kept lie on the doubled grid
  results.plotRedraw = true;
}

const Single* resultColumn(int blockNumber, int16_t& rowCount) {
  rowCount = results.pointCount;
  int k = columnOf(blockNumber);
  if (k < 0) return nullptr;
  if (!results.onDisk)
    return results.resultBuffer ? results.resultBuffer + static_cast<size_t>(k) * rowStride() : nullptr;
  bool opened = beginFileAccess();
  for (int r = 1; r <= results.pointCount; ++r) readFromFile(filePlace(r, k), results.columnCache + (r - 1), 1);
  endFileAccess(opened);
  return results.columnCache;
}

Single resultValue(int blockNumber, int row) {
  int k = columnOf(blockNumber);
  if (k < 0 || row < 1 || row > rowStride()) return 0;
  if (!results.onDisk)
    return results.resultBuffer ? results.resultBuffer[static_cast<size_t>(k) * rowStride() + (row - 1)] : 0;
  Single v = 0;
  bool opened = beginFileAccess();
  readFromFile(filePlace(row, k), &v, 1);
  endFileAccess(opened);
  return v;
}

Single outputTime(int32_t k) {
  Extended t0 = simSettings.t0, span = static_cast<Extended>(simSettings.tK) - t0;
  Extended interval = run.outputInterval;
  if (interval == 0) return simSettings.tK;
  // The intervals to tK; the single interval is off by at most 2^-24 of itself, so its count
  // may miss a whole number by that much times the count.
  Extended count = span / interval;
  // The margin of 2^-22 is four times that bound. For a count of 100.000006, k = 100 lies within
  // the margin of 2.4e-5 and gives tK.
  if (k >= count - 0x1p-22L * count) return simSettings.tK;
  return static_cast<Single>(t0 + k * interval);
}

Single resultRowTime(int row) {
  // run.t tells a finished run from one that stopped early, whose last row stays on the grid.
  bool lastOfFinishedRun = row == results.pointCount && run.t == simSettings.tK;
  return lastOfFinishedRun ? simSettings.tK : outputTime(row - 1);
}

void readResultRow(int row, Single* values) {
  if (results.onDisk) {
    bool opened = beginFileAccess();
    readFromFile(filePlace(row, 0), values, static_cast<size_t>(results.recordedCount));
    endFileAccess(opened);
    return;
  }
  for (int k = 0; k < results.recordedCount; ++k)
    values[k] = results.resultBuffer ? results.resultBuffer[static_cast<size_t>(k) * rowStride() + (row - 1)] : 0;
}

void openResultFileForRun() {
  if (results.onDisk && !isOpen(results.resultFile)) beginFileAccess();
}

void closeResultFile() {
  if (isOpen(results.resultFile)) closeFile(results.resultFile);
  checkIo();
}

void releaseResultBuffer() {
  // The flags and counts stay, so columnOf still finds columns; with no buffer and onDisk false,
  // resultColumn then gives nullptr and resultValue 0.
  closeResultFile();
  void* p = results.resultBuffer;
  giveBack(p, results.resultBufferSize);
  results.resultBuffer = nullptr;
  p = results.columnCache;
  giveBack(p, results.columnCacheSize);
  results.columnCache = nullptr;
  results.onDisk = false;
}

void releaseResults() {
  releaseResultBuffer();
  void* p = results.recordFlags;
  giveBack(p, results.recordFlagsSize);
  // The reset comes last: it drops the pointer to the flags and overwrites the DosFile, so the
  // flags must be given back and the file closed before it.
  results = ResultState{};
}

void markResultsOutdated() { results.resultsExist = false; }
