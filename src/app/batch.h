// Batch commands of the command line (zenk simulate ...).
#pragma once
#include <string>
#include <vector>

// Runs the batch command `command` with its arguments; returns the exit code.
int runBatchCommand(const std::string& command, const std::vector<std::string>& args);
