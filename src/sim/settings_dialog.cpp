// The settings dialog on the text screen: method, step or tolerance, t0 and tK.
#include <string>
#include "platform/console.h"
#include "engine/results.h"
#include "sim/settings.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/number_format.h"
#include "ui/popups.h"

namespace {
// The field numbers double as screen positions: drawField adds 8 to get the row, and checkSettings
// sets them directly to send the user to the faulty value.
constexpr int firstField = 2, lastField = 4;  // 2 step or tolerance, 3 t0, 4 tK
constexpr size_t maxTyped = 20;

struct SettingsDialog {
  SimSettings kept;  // what Esc restores
  int field = firstField;
  bool typing = false;  // the first key typed into a field starts a new text
  std::string typed;
};

void writeAt(int x, int y, const ShortText& s) {
  gotoXY(x, y);
  writeText(s);
}

void bodyColours() {
  textColor(yellow);
  textBackground(blue);
}

// Returns a reference, so the same lookup serves for showing a value and for storing it. Field 2
// means fixedStep or tolerance depending on the current method, so a typed text has to be stored
// before the method changes.
Single& fieldValue(int field) {
  if (field == 3) return simSettings.t0;
  if (field == 4) return simSettings.tK;
  return usesFixedStep(simSettings.integrationMethod) ? simSettings.fixedStep : simSettings.tolerance;
}

// The field's text (the typed one while typing), highlighted while it is being edited.
void drawField(const SettingsDialog& d, int field, bool editing) {
  std::string text = editing && d.typing ? d.typed : formatReal(fieldValue(field));
  // Always exactly 20 characters, so that a shorter text wipes out what a longer one left behind.
  text.resize(maxTyped, ' ');
  if (editing) {
    textColor(yellow);
    textBackground(black);
  } else {
    textColor(white);
    textBackground(blue);
  }
  // Column 15 for method 1 up to column 60 for method 4, where the 20 characters end at column 79.
  writeAt(15 * simSettings.integrationMethod, 8 + field, text);  // rows 10, 11, 12
  bodyColours();
}

// The four names, white on blue; the values below them stand in the current method's column.
void drawMethodNames() {
  textColor(white);
  for (int m = 1; m <= 4; ++m) writeAt(15 * m, 9, screenMessageText(95 + m));
  bodyColours();
}

void drawLabelsAndValues(const SettingsDialog& d) {
  // The values move to another column with the method, so the whole rows are blanked first;
  // otherwise the previous method's values would stay on the screen.
  for (int row = 10; row <= 12; ++row) writeAt(3, row, std::string(76, ' '));
  writeAt(3, 10, screenMessageText(usesFixedStep(simSettings.integrationMethod) ? 101 : 100));
  writeAt(3, 11, "t0         = ");
  writeAt(3, 12, "tK         = ");
  for (int f = firstField; f <= lastField; ++f) drawField(d, f, false);
}

void drawDescription() {
  // Message numbers of the text lines, one row of the table per method. Unfilled entries are 0 and
  // end the text; a negative number prints its message and then message 90 on the same line, so
  // -89 gives 89 followed by 90.
  static const int lines[4][11] = {{73, 74, 75, 76, 77, 78, 79},
                                   {80, 81, 75, 76, 77, 82, 83},
                                   {84, 85, 86, 87, 88, -89},
                                   {91, 92, 87, 88, -102, 93, 94, 95}};
  textFrame(2, 14, 79, 22, yellow, blue, false, 0);
  const int* m = lines[simSettings.integrationMethod - 1];
  for (int row = 1; row <= 8 && m[row - 1] != 0; ++row) {
    gotoXY(1, row);
    int n = m[row - 1];
    writeText(screenMessageText(n < 0 ? -n : n));
    if (n < 0) writeText(screenMessageText(90));  // continued by record 90
  }
  // Back to the full screen, as writeAt elsewhere counts its positions from the screen's corner
  // and not from the frame's.
  textWindow(1, 1, 80, 25);
  bodyColours();
}

void drawKeyLine() {
  textFrame(1, 22, 80, 24, yellow, blue, true, 1);
  gotoXY(13, 1);
  textColor(white);
  writeText("ESC");
  textColor(yellow);
  writeText(screenMessageText(110));
  textColor(white);
  writeText("Enter");
  textColor(yellow);
  writeText(screenMessageText(111));
  textWindow(1, 1, 80, 25);
  bodyColours();
}

void drawDialog(const SettingsDialog& d) {
  textWindow(1, 1, 80, 25);
  bodyColours();
  writeAt(21, 3, screenMessageText(103));
  writeAt(21, 4, screenMessageText(104));
  writeAt(3, 6, screenMessageText(105));
  writeAt(3, 7, screenMessageText(106));
  writeAt(3, 9, screenMessageText(107));
  drawMethodNames();
  drawLabelsAndValues(d);
  drawKeyLine();
  drawDescription();
}

// Stores a typed text into the field's setting (a warble when it is no number).
void leaveField(SettingsDialog& d) {
  // An empty text counts as no change, and a text that does not parse leaves the old value too.
  // The field is then redrawn from the setting, so it shows what is really stored.
  if (d.typing && !d.typed.empty()) {
    Single value = 0;
    if (parseSettingText(d.typed.c_str(), value))
      fieldValue(d.field) = value;
    else
      warble();
  }
  d.typing = false;
  d.typed.clear();
  drawField(d, d.field, false);
}

void changeMethod(SettingsDialog& d, int step) {
  int m = simSettings.integrationMethod + step;
  // Wraps at both ends: from 4 a step right gives 5 and becomes 1, from 1 a step left gives 0 and
  // becomes 4.
  simSettings.integrationMethod = static_cast<uint8_t>(m < 1 ? 4 : m > 4 ? 1 : m);
  drawMethodNames();
  drawLabelsAndValues(d);
  drawDescription();
}

// The checks of Enter; false (the box shown, the field moved) when one fails.
bool checkSettings(SettingsDialog& d) {
  int fault = settingsFault(simSettings);
  if (fault == 0) return true;
  textFrame(15, 15, 64, 18, white, red, true, 0);
  writeAt(10, 1, screenMessageText(fault));
  writeAt(11, 2, screenMessageText(21));
  alert(1);
  readCommandKey();
  drawDescription();
  d.field = fault == 114 ? 3 : fault == 115 || fault == 116 ? 4 : 2;  // t0, tK, the step
  return false;
}

void typeCharacter(SettingsDialog& d) {
  if (!d.typing) {
    d.typing = true;
    d.typed.clear();
  }
  if (d.typed.size() < maxTyped) d.typed.push_back(static_cast<char>(keys.lastKeyChar));
}

// The editing loop; true when the settings were accepted.
bool editSettings(SettingsDialog& d) {
  for (;;) {
    drawField(d, d.field, true);
    CommandCode code = readCommandKey();
    switch (code) {
      case cmdUp:
        leaveField(d);
        d.field = d.field == firstField ? lastField : d.field - 1;
        break;
      case cmdDown:
        leaveField(d);
        d.field = d.field == lastField ? firstField : d.field + 1;
        break;
      case cmdLeft:
      case cmdRight:
        leaveField(d);
        changeMethod(d, code == cmdLeft ? -1 : 1);
        break;
      case cmdDel:
      case cmdBackspace:
        // Works only on a text being typed, not on the stored value. Erasing the last character
        // leaves the field blank, and leaving it then keeps the old value.
        if (d.typing && !d.typed.empty()) d.typed.pop_back();
        break;
      case cmdEsc:
        leaveField(d);
        simSettings = d.kept;
        return false;
      case cmdEnter:
        // The typed text is stored first, so that the checks see it.
        leaveField(d);
        if (checkSettings(d)) return true;
        break;
      case cmdDigit8: case cmdDigit2: case cmdDigit4: case cmdDigit6: case cmdOther:
        typeCharacter(d);
        break;
      default:
        break;
    }
  }
}
}  // namespace

bool settingsDialog() {
  SettingsDialog d;
  // Must be copied before the loop starts, because the fields and the method are edited directly
  // in simSettings.
  d.kept = simSettings;
  enterTextScreen();
  drawDialog(d);
  bool accepted = editSettings(d);
  if (accepted) results.resultsExist = false;
  leaveTextScreen();
  return accepted;
}
