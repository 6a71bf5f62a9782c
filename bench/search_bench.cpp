// The review's search and stepping on a full data file (32,766 records of 100
// bytes), with `grep -c -F` on the same file in the same run as the yardstick
// a search through every record is held to.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_data_file.h"
#include "common/data_file.h"
#include "common/display_screen_file.h"
#include "common/record_form.h"
#include "common/record_search.h"
#include "main/main_program.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

using bench::bench_file;
using bench::record_count;
using bench::record_length;
using bench::run_command;

// Texts that no record holds: one of rare letters and one of the most common
// ones, for which the scan's rare-byte skip helps least.
constexpr const char* missing_rare = "Kowalczyk";
constexpr const char* missing_common = "Rosenstein";

// One search through every record for a text none holds, as the review
// screen runs it (whole record).
void search_all(File& file, const char* text) {
  RecordFinder finder(file, record_length);
  int found = 0;
  finder.find(2, record_count + 1, whole_record_span(record_length), text, found);
  if (found != 0) std::abort();
  benchmark::DoNotOptimize(found);
}

// grep -c -F text path, its output thrown away; the time includes starting it.
void grep_count(const std::string& path, const char* text) { run_command({"grep", "-c", "-F", text, path}); }

double peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

File open_bench_file() {
  File file;
  bench_file().machine.disk().open('A', "BENCH.ADA", OpenMode::read, file);
  return file;
}

void BM_SearchThroughAllRecords(benchmark::State& state, const char* text) {
  File file = open_bench_file();
  for (auto _ : state) search_all(file, text);
  state.SetBytesProcessed(state.iterations() * std::int64_t{record_length} * (record_count + 1));
  state.counters["peak_rss_MB"] = peak_rss_mb();
}
BENCHMARK_CAPTURE(BM_SearchThroughAllRecords, rare_letters, missing_rare)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchThroughAllRecords, common_letters, missing_common)->Unit(benchmark::kMillisecond);

void BM_GrepCount(benchmark::State& state, const char* text) {
  const std::string path = bench_file().path();
  for (auto _ : state) grep_count(path, text);
}
BENCHMARK_CAPTURE(BM_GrepCount, rare_letters, missing_rare)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GrepCount, common_letters, missing_common)->Unit(benchmark::kMillisecond);

// Both, turn about, so the ratio compares them under the same conditions.
void BM_SearchToGrepRatio(benchmark::State& state, const char* text) {
  File file = open_bench_file();
  const std::string path = bench_file().path();
  using Clock = std::chrono::steady_clock;
  Clock::duration search_time{}, grep_time{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    search_all(file, text);
    const auto t1 = Clock::now();
    grep_count(path, text);
    const auto t2 = Clock::now();
    search_time += t1 - t0;
    grep_time += t2 - t1;
  }
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["search_ms"] = ms(search_time);
  state.counters["grep_ms"] = ms(grep_time);
  state.counters["ratio"] = ms(search_time) / ms(grep_time);
}
BENCHMARK_CAPTURE(BM_SearchToGrepRatio, rare_letters, missing_rare)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchToGrepRatio, common_letters, missing_common)->Unit(benchmark::kMillisecond);

// F3 on the review screen: read the next record, unpack it and show it.
void BM_StepToNextRecord(benchmark::State& state) {
  ScriptedMachine& machine = bench_file().machine;
  MainProgram program(machine);
  DataFile file(program);
  if (file.open('A', "BENCH") != OpenResult::opened) {
    state.SkipWithError("the bench data file does not open");
    return;
  }
  int n = 2;
  for (auto _ : state) {
    if (!file.read_record(n)) std::abort();
    show_record(program.console, file.fields());
    n = n > record_count ? 2 : n + 1;
  }
}
BENCHMARK(BM_StepToNextRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kor9

BENCHMARK_MAIN();
