// Messages and alerts: records of the message file by number, the message boxes, the sounds
// and the sound switch.
#pragma once
#include <cstdint>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "platform/files.h"
#include "ui/short_text.h"

using MessageNumber = int;
// Made by the data tool from where each record is shown: the records the program fetches are
// 1..messageWidthCount, and record n's text fits where it is shown with messageWidths[n]
// characters (0: a record shown nowhere).
extern const int messageWidthCount;
extern const uint8_t messageWidths[];

struct MessagesState {
  DosFile messageFile;      // zenk.hlp, records of 79 bytes, kept open
  uint8_t soundOn = 1;      // 0 silences every sound
  std::vector<int> alerts;  // every alert so far, for the state dump
};
extern MessagesState messages;

// Record n as stored, or "ZENK.HLP[n] - no such record." past the end.
ShortText messageText(MessageNumber n);
// Record n, converted to the display code when screenText.displayCodeFlag is 1.
ShortText screenMessageText(MessageNumber n);
// screenMessageText(n), then n + 1.
ShortText nextMessageText(MessageNumber& n);
// n = 0 a short beep, n > 0 the numbered message box, n < 0 the falling signal.
void alert(int n);
void messageBox(int n);
// The text of message box n: its first record and line count (0 lines: title and prompt only).
int messageBoxFirstRecord(int n);
int messageBoxLineCount(int n);
void shortBeep();
void warble();
// Shows n in the bottom-right corner of the graphics screen until a key is pressed.
void showNumberAndWait(int n);
void resetMessages();
// The state dump's part: `alerts`, every alert so far.
void writeMessagesState(nlohmann::json& state);
