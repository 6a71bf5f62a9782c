// Action F5 on a full data file (32,766 records of 100 bytes, 10 fields):
// two select ranges and one search text choose the records, every chosen
// record is sorted on a 20-byte text field (and, apart, on a 12-byte numeric
// field) and copied into a new data file. The yardstick, in the same run:
// awk doing the same selection on the same records as CSV, piped into
// `LC_ALL=C sort -t, -k3,3` (or `-k7,7n`).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_file.h"
#include "common/formats/data_file_format.h"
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
constexpr int record_count = 32766;

// ID, FIRST, LAST, CITY, STATE, ZIP, AMOUNT, DATE, PHONE, NOTE.
const std::vector<int> widths = {6, 12, 20, 14, 2, 6, 12, 10, 12, 6};
constexpr std::size_t last_name = 2, city = 3, state = 4, amount = 6;

std::vector<DataField> fields() {
  std::vector<DataField> out;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    DataField field;
    field.name = "F" + std::to_string(i + 1);
    field.width = widths[i];
    field.offset = offset;
    offset += static_cast<std::size_t>(widths[i]);
    out.push_back(field);
  }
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
  for (std::size_t i = 0; i < widths.size(); ++i) {
    std::string value = v[i];
    value.resize(static_cast<std::size_t>(widths[i]), ' ');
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

constexpr const char* awk_selection =
    "LC_ALL=C awk -F, '$5 >= \"C\" && substr($5, 1, 1) <= \"N\" && $7 + 0 >= 100 && $7 + 0 <= 90000 && "
    "index($4, \"i\")' data.csv";

// The data file and the same records as CSV on drive A of a scripted machine,
// written in pieces so the bench stays small in memory.
struct BenchFiles {
  BenchFiles() {
    File out;
    if (machine.disk().open('A', "BENCH.ADA", OpenMode::create, out) != dos::ok) std::abort();
    std::ofstream csv(machine.path('A', "data.csv"), std::ios::binary);
    std::string bytes = testing::data_file_header_record("BENCH", record_length, record_count + 1);
    for (int i = 1; i <= record_count; ++i) {
      const std::vector<std::string> v = values(i);
      bytes += record(v);
      for (std::size_t f = 0; f < v.size(); ++f) csv << (f ? "," : "") << without_trailing_blanks(v[f]);
      csv << '\n';
      if (bytes.size() >= (1 << 20) || i == record_count) {
        if (out.write(bytes) != dos::ok) std::abort();
        bytes.clear();
      }
    }
  }
  ScriptedMachine machine;
};

BenchFiles& bench_files() {
  static BenchFiles files;
  return files;
}

// The whole run: select, sort, read in sorted order, copy, finish the header.
int copy_sorted(Disk& disk, bool numeric) {
  DataFileReader file;
  if (file.open(disk, 'A', "BENCH") != dos::ok || file.read_header().check != HeaderCheck::valid)
    std::abort();
  file.set_widths(widths);
  const Criteria c = criteria(numeric);
  SortList list(static_cast<std::size_t>(widths[*c.sort_field]), c.numeric);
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

// awk's selection piped into sort, in the data folder; the time includes starting them.
void awk_and_sort(bool numeric) {
  const std::string folder = bench_files().machine.disk().folder('A').string();
  std::string command = std::string("cd '") + folder + "' && " + awk_selection + " | LC_ALL=C sort -t, " +
                        (numeric ? "-k7,7n" : "-k3,3") + " > sorted.csv";
  std::string sh = "sh", c = "-c";
  char* argv[] = {sh.data(), c.data(), command.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "sh", nullptr, nullptr, argv, environ) != 0) std::abort();
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

// The two results hold the same records in the same order of the sort field
// (records with equal keys may stand in another order).
void check_same_order(bool numeric) {
  const ScriptedMachine& machine = bench_files().machine;
  const std::string ours = machine.file('A', "SORTED.ADA");
  std::ifstream csv(machine.path('A', "sorted.csv"), std::ios::binary);
  const DataField key = fields()[numeric ? amount : last_name];
  std::string line;
  std::size_t n = 1;
  while (std::getline(csv, line)) {
    std::size_t at = 0;
    for (std::size_t f = 0; f < (numeric ? amount : last_name); ++f) at = line.find(',', at) + 1;
    const std::string theirs = line.substr(at, line.find(',', at) - at);
    const std::string mine =
        without_trailing_blanks(std::string_view(ours).substr(n * record_length + key.offset, key.width));
    if (numeric ? number_value(mine) != number_value(theirs) : mine != theirs) std::abort();
    ++n;
  }
  if (n * record_length != ours.size()) std::abort();
}

// The run alone in a process of its own (this program started again with
// --copy-once), so that its peak memory is the run's and the libraries', not
// the bench's: the child's peak resident memory in MB.
double peak_rss_mb_of_one_run(bool numeric) {
  std::string self = "/proc/self/exe", flag = "--copy-once",
              folder = bench_files().machine.disk().folder('A').string(), kind = numeric ? "numeric" : "text";
  char* argv[] = {self.data(), flag.data(), folder.data(), kind.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ) != 0) std::abort();
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Both, turn about, so the ratio compares them under the same conditions.
void BM_CopySortedAgainstAwkAndSort(benchmark::State& state, bool numeric) {
  bench_files();
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, theirs{};
  int chosen = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    chosen = copy_sorted(bench_files().machine.disk(), numeric);
    const auto t1 = Clock::now();
    awk_and_sort(numeric);
    const auto t2 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
  }
  check_same_order(numeric);
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["chosen"] = chosen;
  state.counters["kor9_ms"] = ms(ours);
  state.counters["awk_sort_ms"] = ms(theirs);
  state.counters["ratio"] = ms(ours) / ms(theirs);
  state.counters["peak_rss_MB"] = peak_rss_mb_of_one_run(numeric);
}
BENCHMARK_CAPTURE(BM_CopySortedAgainstAwkAndSort, text_20_bytes, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CopySortedAgainstAwkAndSort, numeric_12_bytes, true)->Unit(benchmark::kMillisecond);

// The child of peak_rss_mb_of_one_run: one run on the bench files in folder.
int copy_once(const char* folder, bool numeric) {
  Config config;
  config.drive_folder[0] = folder;
  ScriptedMachine machine(config);
  return copy_sorted(machine.disk(), numeric) > 0 ? 0 : 1;
}

}  // namespace
}  // namespace kor9

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--copy-once")
    return kor9::copy_once(argv[2], std::string_view(argv[3]) == "numeric");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
