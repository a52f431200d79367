#include "help/help_browser.h"
#include <nlohmann/json.hpp>
#include <string>
#include "help/help_pages.h"
#include "help/help_text.h"
#include "platform/console.h"
#include "platform/state_dump.h"
#include "ui/keys.h"
#include "ui/popups.h"

HelpState help;

namespace {
bool registered = false;

// The page of each topic of the main menu, topic (gridColumn - 1) * 4 + gridRow.
const HelpPage topicPages[12] = {HelpPage::A,  HelpPage::B, HelpPage::C, HelpPage::D,
                                 HelpPage::A1, HelpPage::E, HelpPage::E, HelpPage::F,
                                 HelpPage::G,  HelpPage::M, HelpPage::C2, HelpPage::H};
constexpr int gridColumns = 3, gridRows = 4;

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The record of a grid line: 0 the column's heading, 1..4 its topics.
MessageNumber gridRecord(int column, int row) { return 180 + 5 * (column - 1) + row; }

// The left edge of the selection box around a column of topics.
int boxLeft(int column) { return 23 * (column - 1) + 7; }

// The three frames, the title line and the two lines of the bottom box.
void drawHelpScreen() {
  textFrame(1, 1, 80, 24, yellow, blue, true, 0);
  textFrame(1, 1, 80, 3, yellow, blue, true, 2);
  textFrame(1, 21, 80, 24, yellow, blue, true, 1);
  setWindow(wholeScreen);
  titleColours();
  writeAt(2, 2, blanks(20));
  writeRecord(170);
  writeText(blanks(20));
  writeAt(2, 23, blanks(6));
  writeRecord(196);
  writeText(blanks(8));
  writeAt(2, 22, blanks(9));
  writeRecord(195);
  writeText(blanks(10));
  bodyColours();
}

// The introduction, the key hints and the grid of topics.
void drawMainMenu() {
  textWindow(3, 4, 80, 23);
  bodyColours();
  gotoXY(1, 2);
  writeRecordLines(171, 177);
  writeRecord(178);
  hintColours();
  writeText(" Enter");
  lineBreak();
  titleColours();
  writeRecordAt(11, 11, 179);
  setTextColors(magenta, white);
  writeText(" ESC     ");
  for (int column = 1; column <= gridColumns; ++column)
    for (int row = 0; row <= gridRows; ++row) {
      setTextColors(row == 0 ? yellow : white, blue);
      writeRecordAt(6 + 23 * (column - 1), 12 + row, gridRecord(column, row));
    }
  setWindow(wholeScreen);
  help.helpExitFlag = 0;
}

// A single-line box around the column's topics; its heading stands on the top edge.
void drawSelectionBox(int column) {
  int x = boxLeft(column);
  setWindow(wholeScreen);
  hintColours();
  std::string across(21, '\xC4');
  writeAt(x, 15, "\xDA" + across + "\xBF");
  for (int row = 16; row <= 19; ++row) {
    writeAt(x, row, "\xB3");
    writeAt(x + 22, row, "\xB3");
  }
  writeAt(x, 20, "\xC0" + across + "\xD9");
  ShortText heading = screenMessageText(gridRecord(column, 0));
  size_t first = heading.find_first_not_of(' ');
  if (first == std::string::npos) return;
  textColor(yellow);
  writeAt(x + static_cast<int>(first) + 1, 15, heading.substr(first));
  hintColours();
}

void eraseSelectionBox(int column) {
  int x = boxLeft(column);
  setWindow(wholeScreen);
  hintColours();
  writeAt(x, 15, blanks(23));
  writeRecordAt(x + 1, 15, gridRecord(column, 0));
  for (int row = 16; row <= 19; ++row) {
    writeAt(x, row, " ");
    writeAt(x + 22, row, " ");
  }
  writeAt(x, 20, blanks(23));
}

// The topic in yellow on magenta when selected, else white on blue.
void markTopic(int column, int row, bool selected) {
  int x = boxLeft(column);
  setWindow(wholeScreen);
  if (selected) selectedColours();
  else hintColours();
  writeAt(x + 1, row + 15, blanks(21));
  writeRecordAt(x + 1, row + 15, gridRecord(column, row));
  hintColours();
}

int wrapped(int value, int count) {
  if (value > count) return 1;
  if (value < 1) return count;
  return value;
}

// The main menu until a topic is left with ESC or the browser is left; true: leave it.
bool runMainMenu() {
  help.page = "menu";
  help.gridColumn = wrapped(help.gridColumn, gridColumns);
  help.gridRow = wrapped(help.gridRow, gridRows);
  drawMainMenu();
  drawSelectionBox(help.gridColumn);
  markTopic(help.gridColumn, help.gridRow, true);
  for (;;) {
    int column = help.gridColumn, row = help.gridRow;
    CommandCode k = readCommandKey();
    if (k == cmdF1 || k == cmdF10 || k == cmdEsc) return true;
    if (k == cmdEnter) {
      runPage(topicPages[(column - 1) * gridRows + row - 1]);
      return help.helpExitFlag == 1;
    }
    if (k == cmdLeft) --help.gridColumn;
    else if (k == cmdRight) ++help.gridColumn;
    else if (k == cmdUp) --help.gridRow;
    else if (k == cmdDown) ++help.gridRow;
    else continue;
    markTopic(column, row, false);
    help.gridColumn = wrapped(help.gridColumn, gridColumns);
    help.gridRow = wrapped(help.gridRow, gridRows);
    if (help.gridColumn != column) {
      eraseSelectionBox(column);
      drawSelectionBox(help.gridColumn);
    }
    markTopic(help.gridColumn, help.gridRow, true);
  }
}

// Topics 2, 3 and 4 open pages B, C and D at once.
bool isDirectTopic(int topic) { return topic >= 2 && topic <= 4; }
}  // namespace

void openHelp() {
  enterTextScreen();
  help.helpExitFlag = 0;  // a flag left from an earlier visit must not end this one
  for (bool leave = false; !leave;) {
    drawHelpScreen();
    if (help.directTopic == 0) {
      leave = runMainMenu();
      continue;
    }
    int topic = help.directTopic;
    if (isDirectTopic(topic)) runPage(topicPages[topic - 1]);
    help.directTopic = 0;  // an unknown topic leaves at once, and only once
    leave = !isDirectTopic(topic) || help.helpExitFlag == 1;
  }
  help.page = "";
  leaveTextScreen();
}

void openHelpAt(int topic) {
  help.directTopic = topic;
  openHelp();
  help.helpExitFlag = 0;
}

void initHelp() {
  if (registered) return;
  registered = true;
  registerStatePart(writeHelpState);
}

void writeHelpState(nlohmann::json& state) {
  state["help"] = {{"page", help.page},
                   {"directTopic", help.directTopic},
                   {"gridColumn", help.gridColumn},
                   {"gridRow", help.gridRow}};
}

void resetHelp() { help = HelpState{}; }
