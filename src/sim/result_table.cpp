/*
 * Formats recorded results as text rows and prints them in pages of at most 60 rows.
 * resultTableRow builds one row for both the printer and the screen viewer; printPage joins the
 * header, heading and rows into one string and writes it in a single call. printResultTable runs
 * the dialog: it announces a page, waits for a key, prints and asks for the next sheet until the
 * rows end, ESC is pressed or a write fails. The shared printing state keeps a running page total
 * and the outcome of the last printing.
 */
#include "sim/result_table.h"
#include <string>
#include <nlohmann/json.hpp>
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "engine/results.h"
#include "engine/run.h"
#include "sim/settings.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/number_format.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

PrintingState printing;

namespace {
const char* const monthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const dayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
constexpr const char* systemLabel = "ZENK - result table  ";  // 21 characters
constexpr const char* pageAbbreviation = ". pg.";             // 5 characters
constexpr char formFeed = 12;

// A formatted number filled with blanks to 12 characters.
std::string field(Single v) {
  // A longer number is not cut, so it would push the later columns to the right.
  std::string s = formatReal(v);
  if (s.size() < 12) s.append(12 - s.size(), ' ');
  return s;
}

// Pads on the left: 7 gets one blank before it, while 123 keeps its three digits.
std::string twoPlaces(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? std::string(2 - s.size(), ' ') + s : s;
}

std::string cut80(std::string s) {
  if (s.size() > 80) s.resize(80);
  return s;
}

// The column heading and the blank line under it.
std::string columnHeading(int columnCount) {
  std::string s = std::string(8, ' ') + "t";
  for (int j = 1; j <= columnCount; ++j) s += std::string(13, ' ') + std::to_string(j);
  return s + " \n \n";
}

// One page: the header, three blank lines, the heading, the rows and a form feed. False when
// the printer fails (the stream is then closed).
bool printPage(int page, int first, int last, int columnCount, const int16_t* blocks) {
  // The printer always gets display code, whatever the screen's conversion.
  std::string text = convertText(cut80(pageHeader(page))) + "\n";
  text += " \n \n \n" + columnHeading(columnCount);
  // Rows are counted from 1 here and from 0 in resultTableRow, hence i - 1.
  for (int i = first; i <= last; ++i) text.append("  ").append(resultTableRow(i - 1, columnCount, blocks)).append("\n");
  text += formFeed;
  return printerWrite(text);
}

void writeAt(int x, int y, int colour, const std::string& s) {
  gotoXY(x, y);
  textColor(colour);
  writeText(s);
}

void drawPrintingFrame() {
  textFrame(16, 6, 65, 10, white, blue, true, 0);
  writeAt(13, 1, yellow, screenMessageText(161));
  writeAt(5, 2, white, screenMessageText(162));
  writeAt(4, 3, white, screenMessageText(163));
  textColor(yellow);
  writeText("ESC");
  textColor(white);
  writeText(screenMessageText(164));
}

void announcePage(int pages, int page) {
  // The window and colours are set anew on each call, since the frames drawn between pages use
  // others.
  textWindow(17, 6, 80, 24);
  setTextColors(yellow, blue);
  gotoXY(7, 9);
  writeText(screenMessageText(165) + twoPlaces(pages) + screenMessageText(166) + twoPlaces(page) +
            screenMessageText(167));
}

// Only asks: the key is read in the next round of printResultTable, where ESC can still stop the
// printing.
void askForNextSheet() {
  warble();
  textFrame(10, 17, 70, 20, white, red, true, 0);
  writeAt(12, 1, white, screenMessageText(168));
  writeAt(19, 2, white, screenMessageText(169));
}
}  // namespace

ShortText resultTableRow(int row, int columnCount, const int16_t blockNumbers[maxTableColumns]) {
  std::string s = field(resultRowTime(row + 1));
  // The second test keeps the index inside the array even if columnCount is above 5.
  for (int j = 0; j < columnCount && j < maxTableColumns; ++j)
    s.append(1, ' ').append(field(resultValue(blockNumbers[j], row + 1)));
  return cut80(s);
}

std::string pageHeader(int page) {
  DateOfDay d = today();
  std::string year = std::to_string(d.year);
  if (year.size() < 2) year = std::string(2 - year.size(), '0') + year;
  // The remainders keep both indices inside the name tables: month 1 gives (1 + 11) % 12 = 0, Jan,
  // and month 12 gives 11, Dec; a dayOfWeek of 7 counts as 0, Sunday.
  return std::string(5, ' ') + twoPlaces(d.day) + "-" + monthNames[(d.month + 11) % 12] + "-" + year +
         ", " + dayNames[((d.dayOfWeek % 7) + 7) % 7] + std::string(14, ' ') + systemLabel +
         std::to_string(page) + pageAbbreviation;
}

// Rounds up: 60 rows give 119 / 60 = 1 page, 61 rows give 120 / 60 = 2, and 0 rows give 0.
int printedPageCount(int rows) { return (rows + printedPageRows - 1) / printedPageRows; }

bool printResultTable(int columnCount, const int16_t blockNumbers[maxTableColumns]) {
  printing.failed = false;
  drawPrintingFrame();
  int page = 1, first = 1, rows = results.pointCount;
  bool ok = true;
  for (;;) {
    announcePage(printedPageCount(rows), page);
    if (readCommandKey() == cmdEsc) break;
    textFrame(10, 17, 70, 22, yellow, blue, false, 0);
    // With 130 rows the pages hold rows 1..60, 61..120 and 121..130.
    int last = first + printedPageRows - 1 < rows ? first + printedPageRows - 1 : rows;
    if (!printPage(page, first, last, columnCount, blockNumbers)) {
      ok = false;
      break;
    }
    // Counted only after a successful write. ESC leaves the loop with ok still true, so stopping
    // early is no failure.
    ++printing.pages;
    first = last + 1;
    if (last >= rows) break;
    askForNextSheet();
    ++page;
  }
  closePrinter();
  if (ioResult() != 0) ok = false;  // a command that fails shows it when it is closed
  printing.failed = !ok;
  return ok;
}

void writePrinterState(nlohmann::json& state) {
  state["printer"] = {{"path", printerTarget()}, {"pages", printing.pages}};
}

void resetPrinting() { printing = PrintingState{}; }
