// The pieces that the parameter dialog's screens share: its working record, its key reader,
// the typed number, and the description and boxes it writes on the text screen.
#pragma once
#include <cstdint>
#include "editor/parameter_columns.h"
#include "model/block_library.h"
#include "ui/short_text.h"

// The dialog's own key codes.
enum DialogKey : uint8_t {
  keyUp, keyDown, keyLeft, keyRight, keyEnter, keyBackspace, keyEsc, keyDel, keyF10,
  keyNumber,  // one of "+-.0123456789eE"
  keyOther
};

// The working state of one call of the dialog.
struct ParameterDialog {
  BlockType kind = 0;
  bool existing = false;
  LibraryRecord record;
  Single value[8] = {};      // the value places 1..7
  int count = 0;             // the parameters of the ordinary screen or the first screen
  bool wholeValues = false;  // the first screen of kinds 1 and 52 shows whole numbers
  bool done = false, refused = false, typing = false, accepted = false;
  int row = 1;                // the current row of the ordinary or first screen
  int column = 1, index = 1;  // the current field of the second screen (column 0: the gain)
  ParameterColumns columns;
};

// Reads one key (both bytes of an extended one); `ch` is its character.
DialogKey readDialogKey(char& ch);
// Writes at (x, y) of the whole text screen in the current colours.
void writeAt(int x, int y, const ShortText& s);
void setColours(int fg, int bg);
// Clears columns x1..x2 of rows y1..y2 to the background colour bg.
void clearArea(int x1, int y1, int x2, int y2, int bg);
// The twelve description lines, rows 2 to 13 from column 2, white on blue.
void writeDescription(const ParameterDialog& d);
// A library text as the text screen shows it (converted when the display code flag is set).
ShortText shownText(const ShortText& s);

// The typed number of the current field: emptied when a field becomes current.
void startField(ParameterDialog& d);
const ShortText& typedNumber();
// A number character typed into the value field at (x, y): the key click, the results
// declared stale, the placement check of a new block (false, dialog done, when it refuses),
// then the character shown. More characters than the field holds only warble.
bool typeCharacter(ParameterDialog& d, char ch, int x, int y);
// Backspace or Del: the last typed character goes.
void eraseTyped(int x, int y);

// The error box of a failed rule or coefficient check: three lines (message numbers, 0 an
// empty line) and the key prompt; warbles and waits for a key.
void errorBox(const int lines[3]);
// After the error boxes: their area cleared to blue and the description written again.
void clearErrorBoxes(const ParameterDialog& d);

// What a screen of fields does with its keys: the current field drawn and where its value
// stands, an arrow key (take the typed number, draw the field normally, move; false when the
// arrow means nothing there) and the confirmation (Enter or F10).
struct FieldScreen {
  void (*drawCurrent)(ParameterDialog& d);
  int (*valueX)(const ParameterDialog& d);
  int (*valueY)(const ParameterDialog& d);
  bool (*arrow)(ParameterDialog& d, DialogKey k);
  void (*confirm)(ParameterDialog& d, Single*& params, int16_t& paramCount);
};
// Until the dialog is done: the current field, then its keys; Backspace and Del take the last
// typed character back, ESC ends the dialog, a number character is typed, other keys mean
// nothing.
void runFieldScreen(ParameterDialog& d, const FieldScreen& screen, Single*& params,
                    int16_t& paramCount);

// The second screen of kinds 1 and 52, after the first one was accepted; on acceptance the
// new array replaces `params` and d.accepted is set.
void coefficientScreen(ParameterDialog& d, Single*& params, int16_t& paramCount);
// Whether a new block of `kind` may stand at the end of the line being drawn. Without a line
// source the line turns right: lineDirection becomes 1, and the caller shows that arrow once it
// is back on the graphics screen (the cursor shape is not touched on the text screen). A source
// kind at the end of a line that has a source, or any kind at the end of a vertical line, is
// refused with a box on the text screen that waits for a key.
bool mayPlaceHere(BlockType kind);
