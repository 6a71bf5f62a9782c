// The review's search and stepping on a full data file (32,766 records of 100
// bytes), with `grep -c -F` in the same run as the yardstick a search through
// every record is held to: on the same records one per line, as a user with
// them in a text file would search them, and on the data file's raw bytes,
// which grep reads as one line of 3.2 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_data_file.h"
#include "common/data_file.h"
#include "common/formats/display_screen_file.h"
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
void search_all(DataFileReader& file, const char* text) {
  RecordFinder finder(file);
  int found = 0;
  if (finder.find(2, record_count + 1, whole_record_span(record_length), text, found) != dos::ok)
    std::abort();
  if (found != 0) std::abort();
  benchmark::DoNotOptimize(found);
}

// grep -c -F text path, its output thrown away; the time includes starting it.
void grep_count(const std::string& path, const char* text) { run_command({"grep", "-c", "-F", text, path}); }

// The bench file's records as a text file, one a line, written in pieces so
// the bench stays small in memory.
const std::string& lines_path() {
  static const std::string path = [] {
    ScriptedMachine& machine = bench_file().machine;
    File out;
    if (machine.disk().open('A', "BENCH.TXT", OpenMode::create, out) != dos::ok) std::abort();
    std::string text;
    for (int i = 1; i <= record_count; ++i) {
      text += bench::record(i) + '\n';
      if (text.size() >= (1 << 20) || i == record_count) {
        if (out.write(text) != dos::ok) std::abort();
        text.clear();
      }
    }
    return machine.path('A', "BENCH.TXT").string();
  }();
  return path;
}

// The file grep searches: the records one a line, or the data file itself.
enum class GrepInput { lines, raw };
std::string grep_path(GrepInput input) {
  return input == GrepInput::lines ? lines_path() : bench_file().path();
}

double peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

DataFileReader open_bench_file() {
  DataFileReader file;
  if (file.open(bench_file().machine.disk(), 'A', "BENCH") != dos::ok ||
      file.read_header().check != HeaderCheck::valid)
    std::abort();
  return file;
}

void BM_SearchThroughAllRecords(benchmark::State& state, const char* text) {
  DataFileReader file = open_bench_file();
  for (auto _ : state) search_all(file, text);
  state.SetBytesProcessed(state.iterations() * std::int64_t{record_length} * (record_count + 1));
  state.counters["peak_rss_MB"] = peak_rss_mb();
}
BENCHMARK_CAPTURE(BM_SearchThroughAllRecords, rare_letters, missing_rare)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchThroughAllRecords, common_letters, missing_common)->Unit(benchmark::kMillisecond);

void BM_GrepCount(benchmark::State& state, const char* text, GrepInput input) {
  const std::string path = grep_path(input);
  for (auto _ : state) grep_count(path, text);
}
BENCHMARK_CAPTURE(BM_GrepCount, lines_rare_letters, missing_rare, GrepInput::lines)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GrepCount, lines_common_letters, missing_common, GrepInput::lines)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GrepCount, raw_rare_letters, missing_rare, GrepInput::raw)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GrepCount, raw_common_letters, missing_common, GrepInput::raw)
    ->Unit(benchmark::kMillisecond);

// The three turn about, so the ratios compare them under the same conditions:
// ratio_lines against grep on the records one a line (the fair yardstick),
// ratio_raw against grep on the data file's bytes.
void BM_SearchToGrepRatio(benchmark::State& state, const char* text) {
  DataFileReader file = open_bench_file();
  const std::string lines = grep_path(GrepInput::lines);
  const std::string raw = grep_path(GrepInput::raw);
  using Clock = std::chrono::steady_clock;
  Clock::duration search_time{}, lines_time{}, raw_time{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    search_all(file, text);
    const auto t1 = Clock::now();
    grep_count(lines, text);
    const auto t2 = Clock::now();
    grep_count(raw, text);
    const auto t3 = Clock::now();
    search_time += t1 - t0;
    lines_time += t2 - t1;
    raw_time += t3 - t2;
  }
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["search_ms"] = ms(search_time);
  state.counters["grep_lines_ms"] = ms(lines_time);
  state.counters["grep_raw_ms"] = ms(raw_time);
  state.counters["ratio_lines"] = ms(search_time) / ms(lines_time);
  state.counters["ratio_raw"] = ms(search_time) / ms(raw_time);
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
