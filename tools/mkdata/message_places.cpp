/*
 * Reads the list of places where message records are shown and checks the records against it.
 * readMessagePlaces takes the file line by line through parseMessagePlace, which splits off the
 * record list, width, kind, optional file and description, and it adds the line number for later
 * errors. checkMessagePlace then needs a parsed place and the complete map of records, and
 * compares lengths and blanks by the place's kind. Each step stops at its first fault and
 * describes it in `error`.
 */
#include "message_places.h"
#include "source_file.h"
#include <fstream>
#include <sstream>

namespace {

// The limit of five digits keeps the later stoi calls within range, and refusing an empty string
// keeps them from throwing.
bool allDigits(const std::string& s) {
  if (s.empty() || s.size() > 5) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// "3-8,12" -> 3 4 5 6 7 8 12.
bool parseRecordList(const std::string& field, std::vector<int>& out) {
  std::stringstream items(field);
  std::string item;
  while (std::getline(items, item, ',')) {
    // Without a dash the item is both ends of its range. Only the first dash splits, so "3-4-5"
    // leaves "4-5" as the end, which is refused for its dash, and "5-" is refused for its empty
    // end.
    size_t dash = item.find('-');
    std::string a = item.substr(0, dash);
    std::string b = dash == std::string::npos ? a : item.substr(dash + 1);
    if (!allDigits(a) || !allDigits(b)) return false;
    int first = std::stoi(a), last = std::stoi(b);
    if (first < 1 || last < first) return false;
    // Order and repeats are kept, and both count: a joined place adds up its texts in this order,
    // and a repeated record counts twice.
    for (int n = first; n <= last; ++n) out.push_back(n);
  }
  // An empty field yields no items at all, so it is caught here and not in the loop.
  return !out.empty();
}

std::string recordPlace(const MessageLine& rec) {
  return rec.file + ":" + std::to_string(rec.line) + ": record " + std::to_string(rec.number);
}

}  // namespace

bool parseMessagePlace(const std::string& raw, MessagePlace& out, bool& isPlace,
                       std::string& error) {
  std::string line = raw;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  isPlace = false;
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line[start] == '#') return true;
  std::istringstream in(line);
  std::string records, width, kind;
  in >> records >> width >> kind;
  out = MessagePlace{};
  if (!parseRecordList(records, out.records)) {
    error = "bad record list '" + records + "'";
    return false;
  }
  // The digit test must stand first, as stoi would throw on a word such as "wide" or on a missing
  // width.
  if (!allDigits(width) || std::stoi(width) < 1 || std::stoi(width) > maxMessageLength) {
    error = "bad width '" + width + "' (1 to " + std::to_string(maxMessageLength) + ")";
    return false;
  }
  out.width = std::stoi(width);
  if (kind == "lines") out.kind = PlaceKind::Lines;
  else if (kind == "spaced") out.kind = PlaceKind::Spaced;
  else if (kind == "joined") out.kind = PlaceKind::Joined;
  else {
    error = "bad kind '" + kind + "' (lines, spaced or joined)";
    return false;
  }
  in >> std::ws;
  // In "3-8 40 lines @menu.txt main menu" the file is "menu.txt" and the rest, "main menu", the
  // description. A file name alone does not replace the description.
  if (in.peek() == '@') {
    in.get();
    in >> out.fromFile;
    in >> std::ws;
  }
  std::getline(in, out.where);
  if (out.where.empty()) {
    error = "the place needs a description";
    return false;
  }
  isPlace = true;
  return true;
}

bool readMessagePlaces(const std::string& path, std::vector<MessagePlace>& places,
                       std::string& error) {
  SourceFile source;
  if (!readSourceFile(path, source, error)) return false;
  // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole path is the
  // name.
  std::string name = path.substr(path.find_last_of('/') + 1);
  for (int lineNo = 1; lineNo <= static_cast<int>(source.lines.size()); ++lineNo) {
    MessagePlace place;
    bool isPlace = false;
    std::string why;
    if (!parseMessagePlace(source.lines[lineNo - 1], place, isPlace, why))
      return fail(error, sourceError(name, lineNo, why));
    if (!isPlace) continue;
    place.line = lineNo;
    places.push_back(place);
  }
  return true;
}

bool checkMessagePlace(const MessagePlace& place, const std::map<int, MessageLine>& records,
                       const std::string& placesName, std::string& error) {
  std::string at = " (" + place.where + ", " + placesName + ":" + std::to_string(place.line) + ")";
  int total = 0;
  bool anyText = false;
  // Faults are reported in list order. For a joined place of width 40 with texts of 25 and 20
  // characters, the first passes and the second is named, with a total of 45.
  for (int n : place.records) {
    auto found = records.find(n);
    if (found == records.end()) {
      error = placesName + ":" + std::to_string(place.line) + ": record " + std::to_string(n) +
              " is missing (" + place.where + ")";
      return false;
    }
    const MessageLine& rec = found->second;
    int length = static_cast<int>(rec.text.size());
    // An empty text counts as blank, just like one of spaces only.
    bool blank = rec.text.find_first_not_of(' ') == std::string::npos;
    if (blank && place.kind != PlaceKind::Spaced) {
      error = recordPlace(rec) + " must not be blank" + at;
      return false;
    }
    anyText = anyText || !blank;
    if (place.kind != PlaceKind::Joined && length > place.width) {
      error = recordPlace(rec) + " has " + std::to_string(length) + " characters, only " +
              std::to_string(place.width) + " fit" + at;
      return false;
    }
    total += length;
    if (place.kind == PlaceKind::Joined && total > place.width) {
      error = recordPlace(rec) + " makes the joined line " + std::to_string(total) +
              " characters long, only " + std::to_string(place.width) + " fit" + at;
      return false;
    }
  }
  // Only a spaced place can get here with nothing but blanks, as the other kinds return at their
  // first blank record. front() needs a place with at least one record, which parseRecordList
  // guarantees.
  if (!anyText) {
    const MessageLine& rec = records.at(place.records.front());
    error = recordPlace(rec) + ": every record of the place is blank" + at;
    return false;
  }
  return true;
}
