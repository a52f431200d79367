// Where the data files are: --data, else the folder ZENK next to the binary, else the installed
// share folder.
#pragma once
#include <string>

std::string findDataDirectory(const std::string& given);
