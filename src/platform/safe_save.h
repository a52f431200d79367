// Replacing a file without ever losing the one it replaces: every save of a user file (models,
// the recovery file, the result file's rotation, the settings) goes through here.
#pragma once
#include <functional>
#include <string>
#include "platform/files.h"

// Writes the new contents into the open file; false (the I/O result set) when a write failed.
using FileWriter = std::function<bool(DosFile&)>;

// Replaces `path` by what `write` writes. The new contents go to a temporary file in the same
// folder and are flushed and synced; only then does the old file become `backup` (when
// `backup` is not empty and the old file exists) and the new one take its name, and the folder
// is synced. A failure at any step leaves `path` and `backup` as they were, with no temporary
// file left, and gives `error` and the step's I/O code (101 when it had none); 0 when saved.
// The I/O result is clear afterwards.
int replaceFileSafely(const std::string& path, const std::string& backup, size_t recordSize,
                      const FileWriter& write, std::string& error);
