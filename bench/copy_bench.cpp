// Copying a full data file (32,766 records of 100 bytes) from drive A to
// drive B as the copy menu does, beside `cp` of the same file followed by
// `sync -f` in the same run: both are timed up to the data being on disk.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "main/file_copy.h"
#include "main/main_program.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"

extern char** environ;

namespace kor9 {
namespace {

constexpr int record_length = 100;
constexpr int record_count = 32766;

struct BenchCopy {
  BenchCopy() {
    std::string bytes = testing::data_file_header_record("BENCH", record_length, record_count + 1);
    bytes.reserve(static_cast<std::size_t>(record_length) * (record_count + 1));
    for (int i = 1; i <= record_count; ++i) {
      std::string record = "record " + std::to_string(i);
      record.resize(record_length, static_cast<char>('a' + i % 26));
      bytes += record;
    }
    machine.put_file('A', "BENCH.ADA", bytes);
    // Every wait for a key is answered at once; the key polls find none.
    machine.answer_wait = [] { return Key("x"); };
  }
  std::string source() const { return machine.path('A', "BENCH.ADA").string(); }
  std::string destination() const { return (machine.disk().folder('B') / "BENCH.ADA").string(); }

  ScriptedMachine machine;
  MainProgram program{machine};
};

BenchCopy& bench_copy() {
  static BenchCopy copy;
  return copy;
}

void copy_with_the_copy_menu() {
  BenchCopy& bench = bench_copy();
  copy_file(bench.program, CopyOrder{*file_kind_of_key(2), 'A', 'B', "BENCH"});
  if (!std::filesystem::exists(bench.destination())) std::abort();
}

void run(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) std::abort();
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

void cp_and_sync() {
  BenchCopy& bench = bench_copy();
  run({"cp", bench.source(), bench.destination()});
  run({"sync", "-f", bench.destination()});
}

// Each starts from no destination file.
void remove_destination(benchmark::State& state) {
  state.PauseTiming();
  std::filesystem::remove(bench_copy().destination());
  state.ResumeTiming();
}

void BM_CopyDataFile(benchmark::State& state) {
  for (auto _ : state) {
    remove_destination(state);
    copy_with_the_copy_menu();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{record_length} * (record_count + 1));
}
BENCHMARK(BM_CopyDataFile)->Unit(benchmark::kMillisecond);

void BM_CpAndSync(benchmark::State& state) {
  for (auto _ : state) {
    remove_destination(state);
    cp_and_sync();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{record_length} * (record_count + 1));
}
BENCHMARK(BM_CpAndSync)->Unit(benchmark::kMillisecond);

// Both, turn about, so the ratio compares them under the same conditions.
void BM_CopyToCpRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Clock::duration copy_time{}, cp_time{};
  for (auto _ : state) {
    remove_destination(state);
    const auto t0 = Clock::now();
    copy_with_the_copy_menu();
    const auto t1 = Clock::now();
    remove_destination(state);
    const auto t2 = Clock::now();
    cp_and_sync();
    const auto t3 = Clock::now();
    copy_time += t1 - t0;
    cp_time += t3 - t2;
  }
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["copy_ms"] = ms(copy_time);
  state.counters["cp_sync_ms"] = ms(cp_time);
  state.counters["ratio"] = ms(copy_time) / ms(cp_time);
}
BENCHMARK(BM_CopyToCpRatio)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kor9

BENCHMARK_MAIN();
