// The block library's text sources (data/blocks/*.txt): one section per kind.
//
//   kind 3 FirstOrderLag          the kind's number and name
//   params 3                      its parameter count
//   param 1 |Gain k|              for each parameter: its default, then its name between bars
//   line |FIRST-ORDER LAG ...|    twelve description lines, each between bars
//
// The last bar of a line ends its text. Blank lines and lines starting with # are ignored.
// Texts are UTF-8 and are kept here in the system's code.
#pragma once
#include <string>
#include <vector>
#include "library_kinds.h"

constexpr int descriptionLines = 12;
constexpr int descriptionWidth = 77;  // the dialog shows lines from column 2 and clears to 78
constexpr int nameWidth = 20;         // a parameter name's record field

struct LibraryKind {
  int kind = 0;
  std::string path;  // the source file and the line of its "kind" header, for error texts
  int line = 0;
  int paramCount = 0;
  float defaults[maxParams] = {};
  int paramLines[maxParams] = {};  // source line of each parameter
  std::string names[maxParams];    // system code
  std::string lines[descriptionLines];
};

// Reads the sections of one source file and appends them to `kinds`. False with `error` naming
// the file and line when a section breaks the format or a text does not fit its field.
bool readLibrarySource(const std::string& path, std::vector<LibraryKind>& kinds,
                       std::string& error);

// Checks a whole section against the kind's table entry and the dialog's rules.
bool checkLibraryKind(const LibraryKind& k, std::string& error);
