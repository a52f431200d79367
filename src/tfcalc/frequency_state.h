// The frequency views' state: the range for the whole run, the layout and the view shown, and
// the screens saved behind the large layout and the hodograph.
#pragma once
#include <cstdint>
#include "platform/reals.h"
#include "tfcalc/frequency_response.h"

struct FrequencyState {
  Single lgOmegaMin = -2, lgOmegaMax = 3;  // the range, for the whole run
  uint8_t equalHodographScales = 0;
  uint8_t amplitudePhaseMode = 1;  // 0 while the hodograph is shown
  uint8_t largePlot = 0;
  void* largeImage = nullptr;      // the whole screen behind the large layout
  void* hodographImage = nullptr;  // the whole screen behind the hodograph
  FrequencyCurves curves;          // the points of the display being drawn
};
extern FrequencyState frequency;
