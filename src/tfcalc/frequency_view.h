// The frequency characteristics of one operand (L=X): the amplitude-phase view in the small
// or the large layout, the hodograph, their keys, and the dialog of the frequency range.
#pragma once
#include "tfcalc/frequency_state.h"

// Takes over a line that begins with "L": L=X with X a block name, a memory or a number.
void showFrequencyCharacteristics();
// F2 of the views: the lower and upper bound as w and as lg w; Enter keeps, ESC drops the value
// being typed. A text that is no number, an w of 0 or below, or an w beyond the range of the
// program's reals is refused with message 5.
void editFrequencyRange();
// The range and flags back to their initial values, the images given back (for tests).
void resetFrequency();
