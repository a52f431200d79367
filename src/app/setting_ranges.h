// The simulation settings that a batch run takes, each with the range of its values: the
// options of zenk simulate and the arguments of the Python package's simulate.
#pragma once
#include <span>
#include <string>
#include "platform/reals.h"

// An option that sets a setting, with the range of its values as the README gives it.
struct RangedOption {
  const char* name;
  bool whole;          // a whole number
  Single low, high;    // the range, both ends included
  bool lowExcluded;    // the low end itself is refused
  const char* range;   // the range in words, for the message
  void (*store)(Single value);
  const char* value;   // the value's name in the usage ("H")
  const char* meaning; // what it sets, for the usage
  Single initial;      // what a run takes when it is not given
};

// The option of that name ("--step"); nullptr when there is none.
const RangedOption* rangedOption(const std::string& name);
// Whether the value lies in the option's range.
bool inRange(const RangedOption& o, Single value);
// Every option of the table, in the order of the usage.
std::span<const RangedOption> rangedOptions();

// A whole number as every option takes it: digits, a minus sign before a negative one; no
// plus sign, blank, point or exponent. False for any other text and beyond 32 bits.
bool parseWholeNumber(const std::string& text, long& value);
