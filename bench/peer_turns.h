#pragma once
// Measuring ours against a yardstick turn about: one round of ours, one of
// theirs, over and over, so that whatever else the machine does falls on
// both alike; the medians of the rounds and of their ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace kor9::bench {

// The milliseconds since begin, on the clock every measure here uses.
inline double ms_since(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Rounds of a turn-about comparison: KOR9_BENCH_ROUNDS, else fallback.
inline int rounds(int fallback) {
  const char* value = std::getenv("KOR9_BENCH_ROUNDS");
  const int n = value != nullptr ? std::atoi(value) : 0;
  return n > 0 ? n : fallback;
}

// One measure of a round: its counter, and for a yardstick the counter that
// gets the first measure's ratio to it (empty for the first measure).
struct Turn {
  std::string name;
  std::function<double()> measure;
  std::string ratio_name;
};

// Each measure gives one value a call, in turn, round after round; the
// medians go into their counters. A ratio is the median of the rounds' own
// ratios: the values of one round are taken moments apart, so a machine
// that slows down or speeds up between rounds moves both sides alike.
inline void turns(benchmark::State& state, int n, const std::vector<Turn>& measures) {
  std::vector<std::vector<double>> values(measures.size());
  for (int i = 0; i < n; ++i)
    for (std::size_t m = 0; m < measures.size(); ++m) values[m].push_back(measures[m].measure());
  for (std::size_t m = 0; m < measures.size(); ++m) {
    state.counters[measures[m].name] = median(values[m]);
    if (measures[m].ratio_name.empty()) continue;
    std::vector<double> ratios;
    for (int i = 0; i < n; ++i)
      if (values[m][i] > 0) ratios.push_back(values[0][i] / values[m][i]);
    state.counters[measures[m].ratio_name] = median(ratios);
  }
}

// Ours against one yardstick: ours_name and theirs_name get the medians,
// "ratio" ours over theirs.
inline void turn_about(benchmark::State& state, int n, const std::string& ours_name,
                       const std::function<double()>& ours, const std::string& theirs_name,
                       const std::function<double()>& theirs) {
  turns(state, n, {{ours_name, ours, ""}, {theirs_name, theirs, "ratio"}});
}

}  // namespace kor9::bench
