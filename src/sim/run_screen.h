// What a run shows on the screen: the offer of the result file when the results do not fit in
// memory (text screen), and the time box at the end of a run.
#pragma once
#include <cstdint>
#include "ui/short_text.h"

// Asks whether the results may go to ZENK.TMP and prepares it; false when refused or when the
// file cannot be created ("Disk ERROR", message 23). A batch run takes the file unasked.
bool offerResultFile();
// The time box's text: its label and the run time as hh:mm:ss.cc (negative counts as 0).
ShortText runTimeText(int32_t hundredths);
// The time box with the run time, the status line cleared, the completion signal when the
// run ended by itself; waits for a key (left for the menu) and restores the screen.
void showRunTime(int32_t hundredths);
