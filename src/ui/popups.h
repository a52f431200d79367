// Pop-ups over the saved windows of ui/windows.h: the framed text screens, the menu with its
// highlight bar, information boxes, the one-line text field and the file-name prompt.
#pragma once
#include <cstddef>
#include <cstdint>
#include "ui/keys.h"
#include "ui/short_text.h"
#include "ui/windows.h"

// Text colours the system uses.
enum : int { black = 0, blue = 1, red = 4, magenta = 5, yellow = 14, white = 15 };

void setTextColors(int fg, int bg);
// A text-mode window over columns x1..x2 and rows y1..y2 (1-based), cleared, optionally with a
// double frame whose corners depend on joinStyle 0..3.
void textFrame(int x1, int y1, int x2, int y2, int fg, int bg, bool framed, int joinStyle);
// Saves the graphics screen and switches to a framed text screen; leaveTextScreen returns.
void enterTextScreen();
void leaveTextScreen();
// The heap bytes that enterTextScreen still has to take (0 once its image is held).
size_t textScreenHeapNeed();
// Takes enterTextScreen's image now, while it fits; false when it does not.
bool holdTextScreenImage();
// A menu of message records firstRecord.. (lineCount lines, the last choiceCount of them
// choices): 1..choiceCount for Enter, 0 for ESC, minus the choice for F1. The window stays
// open; call again with opened = 0 to redraw, close with closeWindow(x, y, saved, savedSize).
int16_t menu(int x, int y, uint8_t& opened, void*& saved, int firstRecord, int lineCount,
             int choiceCount, int& lastChoice, unsigned& savedSize);
// Shows records firstRecord.. in a box with a blinking key prompt until a key is pressed; the
// key's character is left in keys.lastKeyChar.
void infoBox(int x, int y, int firstRecord, int lineCount);
// Edits a field of maxLen cells at (x, y); text starts empty; code is the CommandCode of the
// key that ended the input.
void lineInput(int x, int y, ShortText& text, CommandCode& code, int maxLen);
// The field cursor of lineInput at cell (p, y): two rows under the cell blinking until a key
// is waiting (the key is not read); hidden on return.
void showFieldCursor(int p, int y);
// The file-name window; the file's own name in capitals with .ZKM added when it has no point,
// the folders before it as typed. An `offered` name is shown in the field and Enter alone
// takes it unchanged. The caller closes the window with closeWindow(wx, wy, saved, savedSize)
// when name is not empty or saved is set.
void askFileName(ShortText& name, void*& saved, int& wx, int& wy, unsigned& savedSize,
                 const ShortText& offered = "");
void resetPopups();
