// kor9csv on a full data file (32,766 records of 100 bytes): the export to
// CSV and the import back, each as a process, against `iconv -f CP437 -t
// UTF-8` over the same data file in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_data_file.h"

namespace kor9 {
namespace {

using bench::bench_file;
using bench::run_command;

const std::string kor9csv = std::string(KOR9_BIN_DIR) + "/kor9csv";

std::string in_folder(const std::string& name) { return (bench_file().machine.base() / name).string(); }

void iconv_file() {
  if (run_command({"iconv", "-f", "CP437", "-t", "UTF-8", bench_file().path()}, "/dev/null",
                  in_folder("iconv.out")) != 0)
    std::abort();
}

void export_file() {
  if (run_command({kor9csv, "export", bench_file().path()}, "/dev/null", in_folder("bench.csv")) != 0)
    std::abort();
}

// The CSV the export wrote, into a new data file (removed first, untimed).
void import_file() {
  if (run_command({kor9csv, "import", bench_file().machine.path('A', "BENCH.DSP").string(),
                   in_folder("bench.csv"), in_folder("BACK.ADA")}) != 0)
    std::abort();
}

// The import rebuilds the data file byte for byte but for its date.
void check_round_trip() {
  const std::string original = bench_file().machine.file('A', "BENCH.ADA");
  std::string back = bench_file().machine.file('C', "BACK.ADA");
  if (back.size() != original.size()) std::abort();
  back.replace(15, 10, original.substr(15, 10));
  if (back != original) std::abort();
}

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d, benchmark::State& state) {
  return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
}

// Ours and iconv turn about, so the ratio compares them under the same
// conditions; untimed runs first (may be empty) before each of ours.
void against_iconv(benchmark::State& state, const char* ours_counter, void (*ours)(), void (*untimed)()) {
  Clock::duration ours_time{}, iconv_time{};
  for (auto _ : state) {
    if (untimed != nullptr) {
      state.PauseTiming();
      untimed();
      state.ResumeTiming();
    }
    const auto t0 = Clock::now();
    ours();
    const auto t1 = Clock::now();
    iconv_file();
    const auto t2 = Clock::now();
    ours_time += t1 - t0;
    iconv_time += t2 - t1;
  }
  state.counters[ours_counter] = ms(ours_time, state);
  state.counters["iconv_ms"] = ms(iconv_time, state);
  state.counters["ratio"] = ms(ours_time, state) / ms(iconv_time, state);
}

void BM_ExportToIconvRatio(benchmark::State& state) {
  against_iconv(state, "export_ms", export_file, nullptr);
}
BENCHMARK(BM_ExportToIconvRatio)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void remove_back() { std::filesystem::remove(in_folder("BACK.ADA")); }

void BM_ImportToIconvRatio(benchmark::State& state) {
  export_file();
  against_iconv(state, "import_ms", import_file, remove_back);
  check_round_trip();
}
BENCHMARK(BM_ImportToIconvRatio)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace kor9

BENCHMARK_MAIN();
