// How compiling and running report a fault: on the screen a numbered message box with the
// offending block blinking; in a batch run the fault is kept for the caller to print.
#pragma once

struct SimFault {
  int message = 0;  // message number, 0 none
  int block = 0;    // the block concerned, 0 none
};

struct SimReporting {
  bool batch = false;  // no screen: faults are kept, nothing is drawn or waited for
  SimFault last;       // the last fault reported
};
extern SimReporting simReporting;

// alert(message); when block > 0 the block blinks until a key is waiting, and with readKey
// that key is read. In a batch run the fault is only kept.
void reportSimFault(int message, int block, bool readKey);
