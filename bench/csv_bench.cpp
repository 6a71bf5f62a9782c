// kor9csv on a full data file (32,766 records of 100 bytes): the export to
// CSV and the import back, each as a process, turn about with the tools a
// user would run instead, each as a process too: `iconv -f CP437 -t UTF-8`
// over the same data file, sqlite3 writing the same records as CSV (.mode
// csv) and reading the CSV into a new table (.import), and mlr reading and
// writing the CSV.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "bench/bench_data_file.h"
#include "bench/peer_turns.h"
#include "bench/run_command.h"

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

// The records in a sqlite3 database, from the CSV the export wrote.
void make_database() {
  std::filesystem::remove(in_folder("bench.db"));
  if (run_command({"sqlite3", in_folder("bench.db"), ".import --csv " + in_folder("bench.csv") + " bench"}) !=
      0)
    std::abort();
}

void sqlite3_export() {
  if (run_command({"sqlite3", "-csv", "-header", in_folder("bench.db"), "SELECT * FROM bench"}, "/dev/null",
                  in_folder("sqlite3.csv")) != 0)
    std::abort();
}

// Into a new database (removed first, untimed).
void sqlite3_import() {
  if (run_command({"sqlite3", in_folder("new.db"), ".import --csv " + in_folder("bench.csv") + " bench"}) !=
      0)
    std::abort();
}

void mlr_csv() {
  if (run_command({"mlr", "--csv", "cat", in_folder("bench.csv")}, "/dev/null", in_folder("mlr.csv")) != 0)
    std::abort();
}

void remove_back() {
  std::filesystem::remove(in_folder("BACK.ADA"));
  std::filesystem::remove(in_folder("new.db"));
}

using Clock = std::chrono::steady_clock;

double ms_of(void (*run)()) {
  const auto begin = Clock::now();
  run();
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

struct Peer {
  const char* name;
  void (*run)();
};

// Ours and each peer turn about, so the ratios compare them under the same
// conditions (medians of the rounds); untimed work (may be none) before each
// round.
void against_peers(benchmark::State& state, const char* ours_name, void (*ours)(), void (*untimed)(),
                   std::initializer_list<Peer> peers) {
  for (auto _ : state) {
    std::vector<double> our_times;
    std::vector<std::vector<double>> peer_times(peers.size());
    for (int round = 0; round < bench::rounds(11); ++round) {
      if (untimed != nullptr) untimed();
      our_times.push_back(ms_of(ours));
      std::size_t i = 0;
      for (const Peer& peer : peers) peer_times[i++].push_back(ms_of(peer.run));
    }
    const double our_median = bench::median(our_times);
    state.counters[std::string(ours_name) + "_ms"] = our_median;
    std::size_t i = 0;
    for (const Peer& peer : peers) {
      const double median = bench::median(peer_times[i++]);
      state.counters[std::string(peer.name) + "_ms"] = median;
      state.counters["ratio_" + std::string(peer.name)] = our_median / median;
    }
  }
}

void BM_ExportAgainstPeers(benchmark::State& state) {
  export_file();
  make_database();
  against_peers(state, "export", export_file, nullptr,
                {{"iconv", iconv_file}, {"sqlite3", sqlite3_export}, {"mlr", mlr_csv}});
}
BENCHMARK(BM_ExportAgainstPeers)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportAgainstPeers(benchmark::State& state) {
  export_file();
  against_peers(state, "import", import_file, remove_back,
                {{"iconv", iconv_file}, {"sqlite3", sqlite3_import}, {"mlr", mlr_csv}});
  check_round_trip();
}
BENCHMARK(BM_ImportAgainstPeers)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kor9

BENCHMARK_MAIN();
