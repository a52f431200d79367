// zenk simulate's --set BLOCK.PARAM=VALUE: a parameter of the loaded model changed for the
// run, PARAM its symbol or its number, VALUE checked by the parameter dialog's rules.
#pragma once
#include <string>
#include <vector>

// Whether `text` has the form BLOCK.PARAM=VALUE; false with `error`.
bool overrideFormHolds(const std::string& text, std::string& error);
// Sets every override in its order on the loaded model; false with `error` at the first
// that is refused.
bool applyOverrides(const std::vector<std::string>& overrides, std::string& error);
