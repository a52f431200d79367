/*
 * Checks the model's outputs after an integration step and records in integration.errorBlock why a
 * run must stop: a positive number for a block with a non-finite or diverged output, -1 for Esc.
 * It also tells how many vectors of n states a method works in.
 */
#include "integration.h"
#include <cmath>
#include "platform/keyboard.h"
#include "sim/equations.h"
#include "ui/keys.h"
#include "ui/popups.h"

IntegrationState integration;

namespace {
constexpr Extended divergence = 1e20L;  // the single nearest to it lies above it
}  // namespace

int methodVectorCount(int method) {
  switch (method) {
    case 1: return 6;
    case 2: return 7;
    default: return 4;
  }
}

int16_t firstNonFiniteOutput() {
  const Single* out = equations.outputTable;
  if (!out) return 0;
  int n = static_cast<int>(equations.outputTableSize / sizeof(Single));
  for (int k = 0; k < n; ++k)
    if (!std::isfinite(out[k])) return static_cast<int16_t>(k + 1);
  return 0;
}

void checkStep() {
  if (int16_t bad = firstNonFiniteOutput()) {
    integration.errorBlock = bad;
    return;
  }
  // The non-finite test above applies even with the checks off. From here errorBlock starts at 0,
  // and the highest diverged block number wins.
  if (!integration.checksEnabled) return;
  integration.errorBlock = 0;
  int n = static_cast<int>(equations.outputTableSize / sizeof(Single));
  for (int k = 1; k <= n; ++k)
    if (std::fabs(static_cast<Extended>(blockOutput(k))) > divergence)
      integration.errorBlock = static_cast<int16_t>(k);
  if (!keyPressed()) return;
  CommandCode code = readCommandKey();
  if (code == cmdF1) {
    infoBox(0, 0, 940, 6);
    code = readCommandKey();
  }
  if (code == cmdEsc) integration.errorBlock = -1;
}

