/*
 * Runs the results menu and the choice of table columns, then shows the table on the screen or the
 * printer. resultsMenu sets tables.tableMode and calls chooseColumns, which fills tables.columns
 * with block numbers picked on the diagram and calls showTable. showTable hands the list to
 * viewTable or printResultTable, empties it and sets simMenu.leaveMenu, which makes resultsMenu
 * end. Cancelling the choice with ESC leaves that flag as it was, so the menu opens again. The
 * menu's background and the strip of the bar above it are saved as two images, and closeMenu deals
 * with both.
 */
#include "sim/results_menu.h"
#include <algorithm>
#include <string>
#include "editor/block_picker.h"
#include "editor/diagram_view.h"
#include "model/diagram.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "sim/run_charts.h"
#include "engine/results.h"
#include "sim/settings.h"
#include "sim/simulation_menu_state.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

TablesState tables;

namespace {
constexpr int menuX = 400, menuY = 5;
constexpr int menuRecord = 987, menuLines = 7, menuChoices = 4;  // its lines in the message file
constexpr int printerFaultBox = 13;  // the printer could not be written
constexpr char doubleLine = static_cast<char>(205);

// column is set, counted from 1, only when the block is found; otherwise the caller's value stays.
bool listed(int block, int& column) {
  for (int j = 0; j < tables.columnCount; ++j)
    if (tables.columns[j] == block) return column = j + 1, true;
  return false;
}

void tagColumn(int block, int column) { tagBlock(block, static_cast<char>('0' + column), ' '); }

void tagAllColumns() {
  for (int j = 0; j < tables.columnCount; ++j) tagColumn(tables.columns[j], j + 1);
}

// column counts from 1. Removing column 2 from 4, 7, 9 moves 9 to index 1 and leaves 4, 9.
void removeColumn(int column) {
  for (int j = column; j < tables.columnCount; ++j) tables.columns[j - 1] = tables.columns[j];
  --tables.columnCount;
}

void writeAt(int x, int y, const std::string& s) {
  gotoXY(x, y);
  writeText(s);
}

// Row 1: the heading of the columns, red on white.
void drawTableHeading() {
  textWindow(1, 1, 80, 25);
  setTextColors(red, white);
  writeAt(2, 1, std::string(78, ' '));
  writeAt(6, 1, "t");
  // Each value takes 13 characters of a row, a blank and the 12 of its field, so the numbers stand
  // 13 apart: 19, 32 and so on up to 71 for the fifth.
  for (int i = 1; i <= tables.columnCount; ++i) writeAt(13 * i + 6, 1, std::to_string(i));
  textFrame(1, 3, 80, 24, yellow, blue, true, 1);
}

// Rows s .. s + 19 and the key line under them.
void drawTablePage(int s) {
  int rows = results.pointCount;
  int last = s + tablePageRows - 1 < rows ? s + tablePageRows - 1 : rows;
  textWindow(2, 4, 79, 23);
  setTextColors(yellow, blue);
  clrScr();
  for (int r = s; r <= last; ++r) writeAt(1, r - s + 1, resultTableRow(r - 1, tables.columnCount, tables.columns));
  textWindow(1, 1, 80, 25);
  setTextColors(red, white);
  writeAt(16, 24, screenMessageText(160));
  // On the first page a double line replaces the upward keys, so that their place looks like the
  // frame's bottom edge. The downward keys go the same way once the last row is visible.
  if (s == 1) setTextColors(yellow, blue);
  writeAt(41, 24, s == 1 ? std::string(12, doubleLine) : " PgUp  Home ");
  setTextColors(last >= rows ? yellow : red, last >= rows ? blue : white);
  writeAt(60, 24, last >= rows ? std::string(11, doubleLine) : " PgDn  End ");
}

void viewTable() {
  drawTableHeading();
  int s = 1;
  while (s != 0) {
    drawTablePage(s);
    s = nextPageStart(s, results.pointCount, readCommandKey());
  }
}

// The menu's top edge lies in the menu bar (row 5): while it is open the bar's rows above it
// are hidden too, so that no caption shows cut in half.
struct BarAbove {
  void* image = nullptr;
  unsigned size = 0;
};
BarAbove barAbove;

void hideBarAbove() {
  size_t w = 0;  // the menu's width follows its longest line
  for (int r = menuRecord; r < menuRecord + menuLines; ++r) w = std::max(w, messageText(r).size());
  // A longest line of 20 characters gives 400 + 160 + 32 = 592 as the right edge.
  const int x2 = menuX + 8 * static_cast<int>(w) + 32;
  const unsigned size = imageSize(menuX, 0, x2, menuY - 1);
  if (size >= largestFreeBlock()) return;  // short of memory the bar stays as it is
  barAbove.size = size;
  barAbove.image = heapTake(size);
  getImage(menuX, 0, x2, menuY - 1, barAbove.image);
  clearArea(menuX, 0, x2, menuY - 1);
}

void closeMenu(void*& saved, unsigned size) {
  closeWindow(menuX, menuY, saved, size);
  closeWindow(menuX, 0, barAbove.image, barAbove.size);
}
}  // namespace

