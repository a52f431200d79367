// The results menu (F7 of the simulation menu): the points window and the result tables on the
// screen and on the printer.
#pragma once
#include <cstdint>
#include "sim/result_table.h"

constexpr int tableOnScreen = 5, tableOnPrinter = 7;
constexpr int tablePageRows = 20;

struct TablesState {
  int tableMode = tableOnScreen;            // 5 the screen, 7 the printer (2, 3 the charts' choice)
  int16_t columns[maxTableColumns] = {};    // the column list, in the order chosen
  int columnCount = 0;
  int lastChoice = 1;                       // the menu's bar starts on its first choice
};
extern TablesState tables;

// F7 of the simulation menu: the menu of the number of points and the two tables, until ESC
// or until a table has been shown; simMenu.leaveMenu is clear when it returns.
void resultsMenu();
// Picks the blocks of the table on the diagram (Left/Right, Ins, Enter, ESC) and opens the
// table; nothing without blocks or results.
void chooseColumns();
// The table of the column list on the text screen (tableMode 5) or on the printer (7); then
// the graphics screen is back, the list empty and simMenu.leaveMenu set.
void showTable();
// The first row of the table viewer after key `code` on the page starting at row s of `rows`;
// 0 when the key ends the viewer.
int nextPageStart(int s, int rows, int code);
void resetTables();
