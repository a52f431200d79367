// Fault injection for tests of the file layer: the Nth step that can fail on a real disk (a
// write, a close, a sync, a link or a rename) fails as a full or failing disk would, so that a
// test can fail every step of a save in turn.
#pragma once

struct FileFaults {
  long failAt = 0;  // the step that fails, counted from 1 after arming; 0: none fails
  long steps = 0;   // the steps counted since arming
  bool hit = false; // the armed step was reached and failed
};
extern FileFaults fileFaults;

// Arms the fault at step n (0 disarms) and restarts the count.
void armFileFault(long n);
// Counts one step; true (with errno EIO) when it is the one that fails.
bool injectedFault();
