// Result table rows and their printing: one line of the table (the time and up to five block
// outputs, 12 characters each) and the printed table, page by page with a dated header.
#pragma once
#include <cstdint>
#include <string>
#include <nlohmann/json_fwd.hpp>
#include "ui/short_text.h"

constexpr int maxTableColumns = 5;
constexpr int printedPageRows = 60;  // rows of one printed page, also for the announced count

struct PrintingState {
  int pages = 0;         // pages printed so far in the program's run
  bool failed = false;   // the last printing stopped because the printer could not be written
};
extern PrintingState printing;

// Row `row` (from 0) of the table: the time t0 + row * outputInterval, then the recorded
// value of each of the first columnCount blocks, each 12 characters wide after one blank.
ShortText resultTableRow(int row, int columnCount, const int16_t blockNumbers[maxTableColumns]);
// The printing dialog on the text screen (the caller has switched to it): a key prints the
// next page, ESC stops. False when the printer could not be written (printing.failed); what
// was printed stays printed and nothing else changes.
bool printResultTable(int columnCount, const int16_t blockNumbers[maxTableColumns]);
// The page header line of page `page` for the date of the clock (before any conversion).
std::string pageHeader(int page);
// The number of printed pages of a table of `rows` rows.
int printedPageCount(int rows);
// The state dump's `printer` part: where printing goes and the pages printed.
void writePrinterState(nlohmann::json& state);
void resetPrinting();
