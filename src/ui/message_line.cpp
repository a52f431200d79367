/*
 * Builds one-line texts from records of the message file for output without a screen. appendRecord
 * does the shared work: it fetches a record, converts it to UTF-8, trims it and joins it with one
 * blank. faultLine starts from messageLine and swaps in its own wording for some messages.
 */
#include "ui/message_line.h"
#include "platform/charset.h"
#include "ui/messages.h"

namespace {
std::string trimmed(const std::string& s) {
  // A text of blanks alone gives npos for both positions and must return before substr.
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

void appendRecord(std::string& text, int record) {
  // Blank records add nothing, so no double blanks arise between the joined parts.
  std::string line = trimmed(systemToUtf8(messageText(record)));
  if (!line.empty()) text += (text.empty() ? "" : " ") + line;
}

// The words of a run without a screen for the faults whose boxes speak of the screen (the box,
// a blinking block, the menu's settings).
struct PlainFaultText {
  int message;
  const char* text;
};
constexpr const char* unconnectedText =
    "An input of a block is not connected. Connect the input with a line, or delete the block, "
    "and run again.";
const PlainFaultText plainFaultTexts[] = {
    {17, unconnectedText},
    {18, unconnectedText},
    {19, "A closed loop has no block whose output comes from its states (an integrator or a "
         "lag), so it cannot be computed; the block named is in the loop or after it."},
    {23, "The result file ZENK.TMP could not be created in the temporary folder (TMPDIR): no run."},
    {24, "The integration step has become too small: the run stops. Raise the tolerance, or "
         "choose a method with a fixed step (3 or 4)."},
    {26, "The output of a block exceeds 1E20: the run stops. Check its parameters, the step, "
         "and the loops of the diagram."},
};
}  // namespace

std::string messageLine(int message) {
  // Numbers up to 40 name a box, higher ones a single record: message 5 joins records 291 and 292,
  // while message 57 reads record 57.
  bool box = message <= 40;
  int first = box ? messageBoxFirstRecord(message) : message;
  int lines = box ? messageBoxLineCount(message) : 1;
  if (!isOpen(messages.messageFile) || lines == 0) return "message " + std::to_string(message);
  std::string text;
  for (int k = 0; k < lines; ++k) appendRecord(text, first + k);
  return text;
}

std::string faultLine(int message, int block) {
  std::string text = messageLine(message);
  for (const PlainFaultText& t : plainFaultTexts)
    if (t.message == message) text = t.text;
  if (block > 0) text += " (block " + std::to_string(block) + ")";
  return text;
}

std::string recordsLine(const int* lines, int count) {
  std::string text;
  // Record numbers start at 1; fetching 0 would put a "no such record" text into the line.
  for (int k = 0; k < count; ++k)
    if (lines[k] != 0) appendRecord(text, lines[k]);
  return text;
}

std::string saveFailureLine(const std::string& name, const std::string& why) {
  std::string text;
  appendRecord(text, 57);
  // Trimming removes blanks at the end of the record, so the name follows its last character
  // directly.
  return text + name + "\": " + why;
}
