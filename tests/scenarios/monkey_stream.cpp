/*
 * Draws repeatable random visits as key strings and feeds them to fresh program runs until none
 * are left. After a quit, the run's count of fed items is compared with the item counts of the
 * start keys and visits, which gives the visit to resume from. The counting must therefore agree
 * with how the scenario runner splits a script, or visits would be skipped or repeated.
 */
#include "monkey_stream.h"
#include <gtest/gtest.h>
#include <cctype>
#include <random>
#include "scenario.h"

std::vector<std::string> monkeyVisits(unsigned seed, int visits, const std::vector<MonkeyScreen>& screens) {
  std::mt19937 gen(seed);
  std::vector<std::string> out;
  for (int v = 0; v < visits; ++v) {
    // Both size() - 1 bounds need a non-empty list, since zero would wrap to a huge index.
    const MonkeyScreen& s = screens[std::uniform_int_distribution<size_t>(0, screens.size() - 1)(gen)];
    std::string keys = s.open + " ";
    const int draws = std::uniform_int_distribution<int>(1, s.most)(gen);
    for (int i = 0; i < draws; ++i)
      keys += s.inner[std::uniform_int_distribution<size_t>(0, s.inner.size() - 1)(gen)] + " ";
    out.push_back(keys + s.close + " ");
  }
  return out;
}

namespace {
// Recurses on the part after the star: 3*Right gives 3 and 2*"ab" gives 4. A quoted "1*2" is plain
// text of 3 items.
size_t tokenItems(const std::string& token) {
  size_t star = token.find('*');
  if (star != std::string::npos && star > 0 && token[0] != '"' &&
      std::isdigit(static_cast<unsigned char>(token[0])))
    return std::stoul(token.substr(0, star)) * tokenItems(token.substr(star + 1));
  if (token.size() >= 2 && token.front() == '"') {
    size_t n = 0;
    for (size_t i = 1; i + 1 < token.size(); ++i, ++n)
      if (token[i] == '\\') ++i;
    return n;
  }
  return 1;
}
}  // namespace

size_t scriptItemCount(const std::string& tokens) {
  size_t n = 0;
  std::string token;
  bool quoted = false;
  // The added space flushes the last token.
  for (char c : tokens + " ") {
    if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
      if (!token.empty()) n += tokenItems(token);
      token.clear();
      continue;
    }
    if (c == '"' && (token.empty() || token.back() != '\\')) quoted = !quoted;
    token += c;
  }
  return n;
}

int runMonkeyStream(unsigned seed, const std::string& start, const std::vector<std::string>& visits,
                    void (*setUp)(const std::string& dir), const std::string& heapKb) {
  const size_t startItems = scriptItemCount(start);
  size_t first = 0;
  int runs = 0;
  while (first < visits.size()) {
    std::string script = start;
    for (size_t v = first; v < visits.size(); ++v) script += visits[v];
    ScenarioOptions options;
    options.timeoutSeconds = 240;
    options.heapKb = heapKb;
    ScenarioRun run = runScenario(script, options, setUp);
    ++runs;
    // A quit ends a run early, and so may the heap overflow report on a small heap.
    const bool ended = run.exitCode == 0 || (!heapKb.empty() && run.exitCode == 203);
    EXPECT_TRUE(run.exitCode == 3 || ended) << "seed " << seed << " exit " << run.exitCode << "\n" << run.stderrText;
    if (!ended) break;  // the stream ran out (or failed)
    // The quit came in the visit that holds the last item fed: go on after it.
    const size_t fed = run.state.is_object() ? run.state["script"]["fed"].get<size_t>() : 0;
    // With 5 start items, visits of 4 and 6 and 8 items fed, the sum reaches 9 after the first
    // visit, so the next run starts at the second.
    size_t items = startItems;
    size_t v = first;
    while (v < visits.size() && items < fed) items += scriptItemCount(visits[v++]);
    if (v == first) ++v;  // a quit in the start keys: never the same run again
    first = v;
  }
  return runs;
}
