// The block library zenk-s.blc: built from data/blocks/.
#pragma once
#include <string>

// Builds the block library from the sources under `srcDir` (the data/ folder) into `outPath`.
// False with `error` naming the source file and line when a source breaks the layout.
bool makeLibraryFile(const std::string& srcDir, const std::string& outPath, std::string& error);
