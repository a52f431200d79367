/*
 * Keeps the latest fault before testing for batch mode, so it is recorded whether or not anything
 * is drawn.
 */
#include "sim_faults.h"
#include "editor/diagram_view.h"
#include "ui/keys.h"
#include "ui/messages.h"

SimReporting simReporting;

void reportSimFault(int message, int block, bool readKey) {
  simReporting.last = SimFault{message, block};
  if (simReporting.batch) return;
  alert(message);
  if (block <= 0) return;
  showBlock(block, 2);
  if (readKey) readCommandKey();
}
