#pragma once
// Measuring ours against a yardstick turn about: one round of ours, one of
// theirs, over and over, so that whatever else the machine does falls on
// both alike; the medians of the rounds and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace kor9::bench {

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

// Each of ours and theirs gives one measure a call; the medians go into the
// counters ours_name and theirs_name, and ours over theirs into "ratio".
inline void turn_about(benchmark::State& state, int n, const std::string& ours_name,
                       const std::function<double()>& ours, const std::string& theirs_name,
                       const std::function<double()>& theirs) {
  std::vector<double> a, b;
  for (int i = 0; i < n; ++i) {
    a.push_back(ours());
    b.push_back(theirs());
  }
  const double x = median(a), y = median(b);
  state.counters[ours_name] = x;
  state.counters[theirs_name] = y;
  state.counters["ratio"] = y > 0 ? x / y : 0;
}

}  // namespace kor9::bench
