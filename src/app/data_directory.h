// Where the data files are: --data, else the folder ZENK beside the binary (the build tree),
// else ../share/zenk beside the binary's folder (an install under any prefix, also when moved),
// else the share folder of the prefix the build was configured with.
#pragma once
#include <string>
#include <vector>

// The folders looked at, in order: only `given` when it is not empty.
std::vector<std::string> dataDirectoryCandidates(const std::string& given);
// The first candidate that exists as a folder; the first candidate when none does.
std::string findDataDirectory(const std::string& given);
// The folder that holds the running binary ("" when it cannot be told).
std::string binaryDirectory();
// One line for stderr when a data file could not be loaded: the file and the folders searched.
std::string missingDataReport(const std::string& file);
