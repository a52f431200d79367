// The keyboard: a queue of bytes as DOS delivers them. A plain key is its character, an extended
// key is 0 then its scan code (F1-F10 59-68, Shift 84-93, Ctrl 94-103, Alt 104-113, Home 71,
// Up 72, PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82, Del 83).
#pragma once
#include <cstdint>

// Scan codes of the extended keys.
constexpr uint8_t scanF1 = 59, scanShiftF1 = 84, scanCtrlF1 = 94, scanAltF1 = 104;
constexpr uint8_t scanHome = 71, scanUp = 72, scanPgUp = 73, scanLeft = 75, scanRight = 77;
constexpr uint8_t scanEnd = 79, scanDown = 80, scanPgDn = 81, scanIns = 82, scanDel = 83;

// Reads one byte, waiting for it (the backend supplies keys or ends the program).
uint8_t readKey();
// Whether a byte is waiting (lets the backend deliver input first).
bool keyPressed();
// Drops the keys already typed, without asking the backend for more (typeahead).
void flushKeyboard();

// For backends: queue a plain key, or an extended key (0 then scan).
void pushKey(uint8_t ch);
void pushExtendedKey(uint8_t scan);
bool keyQueueEmpty();
void resetKeyboard();
