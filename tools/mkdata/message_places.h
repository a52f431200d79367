// The places list (data/messages/places.lst): where each fetched record is shown and the
// widest text that fits there. One place a line:
//   RECORDS WIDTH KIND [@FILE] WHERE...
// RECORDS is a list of numbers and ranges ("286-287", "89,90", "272,273,189"); WIDTH the most
// characters that fit; KIND one of
//   lines   every record holds a text of at most WIDTH characters;
//   spaced  as lines, but blank records (spacer lines) are allowed, though not all of them;
//   joined  the texts are shown one after another on one line: each holds a text and
//           together they have at most WIDTH characters;
// @FILE names the source that supplies the records: while that file is absent the place is
// skipped with a warning. WHERE is a free description. Blank lines and '#' lines are ignored.
#pragma once
#include "message_source.h"
#include <map>
#include <string>
#include <vector>

enum class PlaceKind { Lines, Spaced, Joined };

struct MessagePlace {
  std::vector<int> records;
  int width = 0;
  PlaceKind kind = PlaceKind::Lines;
  std::string fromFile;  // empty: any source
  std::string where;
  int line = 0;          // line in the places list
};

// Parses one line of the places list; `isPlace` false for blank and comment lines.
bool parseMessagePlace(const std::string& line, MessagePlace& out, bool& isPlace,
                       std::string& error);

// Reads the places list at `path`. False with `error` "places.lst:line: ..." on a bad line.
bool readMessagePlaces(const std::string& path, std::vector<MessagePlace>& places,
                       std::string& error);

// Checks that the records of `place` exist, are not blank (unless allowed) and fit. False with
// `error` naming the source line of the offending record, or the places line for a record
// that no source defines.
bool checkMessagePlace(const MessagePlace& place, const std::map<int, MessageLine>& records,
                       const std::string& placesName, std::string& error);
