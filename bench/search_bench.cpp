// The review's search and stepping on a full data file (32,766 records of 100
// bytes), with `grep -c -F` in the same run as the yardstick a search through
// every record is held to: on the same records one per line, as a user with
// them in a text file would search them, and on the data file's raw bytes,
// which grep reads as one line of 3.2 MB. The ratios set the real program's
// search beside grep's whole run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_data_file.h"
#include "bench/bench_terminal.h"
#include "bench/peer_turns.h"
#include "bench/run_command.h"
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

// The search through every record as a user runs it, like against like:
// the real kor9data in a pseudo-terminal, from the Enter that starts the
// search of the whole record to "SEARCHED THROUGH ALL RECORDS", turn about
// with grep -c -F as a process (its start included) on the records one a
// line (ratio_lines, the fair yardstick) and on the data file's bytes.
class ReviewInTerminal {
 public:
  explicit ReviewInTerminal(benchmark::State& state)
      : review_(state, "kor9data", bench_file().machine.base()) {
    review_.expect("Press the function key for the desired action");
    review_.step(e2e::function_key_bytes(4), "Data File Maintenance Menu");
    review_.step(e2e::function_key_bytes(2), "On what drive is the Data File?");
    review_.step("A\r", "What is the name of the Data File?");
    review_.step_to_row_25("BENCH\r", "    SEARCH BY WHAT FIELD? ");
  }

  // Wall ms of one search for text, which no record holds.
  double search(const char* text) {
    review_.step_to_row_25(e2e::function_key_bytes(10), "    SEARCH FOR WHAT? ");
    review_.terminal().send(text);
    const double elapsed =
        review_.timed([&] { review_.step_to_row_25("\r", "  SEARCHED THROUGH ALL RECORDS"); });
    review_.step_to_row_25("x", "    SEARCH BY WHAT FIELD? ");
    return elapsed;
  }

 private:
  bench::BenchTerminal review_;
};

double grep_ms(const std::string& path, const char* text) {
  const auto begin = std::chrono::steady_clock::now();
  grep_count(path, text);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void BM_RealProgramSearchAgainstGrep(benchmark::State& state, const char* text) {
  const std::string lines = grep_path(GrepInput::lines);
  const std::string raw = grep_path(GrepInput::raw);
  for (auto _ : state) {
    ReviewInTerminal review(state);
    std::vector<double> ours, on_lines, on_raw;
    for (int round = 0; round < bench::rounds(11); ++round) {
      ours.push_back(review.search(text));
      on_lines.push_back(grep_ms(lines, text));
      on_raw.push_back(grep_ms(raw, text));
    }
    state.counters["search_ms"] = bench::median(ours);
    state.counters["grep_lines_ms"] = bench::median(on_lines);
    state.counters["grep_raw_ms"] = bench::median(on_raw);
    state.counters["ratio_lines"] = bench::median(ours) / bench::median(on_lines);
    state.counters["ratio_raw"] = bench::median(ours) / bench::median(on_raw);
  }
}
BENCHMARK_CAPTURE(BM_RealProgramSearchAgainstGrep, rare_letters, missing_rare)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RealProgramSearchAgainstGrep, common_letters, missing_common)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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
