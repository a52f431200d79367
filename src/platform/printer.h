// The printer stream "lpt1": where ZENK_PRINTER says (a file path, or |command to pipe into a
// command such as lp), by default LPT1.TXT in the current folder, or in the state folder when
// the current one cannot be written. Its text is display code, written out as UTF-8.
#pragma once
#include <string>
#include <string_view>

// Where the stream goes: the setting ZENK_PRINTER, or LPT1.TXT (said on stderr when it is
// not in the current folder).
std::string printerTarget();
bool openPrinter();
// Writes text; false (I/O result 160) when the device fails.
bool printerWrite(std::string_view s);
void closePrinter();
