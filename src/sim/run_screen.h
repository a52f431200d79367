// What a run shows on the screen: its faults with the block blinking, the F1 and Esc keys
// during a run, the offer of the result file when the results do not fit in memory (text
// screen), the charts and the time values as rows come in, and the time box at the end.
#pragma once
#include <cstdint>
#include "engine/run_observer.h"
#include "ui/short_text.h"

// The watcher of the simulation menu's compiles and runs: all of the below.
extern const RunObserver simulationScreenWatcher;

// alert(message); when block > 0 the block blinks until a key is waiting, and with waitForKey
// that key is read.
void showRunFault(int message, int block, bool waitForKey);
// During a run: F1 shows the keys' info box, Esc (also after F1) stops; other keys are dropped.
bool escStopsRun();
// Asks whether the results may go to ZENK.TMP and prepares it; false when refused or when the
// file cannot be created ("Disk ERROR").
bool offerResultFile();
// The time box's text: its label and the run time as hh:mm:ss.cc (negative counts as 0).
ShortText runTimeText(int32_t hundredths);
// The time box with the run time, the status line cleared, the completion signal when the
// run ended by itself; waits for a key (left for the menu) and restores the screen.
void showRunTime(int32_t hundredths);
