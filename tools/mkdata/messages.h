// The message file zenk.hlp: built from data/messages/*.txt and checked against the list of
// places where each record is shown.
#pragma once
#include <string>

// Builds the message file from the sources under `srcDir` (the data/ folder) into `outPath`.
// False with `error` naming the source file and line when a source breaks the layout.
bool makeMessageFile(const std::string& srcDir, const std::string& outPath, std::string& error);
