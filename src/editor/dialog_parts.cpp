/*
 * Runs the fields of the parameter dialog on the text screen and supplies its key reader, drawing
 * helpers and message boxes. runFieldScreen reads keys and passes arrows and confirmation to the
 * screen's own functions, while typed characters gather in one shared text that is emptied
 * whenever a field becomes current. Setting d.done ends the loop, whether by ESC, an accepted
 * confirmation or a refused placement.
 */
#include "editor/dialog_parts.h"
#include <cstring>
#include "editor/line_state.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "ui/messages.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

namespace {
constexpr size_t fieldWidth = 12;  // the characters a value field shows
constexpr int msgKeyPrompt = 21, msgSourceRefused = 15, msgVerticalRefused = 18;

struct DialogPartsState {
  ShortText typedNumber;  // the characters typed into the current field
};
DialogPartsState parts;

// The typed text in the current field's colours, the cursor right after it.
void showTyped(int x, int y) {
  // The whole field is blanked first, so after a Backspace from "123" to "12" no old 3 remains.
  setColours(yellow, black);
  writeAt(x, y, ShortText(fieldWidth, ' '));
  writeAt(x, y, parts.typedNumber);
  setColours(white, blue);
}
}  // namespace

DialogKey readDialogKey(char& ch) {
  const uint8_t c = readKey();
  ch = static_cast<char>(c);
  // An extended key arrives as 0 and then a scan code; the second byte must be read here or it
  // would pass for the next key.
  if (c == 0) {
    switch (readKey()) {
      case scanUp: return keyUp;
      case scanDown: return keyDown;
      case scanLeft: return keyLeft;
      case scanRight: return keyRight;
      case scanDel: return keyDel;
      case scanF1 + 9: return keyF10;
      default: return keyOther;
    }
  }
  if (c == 13) return keyEnter;
  if (c == 8 || c == 127) return keyBackspace;
  if (c == 27) return keyEsc;
  // c cannot be 0 here, which matters because strchr would also match the string's closing zero.
  if (std::strchr("+-.0123456789eE", c)) return keyNumber;
  return keyOther;
}

void writeAt(int x, int y, const ShortText& s) {
  gotoXY(x, y);
  writeText(s);
}

void setColours(int fg, int bg) {
  textColor(fg);
  textBackground(bg);
}

void clearArea(int x1, int y1, int x2, int y2, int bg) {
  textWindow(x1, y1, x2, y2);
  textBackground(bg);
  clrScr();
  // Coordinates count from the window's corner, so the full window must return before writeAt is
  // used again.
  textWindow(1, 1, 80, 25);
}

ShortText shownText(const ShortText& s) {
  return screenText.displayCodeFlag ? convertText(s) : s;
}

void writeDescription(const ParameterDialog& d) {
  setColours(white, blue);
  for (int i = 0; i < 12; ++i) writeAt(2, 2 + i, shownText(d.record.lines[i]));
}

void startField(ParameterDialog& d) {
  parts.typedNumber.clear();
  d.typing = false;
}

const ShortText& typedNumber() { return parts.typedNumber; }

bool typeCharacter(ParameterDialog& d, char ch, int x, int y) {
  shortBeep();
  // Comes before the placement and length checks, so even a character that is then refused marks
  // the results stale.
  markParametersChanged();  // the results no longer match the parameters
  if (!d.existing && !mayPlaceHere(d.kind)) {
    d.refused = d.done = true;
    return false;
  }
  if (parts.typedNumber.size() >= fieldWidth) {
    warble();
    return true;
  }
  d.typing = true;
  parts.typedNumber += ch;
  showTyped(x, y);
  return true;
}

void eraseTyped(int x, int y) {
  // Leaves d.typing alone: a Backspace before any typing blanks the field only on the screen, and
  // the stored value is kept.
  if (!parts.typedNumber.empty()) parts.typedNumber.pop_back();
  showTyped(x, y);
}

void errorBox(const int lines[3]) {
  textFrame(20, 5, 62, 10, white, red, true, 0);
  textWindow(1, 1, 80, 25);
  for (int k = 0; k < 3; ++k)
    if (lines[k] != 0) writeAt(21, 6 + k, screenMessageText(lines[k]));
  writeAt(26, 9, screenMessageText(msgKeyPrompt));
  warble();
  char ch;
  readDialogKey(ch);
}

void clearErrorBoxes(const ParameterDialog& d) {
  // The box covers rows 5 to 10, which cut into description rows 2 to 13, hence the rewrite.
  clearArea(20, 5, 62, 10, blue);
  writeDescription(d);
}

void runFieldScreen(ParameterDialog& d, const FieldScreen& screen, Single*& params,
                    int16_t& paramCount) {
  char ch;
  while (!d.done) {
    screen.drawCurrent(d);
    startField(d);
    gotoXY(screen.valueX(d), screen.valueY(d));  // typing starts at the value's first cell
    // Stays on one field until next is set; an arrow function that returns false therefore keeps
    // the typed text.
    for (bool next = false; !next && !d.done;) {
      showTextCursor(true);
      const DialogKey k = readDialogKey(ch);
      showTextCursor(false);
      // Taken before the key is handled, as an arrow or a failed confirmation may change the
      // current field.
      const int x = screen.valueX(d), y = screen.valueY(d);
      switch (k) {
        case keyUp:
        case keyDown:
        case keyLeft:
        case keyRight: next = screen.arrow(d, k); break;
        case keyEnter:
        case keyF10:
          screen.confirm(d, params, paramCount);
          next = true;
          break;
        case keyBackspace:
        case keyDel: eraseTyped(x, y); break;
        case keyEsc: d.done = true; break;  // not accepted: the block keeps its parameters
        case keyNumber: typeCharacter(d, ch, x, y); break;
        default: break;
      }
    }
  }
}

bool mayPlaceHere(BlockType kind) {
  int first = 0;
  // Turning the line right also makes the vertical test below pass, so a block without a line
  // source is never refused.
  if (lines.lineSource == 0) lines.lineDirection = dirRight;
  else if (inputCount(kind) == 0) first = msgSourceRefused;
  if (first == 0 && (lines.lineDirection == dirUp || lines.lineDirection == dirDown))
    first = msgVerticalRefused;
  if (first == 0) return true;
  textFrame(10, 16, 71, 20, white, red, true, 0);
  textWindow(1, 1, 80, 25);
  // Each refusal is three consecutive messages: 15 to 17 for a source, 18 to 20 for a vertical
  // line.
  for (int k = 0; k < 3; ++k) writeAt(11, 17 + k, screenMessageText(first + k));
  setColours(yellow, blue);
  writeAt(28, 20, screenMessageText(msgKeyPrompt));
  setColours(white, blue);
  warble();
  char ch;
  readDialogKey(ch);
  return false;
}
