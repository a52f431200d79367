// The message file zenk.hlp: fixed records of 79 bytes (length byte, 78 characters), record n
// at byte 79 * (n - 1). Built from data/messages/*.txt and checked against places.lst.
#include "messages.h"
#include "message_places.h"
#include "message_source.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

namespace {

// Reads the message texts and the list of places, checks them against each other and writes one
// binary file of equal records. makeMessageFile runs the steps in order: both sources are read,
// each place is checked against the records, then the non-blank records against the places. The
// output is opened only after these checks pass, so a bad source leaves an existing file
// untouched. The highest number found in texts or places sets both the length of the file and the
// size of the width table.
constexpr int recordSize = 1 + maxMessageLength;
const char* const placesFileName = "places.lst";

// Every non-blank record must be shown somewhere; a text that no place lists is most likely
// a mistyped number.
bool checkCovered(const std::map<int, MessageLine>& records, const std::set<int>& listed,
                  std::string& error) {
  for (const auto& [n, rec] : records) {
    if (listed.count(n) || rec.text.find_first_not_of(' ') == std::string::npos) continue;
    error = rec.file + ":" + std::to_string(rec.line) + ": record " + std::to_string(n) +
            " is shown nowhere (no place in " + placesFileName + " lists it)";
    return false;
  }
  return true;
}

bool writeRecords(const std::map<int, MessageLine>& records, int highest,
                  const std::string& outPath, std::string& error) {
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + outPath;
    return false;
  }
  // Numbers without a text still get a full record, because record n is found by its offset;
  // skipping one would shift all later records.
  for (int n = 1; n <= highest; ++n) {
    // Zero filling gives a missing record the length 0 and pads a short text.
    char buffer[recordSize] = {};
    auto found = records.find(n);
    if (found != records.end()) {
      const std::string& text = found->second.text;
      buffer[0] = static_cast<char>(text.size());
      text.copy(buffer + 1, text.size());
    }
    out.write(buffer, recordSize);
  }
  if (!out) {
    error = "cannot write " + outPath;
    return false;
  }
  return true;
}

// The program's table: for each record the narrowest of the places that show it.
std::string widthsTable(const std::vector<MessagePlace>& places, int highest) {
  // One entry more than `highest`, so that a record number is its own index; entry 0 stays 0.
  std::vector<int> widths(static_cast<size_t>(highest) + 1, 0);
  for (const MessagePlace& place : places)
    for (int n : place.records) {
      int& w = widths[static_cast<size_t>(n)];
      // 0 means no place seen yet, so the first width is taken as it is; widths 40 and then 30
      // leave 30.
      w = w == 0 ? place.width : std::min(w, place.width);
    }
  std::string out =
      "// Made by mkdata from data/messages/places.lst: the widest text that fits where each\n"
      "// record of the message file is shown (0: shown nowhere).\n"
      "#include <cstdint>\n"
      "extern const int messageWidthCount = " + std::to_string(highest) + ";\n"
      "extern const uint8_t messageWidths[] = {";
  for (size_t n = 0; n < widths.size(); ++n) out += (n % 20 ? " " : "\n    ") + std::to_string(widths[n]) + ",";
  return out + "\n};\n";
}
}  // namespace

bool makeMessageFile(const std::string& srcDir, const std::string& outPath, std::string& error,
                     std::string* widthsSource) {
  namespace fs = std::filesystem;
  const std::string dir = srcDir + "/messages";
  std::map<int, MessageLine> records;
  std::vector<MessagePlace> places;
  if (!readMessageSources(dir, records, error)) return false;
  if (!readMessagePlaces(dir + "/" + placesFileName, places, error)) return false;

  std::set<int> listed;
  std::set<std::string> absent;
  int highest = records.empty() ? 0 : records.rbegin()->first;
  for (const MessagePlace& place : places) {
    // Done before the test for an absent file, so its records still count as listed and still get
    // their slots.
    listed.insert(place.records.begin(), place.records.end());
    for (int n : place.records) highest = std::max(highest, n);
    if (!place.fromFile.empty() && !fs::exists(dir + "/" + place.fromFile)) {
      // insert reports true only for a new name, which gives one warning a file however many
      // places name it.
      if (absent.insert(place.fromFile).second)
        std::cerr << "mkdata: warning: " << place.fromFile
                  << " is missing; its records are left blank\n";
      continue;
    }
    if (!checkMessagePlace(place, records, placesFileName, error)) return false;
  }
  if (!checkCovered(records, listed, error)) return false;
  if (widthsSource) *widthsSource = widthsTable(places, highest);
  return writeRecords(records, highest, outPath, error);
}
