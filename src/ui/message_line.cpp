#include "ui/message_line.h"
#include "platform/charset.h"
#include "ui/messages.h"

namespace {
std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

void appendRecord(std::string& text, int record) {
  std::string line = trimmed(systemToUtf8(messageText(record)));
  if (!line.empty()) text += (text.empty() ? "" : " ") + line;
}
}  // namespace

std::string messageLine(int message) {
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
  if (block > 0) text += " (block " + std::to_string(block) + ")";
  return text;
}

std::string recordsLine(const int* lines, int count) {
  std::string text;
  for (int k = 0; k < count; ++k)
    if (lines[k] != 0) appendRecord(text, lines[k]);
  return text;
}
