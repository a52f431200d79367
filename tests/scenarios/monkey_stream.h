// Monkey streams built from phrases per screen: each visit opens a screen, gives it a random
// run of that screen's inner keys and closes it again. A stream is kept alive to its full
// length: a run that ends by itself (a quit) before its keys are fed starts again with the
// start keys and the visits after the one it ended in.
#pragma once
#include <string>
#include <vector>

struct MonkeyScreen {
  const char* name;
  std::string open;                // the keys that open the screen from the main loop
  std::vector<std::string> inner;  // its inner keys and phrases, drawn at random
  std::string close;               // the keys that leave it for the main loop
  int most = 12;                   // the most inner draws a visit takes
};

// `visits` visits drawn with `seed` from the screens, each of one to `most` inner draws.
std::vector<std::string> monkeyVisits(unsigned seed, int visits, const std::vector<MonkeyScreen>& screens);
// The script items that tokens make: a text one a character, N*TOKEN N times the token's.
size_t scriptItemCount(const std::string& tokens);
// Feeds `start` and the visits to fresh runs until every visit was fed: no run may crash, hang
// or end but by a quit or by running out of keys (or, on a heap of `heapKb` when that is given,
// by the heap overflow report). The number of runs it took.
int runMonkeyStream(unsigned seed, const std::string& start, const std::vector<std::string>& visits,
                    void (*setUp)(const std::string& dir), const std::string& heapKb = "");
