// The pictures of the frequency characteristics: the grid over lg w in the small layout (the
// result panel) or the large one (the whole screen), the amplitude and phase curves with
// their two scales, and the hodograph.
#pragma once
#include "tfcalc/frequency_response.h"

// nearest(x): the nearest integer, halves to the even one.
long nearestInteger(Extended x);
// Clears and frames the panel of the layout, sets calculator.plot and draws the dotted grid,
// the decade lines and the frequency labels. A range of less than half a decade (or a reversed
// one) becomes the decade that ends at nearest(lgOmegaMax).
void drawFrequencyGrid(bool large);
// The amplitude (two pixels thick) and the phase curve over the grid with their scales.
void drawAmplitudePhasePlot(const FrequencyCurves& c);
// Im W over Re W in (100, 10)-(639, 199), the first point circled; the screen is saved first
// into frequency.hodographImage.
void drawHodograph(const FrequencyCurves& c);
