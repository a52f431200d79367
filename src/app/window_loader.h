// Finds and loads the window module: beside the binary (the build tree), in ../lib/zenk beside
// the binary's folder (an install under any prefix), then in the configured prefix.
#pragma once
#include <string>
#include "platform/window_module.h"

// The module's table, or nullptr with `error` saying what was missing or broken and where the
// module was looked for.
const WindowModule* loadWindowModule(std::string& error);