int nextPageStart(int s, int rows, int code) {
  // With 50 rows, PgDn goes from 1 to 21 to 41 and then stays there. End goes to 31, and PgUp from
  // there to 11 and then to 1, since a start below 1 is not allowed.
  switch (code) {
    case cmdHome: return 1;
    case cmdPgUp: return s - tablePageRows > 0 ? s - tablePageRows : 1;
    case cmdEnd: return rows - (tablePageRows - 1) > 0 ? rows - (tablePageRows - 1) : 1;
    case cmdPgDn:
    case cmdEnter: return s + tablePageRows <= rows ? s + tablePageRows : s;
    default: return 0;
  }
}

void showTable() {
  enterTextScreen();
  bool printed = true;
  if (tables.tableMode == tableOnPrinter) printed = printResultTable(tables.columnCount, tables.columns);
  else viewTable();
  leaveTextScreen();
  // The list has to last until the table has been shown or printed, so it is emptied only here.
  tables.columnCount = 0;
  redrawDiagram();
  toggleCursor();  // kept hidden while the results menu works
  simMenu.leaveMenu = true;
  // The fault box waits until the graphics screen and the diagram are back.
  if (!printed) alert(printerFaultBox);
}

void chooseColumns() {
  if (diagram.blockCount == 0 || !results.resultsExist) return;
  redrawDiagram();  // without the tags of earlier choices
  toggleCursor();
  tables.columnCount = 0;
  BlockPicker picker;
  picker.current = firstPickedBlock(simMenu.pickedBlock, false);
  // The picker's callbacks put the column numbers back after a scroll and when the cursor leaves a
  // chosen block.
  picker.scrolled = tagAllColumns;
  picker.leaving = [](int block) {
    int column = 0;
    if (listed(block, column)) tagColumn(block, column);
  };
  for (;;) {
    CommandCode k = pickBlock(picker);
    const int current = picker.current;
    simMenu.pickedBlock = static_cast<int16_t>(current);
    int column = 0;
    if (k == cmdIns) {
      // Ins on a listed block takes it out again. The later columns then move up by one, so the
      // diagram is redrawn and the tags are drawn with their new numbers.
      if (listed(current, column)) {
        removeColumn(column);
        redrawDiagram();
        toggleCursor();
        tagAllColumns();
      } else {
        tables.columns[tables.columnCount++] = static_cast<int16_t>(current);
        tagColumn(current, tables.columnCount);
        // The fifth column opens the table at once, and showTable empties the list, so the next
        // Ins cannot write past the array.
        if (tables.columnCount == maxTableColumns) showTable();
      }
      picker.current = wrapBlock(current, 1);
    } else if (k == cmdEnter) {
      // Enter without a chosen column shows the current block alone.
      if (tables.columnCount == 0) tables.columns[tables.columnCount++] = static_cast<int16_t>(current);
      showTable();
      return;
    } else if (k == cmdEsc) {
      tables.columnCount = 0;
      redrawDiagram();
      toggleCursor();
      return;
    }
  }
}

void resultsMenu() {
  invertCaption(7, true);
  toggleCursor();  // hidden while the menu and the choices draw over the diagram
  uint8_t opened = 1;
  void* saved = nullptr;
  unsigned savedSize = 0;
  for (;;) {
    if (opened) hideBarAbove();
    int16_t choice =
        menu(menuX, menuY, opened, saved, menuRecord, menuLines, menuChoices, tables.lastChoice, savedSize);
    if (choice == 1) {
      pointsWindow();
    } else if (choice == 2 || choice == 3) {
      tables.tableMode = choice == 2 ? tableOnScreen : tableOnPrinter;
      closeMenu(saved, savedSize);  // the choice redraws the diagram beneath the menu
      chooseColumns();
      if (simMenu.leaveMenu) break;
      // These choices only show an info box, after which the loop goes back to the menu.
      opened = 1;
    } else if (choice == 4 || choice == -4) {
      infoBox(0, 0, 1017, 6);
    } else if (choice == -2 || choice == -3) {
      infoBox(0, 0, 1006, 11);
    } else if (choice == -1) {
      infoBox(0, 0, 994, 12);
    } else {
      break;
    }
  }
  closeMenu(saved, savedSize);
  toggleCursor();
  invertCaption(7, false);
  // Cleared at the end, or the next use of the menu would close after its first table choice, even
  // one cancelled with ESC.
  simMenu.leaveMenu = false;
}

void resetTables() { tables = TablesState{}; }
