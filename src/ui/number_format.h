// Number formatting: the 12-character form of every number shown.
#pragma once
#include <cstdint>
#include "platform/real_math.h"
#include "platform/reals.h"
#include "ui/short_text.h"

// Every number shown: 12 characters (" 0.0" for zero), sign first.
ShortText formatReal(Single x);
