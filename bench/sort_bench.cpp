// Action F5 on data files of 1,000 to 32,766 records of 100 bytes (10
// fields): two select ranges and one search text choose the records, every
// chosen record is sorted on a 20-byte text field (and, apart, on a 12-byte
// numeric field) and copied into a new data file, which is flushed to disk.
// The yardstick, turn about in the same run: awk doing the same selection on
// the same records as CSV, piped into `LC_ALL=C sort -t, -k3,3` (or `-k7,7n`),
// its output flushed with `sync -d`. Measured twice: the run's own code in
// this process, and the real kor9sort in a pseudo-terminal from the key that
// starts the sort to the screen that says the new file is written.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_data_file.h"
#include "bench/bench_terminal.h"
#include "bench/peer_turns.h"
#include "common/data_file.h"
#include "common/formats/data_file_format.h"
#include "common/formats/display_screen_file.h"
#include "common/formats/text.h"
#include "common/formats/text_number.h"
#include "platform/scripted_machine.h"
#include "sort/new_data_file_writer.h"
#include "sort/sorted_order.h"
#include "tests/scenario/data_file_bytes.h"

extern char** environ;

namespace kor9 {
namespace {

constexpr int record_length = 100;
// The sizes of the data files, the last the largest a data file holds.
constexpr std::array<int, 4> sizes = {1000, 10000, 20000, 32766};
constexpr std::size_t growth_from = 2, growth_to = 3;  // 20,000 to 32,766 records

const std::vector<ScreenField> screen_fields = {
    {"ID:", 2, 5, 6},      {"FIRST:", 3, 5, 12}, {"LAST:", 4, 5, 20},   {"CITY:", 5, 5, 14},
    {"STATE:", 6, 5, 2},   {"ZIP:", 7, 5, 6},    {"AMOUNT:", 8, 5, 12}, {"DATE:", 9, 5, 10},
    {"PHONE:", 10, 5, 12}, {"NOTE:", 11, 5, 6}};
constexpr std::size_t last_name = 2, city = 3, state = 4, amount = 6;

std::vector<int> widths() {
  std::vector<int> out;
  for (const ScreenField& field : screen_fields) out.push_back(field.width);
  return out;
}

// Made-up values, the same every run; last names spread so that the sort has work.
std::vector<std::string> values(int i) {
  static const char* const first[] = {"John", "Mary", "Peter", "Susan", "Robert", "Linda", "James"};
  static const char* const city_names[] = {"Springfield", "Riverside", "Fairview", "Greenville",
                                           "Madison",     "Boston",    "Austin"};
  static const char* const states[] = {"CA", "NY", "TX", "MA", "OH", "WA", "FL", "IL"};
  const unsigned h = static_cast<unsigned>(i) * 2654435761u;
  char last[21];
  std::snprintf(last, sizeof last, "%c%c%c%cson%u", 'A' + h % 26, 'a' + (h >> 5) % 26, 'a' + (h >> 10) % 26,
                'a' + (h >> 15) % 26, h % 1000);
  return {std::to_string(i),
          first[i % 7],
          last,
          city_names[(i / 3) % 7],
          states[(h >> 20) % 8],
          std::to_string(10000 + h % 89999),
          std::to_string((h >> 8) % 100000) + "." + std::to_string(h % 100),
          "03-15-1985",
          "555-" + std::to_string(1000 + i % 9000),
          "note"};
}

std::string record(const std::vector<std::string>& v) {
  std::string r;
  for (std::size_t i = 0; i < screen_fields.size(); ++i) {
    std::string value = v[i];
    value.resize(static_cast<std::size_t>(screen_fields[i].width), ' ');
    r += value;
  }
  return r;
}

// The criteria: STATE from C to N (text), AMOUNT from 100 to 90000 (numbers),
// CITY holding "i"; sorted on LAST (text) or AMOUNT (numbers).
Criteria criteria(bool numeric) {
  Criteria c;
  c.sort_field = numeric ? amount : last_name;
  c.numeric = numeric;
  c.select = {{state, "C", "N"}, {amount, "100", "90000"}};
  c.search = {{city, "i", ""}};
  return c;
}

std::string data_name(int size) { return "S" + std::to_string(size); }
std::string csv_name(int size) { return "s" + std::to_string(size) + ".csv"; }

// The data files of every size on drive A of a scripted machine, with their
// display screen, and the same records as CSV.
struct BenchFiles {
  BenchFiles() {
    machine.put_file('A', "BENCH.DSP", write_display_screen(screen_fields));
    std::string records, csv;
    int written = 0;
    for (const int size : sizes) {
      for (; written < size; ++written) {
        const std::vector<std::string> v = values(written + 1);
        records += record(v);
        for (std::size_t f = 0; f < v.size(); ++f) csv += (f ? "," : "") + without_trailing_blanks(v[f]);
        csv += '\n';
      }
      machine.put_file('A', data_name(size) + ".ADA",
                       testing::data_file_header_record("BENCH", record_length, size + 1) + records);
      machine.put_file('A', csv_name(size), csv);
    }
  }
  ScriptedMachine machine;
};

BenchFiles& bench_files() {
  static BenchFiles files;
  return files;
}

double ms_since(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// The whole run: select, sort, read in sorted order, copy, finish the header.
int copy_sorted(Disk& disk, int size, bool numeric) {
  DataFileReader file;
  if (file.open(disk, 'A', data_name(size)) != dos::ok || file.read_header().check != HeaderCheck::valid)
    std::abort();
  file.set_widths(widths());
  const Criteria c = criteria(numeric);
  SortList list(static_cast<std::size_t>(screen_fields[*c.sort_field].width), c.numeric);
  if (build_sort_list(file, c, list) != dos::ok) std::abort();
  NewDataFileWriter writer;
  if (writer.begin(disk, 'A', "SORTED.ADA", record_length, NameTaken::replace) != dos::ok) std::abort();
  if (sorted_records_pass(file, list, true,
                          [&](const ChosenRecord& r) { return writer.copy(r.bytes) == dos::ok; }) != dos::ok)
    std::abort();
  std::string record1;
  if (file.file().read_at(0, record_length, record1) != dos::ok) std::abort();
  if (writer.finish(
          copied_header_record(record1, record_length, writer.records_copied() + 1, "03-15-1985")) != dos::ok)
    std::abort();
  return static_cast<int>(list.size());
}

double copy_sorted_ms(int size, bool numeric) {
  const auto begin = std::chrono::steady_clock::now();
  copy_sorted(bench_files().machine.disk(), size, numeric);
  return ms_since(begin);
}

// awk's selection piped into sort, its output flushed, in the data folder;
// the time includes starting them.
double awk_sort_sync_ms(int size, bool numeric) {
  const std::string folder = bench_files().machine.disk().folder('A').string();
  const std::string command =
      "cd '" + folder +
      "' && LC_ALL=C awk -F, '$5 >= \"C\" && substr($5, 1, 1) <= \"N\" && $7 + 0 >= 100 && "
      "$7 + 0 <= 90000 && index($4, \"i\")' " +
      csv_name(size) + " | LC_ALL=C sort -t, " + (numeric ? "-k7,7n" : "-k3,3") +
      " > sorted.csv && sync -d sorted.csv";
  const auto begin = std::chrono::steady_clock::now();
  if (bench::run_command({"sh", "-c", command}) != 0) std::abort();
  return ms_since(begin);
}

// The two last results hold the same records in the same order of the sort
// field (records with equal keys may stand in another order).
bool same_order(bool numeric) {
  const ScriptedMachine& machine = bench_files().machine;
  const std::string ours = machine.file('A', "SORTED.ADA");
  std::ifstream csv(machine.path('A', "sorted.csv"), std::ios::binary);
  const std::size_t key_field = numeric ? amount : last_name;
  std::size_t key_offset = 0;
  for (std::size_t f = 0; f < key_field; ++f) key_offset += static_cast<std::size_t>(screen_fields[f].width);
  const auto key_width = static_cast<std::size_t>(screen_fields[key_field].width);
  std::string line;
  std::size_t n = 1;
  while (std::getline(csv, line)) {
    std::size_t at = 0;
    for (std::size_t f = 0; f < key_field; ++f) at = line.find(',', at) + 1;
    const std::string theirs = line.substr(at, line.find(',', at) - at);
    if (ours.size() < (n + 1) * record_length) return false;
    const std::string mine =
        without_trailing_blanks(std::string_view(ours).substr(n * record_length + key_offset, key_width));
    if (numeric ? number_value(mine) != number_value(theirs) : mine != theirs) return false;
    ++n;
  }
  return n * record_length == ours.size();
}

// The run alone in a process of its own (this program started again with
// --copy-once), so that its peak memory is the run's and the libraries', not
// the bench's: the child's peak resident memory in MB.
double peak_rss_mb_of_one_run(int size, bool numeric) {
  std::string self = "/proc/self/exe", flag = "--copy-once",
              folder = bench_files().machine.disk().folder('A').string(), count = std::to_string(size),
              kind = numeric ? "numeric" : "text";
  char* argv[] = {self.data(), flag.data(), folder.data(), count.data(), kind.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ) != 0) std::abort();
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Each round runs every size, ours and then theirs; a size's ratio is the
// median of its rounds' ratios, and the growth the median of the rounds'
// ratios of our time at 32,766 records to ours at 20,000.
template <typename Ours, typename Theirs>
void sizes_turn_about(benchmark::State& state, int rounds, Ours ours, Theirs theirs) {
  std::array<std::vector<double>, sizes.size()> our_ms, their_ms, ratios;
  std::vector<double> growth;
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t s = 0; s < sizes.size(); ++s) {
      our_ms[s].push_back(ours(sizes[s]));
      their_ms[s].push_back(theirs(sizes[s]));
      ratios[s].push_back(our_ms[s].back() / their_ms[s].back());
    }
    growth.push_back(our_ms[growth_to].back() / our_ms[growth_from].back());
  }
  for (std::size_t s = 0; s < sizes.size(); ++s) {
    const std::string n = std::to_string(sizes[s]);
    state.counters["kor9_ms_" + n] = bench::median(our_ms[s]);
    state.counters["awk_sort_sync_ms_" + n] = bench::median(their_ms[s]);
    state.counters["ratio_" + n] = bench::median(ratios[s]);
  }
  state.counters["growth_32766_over_20000"] = bench::median(growth);
}

void BM_CopySortedAgainstAwkSortSync(benchmark::State& state, bool numeric) {
  bench_files();
  for (auto _ : state) {
    sizes_turn_about(
        state, bench::rounds(11), [&](int size) { return copy_sorted_ms(size, numeric); },
        [&](int size) { return awk_sort_sync_ms(size, numeric); });
  }
  for (const int size : sizes) {
    copy_sorted_ms(size, numeric);
    awk_sort_sync_ms(size, numeric);
    if (!same_order(numeric)) state.SkipWithError("the two orders differ");
  }
  state.counters["peak_rss_MB"] = peak_rss_mb_of_one_run(sizes.back(), numeric);
}
BENCHMARK_CAPTURE(BM_CopySortedAgainstAwkSortSync, text_20_bytes, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CopySortedAgainstAwkSortSync, numeric_12_bytes, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// kor9sort in a pseudo-terminal, at its first question in the folder of the
// bench files. Each run is action F5 with the text sort's criteria into
// SORTED.ADA: the sort step (from the answer that ends the criteria to the
// screen that asks to start) and the copy (from that key to the screen that
// says it is through), one after the other.
class SortInTerminal {
 public:
  explicit SortInTerminal(benchmark::State& state) : sort_(state, "kor9sort", bench_files().machine.base()) {
    sort_.expect("What drive is the Data file Stored?");
    sort_.terminal().wait_quiet();
  }

  // Wall ms of the sort step and the copy of one run.
  double copy_run(int size) {
    std::filesystem::remove(bench_files().machine.path('A', "SORTED.ADA"));
    const std::string erase(8, '\x7f');  // the name a prompt starts from
    sort_.step("a\r", "Name of Data File?");
    sort_.step(erase + data_name(size) + "\r", "Press the function key for the desired action");
    sort_.step(e2e::function_key_bytes(5), "To what disk drive is the New File to go?");
    sort_.step("a\r", "Name of Data File to print to?");
    sort_.step(erase + "SORTED\r", "WHICH DATA FIELD TO SORT ON?");
    for (const e2e::KeysAndScreen& answer : criteria_keys) sort_.step(answer.keys, answer.shows);
    const double sorting = timed("n\r", "Press any key when you are ready to start printing.");
    const double copying = timed("x", "Press any key to continue - ");
    sort_.step("x", "What drive is the Data file Stored?");
    sort_.terminal().wait_quiet(std::chrono::milliseconds(30));
    return sorting + copying;
  }

  // Ends the program: its peak resident memory in MB.
  double end_and_peak_rss_mb() {
    sort_.terminal().signal(SIGTERM);
    if (!sort_.terminal().wait_exit()) std::abort();
    return static_cast<double>(sort_.terminal().usage().ru_maxrss) / 1024.0;
  }

 private:
  // The answers up to the last review question, each with what the screen
  // shows once it is taken.
  static constexpr e2e::KeysAndScreen criteria_keys[] = {
      {"LAST\r", "WHICH DATA FIELD TO SELECT ON?"},
      {"STATE\r", "WHICH DATA FIELD TO SELECT ON?"},
      {"AMOUNT\r", "WHICH DATA FIELD TO SELECT ON?"},
      {"\r", "SORT/SELECT FIELDS PICKED -- any changes (y/n)"},
      {"n\r", "WHICH DATA FIELD TO SEARCH ON?"},
      {"CITY\r", "WHICH DATA FIELD TO SEARCH ON?"},
      {"\r", "sort/select/SEARCH FIELDS PICKED -- any changes (y/n)"},
      {"n\r", "Sort in Ascending Order?"},
      {"\r", "select from:"},
      {"C\r", "select to:"},
      {"N\r", "AMOUNT:"},
      {"100\r", "select to:"},
      {"90000\r", "SORT/SELECT RANGES PICKED -- any changes (y/n)"},
      {"n\r", "search for:"},
      {"i\r", "search not:"},
      {"\r", "SORT/SELECT/SEARCH RANGES PICKED -- any changes (y/n)"},
  };

  // Ms from the keys to the first sight of text, the terminal quiet before.
  double timed(const std::string& keys, const char* text) {
    return sort_.timed([&] {
      sort_.terminal().send(keys);
      sort_.terminal().wait_until(
          [&] { return sort_.terminal().screen_text().find(text) != std::string::npos; },
          std::chrono::seconds(60));
    });
  }

  bench::BenchTerminal sort_;
};

void BM_RealProgramCopiesSortedAgainstAwkSortSync(benchmark::State& state) {
  bench_files();
  for (auto _ : state) {
    SortInTerminal sort(state);
    sizes_turn_about(
        state, bench::rounds(11), [&](int size) { return sort.copy_run(size); },
        [](int size) { return awk_sort_sync_ms(size, false); });
    state.counters["peak_rss_MB"] = sort.end_and_peak_rss_mb();
  }
  if (!same_order(false)) state.SkipWithError("the two orders differ");
  // The same program ended at its first question, for what the runs added.
  state.counters["peak_rss_MB_at_start"] = SortInTerminal(state).end_and_peak_rss_mb();
}
BENCHMARK(BM_RealProgramCopiesSortedAgainstAwkSortSync)->Unit(benchmark::kMillisecond)->Iterations(1);

// The child of peak_rss_mb_of_one_run: one run on the bench files in folder.
int copy_once(const char* folder, int size, bool numeric) {
  Config config;
  config.drive_folder[0] = folder;
  ScriptedMachine machine(config);
  return copy_sorted(machine.disk(), size, numeric) > 0 ? 0 : 1;
}

}  // namespace
}  // namespace kor9

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == "--copy-once")
    return kor9::copy_once(argv[2], std::atoi(argv[3]), std::string_view(argv[4]) == "numeric");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
