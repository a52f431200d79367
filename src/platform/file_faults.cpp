/*
 * Counts fallible steps after arming and fails the chosen one once, sparing later steps until
 * rearmed.
 */
#include "file_faults.h"
#include <cerrno>

FileFaults fileFaults;

void armFileFault(long n) { fileFaults = FileFaults{n, 0, false}; }

bool injectedFault() {
  if (fileFaults.failAt == 0 || fileFaults.hit) return false;
  if (++fileFaults.steps != fileFaults.failAt) return false;
  fileFaults.hit = true;
  errno = EIO;
  return true;
}
