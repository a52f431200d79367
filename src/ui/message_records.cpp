// The records of the message file: a message by its number and the runs of records that the
// message boxes show. Apart from the boxes themselves (messages.cpp), so that a program without
// screens can read them.
#include "ui/messages.h"

MessagesState messages;

namespace {
constexpr size_t recordSize = 79;

// The message boxes' first text record and line count, for messages 1..40.
const int16_t boxFirstRecord[41] = {
    0,   286, 288, 0,   0,   291, 0,   0,   0,   0,   293, 296, 298, 157, 301, 304, 0,
    305, 305, 308, 311, 314, 317, 318, 320, 323, 326, 329, 332, 383, 384, 385, 386, 387,
    388, 391, 393, 395, 946, 949, 950};
const int16_t boxLineCount[41] = {0, 2, 3, 0, 0, 2, 0, 0, 0, 0, 3, 2, 3, 3, 3, 1, 0, 3, 3, 3, 3,
                                  3, 1, 2, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 3, 2, 2, 1, 3, 1, 1};
}  // namespace

ShortText messageText(MessageNumber n) {
  DosFile& f = messages.messageFile;
  if (n >= 1 && filePos(f) != n - 1) seekFile(f, n - 1);  // a seek before record 1 would fail
  if (n < 1 || filePos(f) >= fileSize(f))
    return shortText("ZENK.HLP[" + std::to_string(n) + "] - no such record.").substr(0, 78);
  uint8_t record[recordSize];
  if (!readRecords(f, record, 1)) checkIo();
  size_t length = record[0] <= 78 ? record[0] : 78;
  return ShortText(reinterpret_cast<const char*>(record + 1), length);
}

int messageBoxFirstRecord(int n) { return n >= 1 && n <= 40 ? boxFirstRecord[n] : 0; }
int messageBoxLineCount(int n) { return n >= 1 && n <= 40 ? boxLineCount[n] : 0; }
