// Printing a full data file (32,766 records of 100 bytes) through a 20-line
// letter form with five field references to an out file, as action F4 does,
// beside awk making the same bytes from the same records as CSV, in the same
// run. The two outputs are compared once, byte for byte. The print step is
// measured in the process, and the real kor9sort in a pseudo-terminal from
// the key that starts the run to the screen that says it is through, turn
// about with awk whose file is flushed to disk (sync -f) as the out file is.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_terminal.h"
#include "bench/peer_turns.h"
#include "common/data_file.h"
#include "common/formats/display_screen_file.h"
#include "platform/scripted_machine.h"
#include "sort/print_form_printer.h"
#include "sort/selection_scan.h"
#include "sort/sort_program.h"
#include "tests/scenario/data_file_bytes.h"

extern char** environ;

namespace kor9 {
namespace {

constexpr int record_length = 100;
constexpr int record_count = 32766;

const std::vector<ScreenField> fields = {{"NAME:", 2, 5, 20}, {"STREET:", 3, 5, 25}, {"CITY:", 4, 5, 20},
                                         {"ZIP:", 5, 5, 10},  {"AMOUNT:", 6, 5, 10}, {"NOTES:", 7, 5, 15}};

const std::vector<std::string> body = {
    "thank you for your order of last month. We are glad to tell you that",
    "everything you asked for has been sent today and should reach you",
    "within the week. Should anything be missing or damaged on arrival,",
    "please write to us at the address above and we will put it right.",
    "",
    "Our new catalogue will follow in the spring. As a customer of many",
    "years you will find a small voucher with it, to be used on any item",
    "of the catalogue until the end of the year.",
    "",
    "With our thanks for your custom and our best wishes for the season,",
    "",
    "",
};

std::string letter_form() {
  std::string form = "@, 79 , 66 , 6 \r\n@NAME:@\r\n@STREET:@\r\n@CITY:@ @ZIP:@\r\n\r\nDear @NAME:@,\r\n\r\n";
  for (const std::string& line : body) form += line + "\r\n";
  form += "Yours sincerely,\r\nThe Korvane order desk\r\n\x1a";
  return form;
}

// The same letter in awk, from the CSV: each line ends in a carriage return,
// 46 feeds fill the page of 66 lines, byte 26 closes the file.
std::string awk_program() {
  std::string rest;
  for (const std::string& line : body) rest += line + "\\r";
  rest += "Yours sincerely,\\rThe Korvane order desk\\r";
  for (int i = 0; i < 46; ++i) rest += "\\r\\n";
  return "BEGIN { FS = \",\"; rest = \"" + rest +
         "\" }\n"
         "{ printf \"%s\\r%s\\r%s %s\\r\\rDear %s,\\r\\r%s\", $1, $2, $3, $4, $1, rest }\n"
         "END { printf \"\\032\" }\n";
}

struct Values {
  std::string name, street, city, zip, amount, notes;
};

Values values_of(int i) {
  static const char* const first[] = {"John", "Mary", "Peter", "Susan", "Robert", "Linda", "James", "Karen"};
  static const char* const last[] = {"Smith", "Jones", "Brown", "Miller", "Wilson", "Taylor", "Moore"};
  static const char* const street[] = {"Main Street", "Oak Avenue", "Elm Street", "Park Road", "Hill Lane"};
  static const char* const city[] = {"Springfield", "Riverside", "Fairview", "Greenville", "Madison"};
  return {std::string(first[i % 8]) + " " + last[(i / 8) % 7],
          std::to_string(i % 997 + 1) + " " + street[i % 5],
          city[(i / 7) % 5],
          std::to_string(10000 + i % 89999),
          std::to_string(i % 5000) + ".50",
          "customer " + std::to_string(i)};
}

std::string padded(const std::string& text, int width) {
  std::string out = text;
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

// The data file, its display screen and the form on drive A, and the CSV.
struct BenchFiles {
  BenchFiles() {
    machine.put_file('A', "BENCH.DSP", write_display_screen(fields));
    machine.put_file('A', "LETTER.FRM", letter_form());
    std::string data = testing::data_file_header_record("BENCH", record_length, record_count + 1);
    std::string csv;
    for (int i = 1; i <= record_count; ++i) {
      const Values v = values_of(i);
      data += padded(v.name, 20) + padded(v.street, 25) + padded(v.city, 20) + padded(v.zip, 10) +
              padded(v.amount, 10) + padded(v.notes, 15);
      csv += v.name + "," + v.street + "," + v.city + "," + v.zip + "," + v.amount + "," + v.notes + "\n";
    }
    machine.put_file('A', "BENCH.ADA", data);
    machine.put_file('A', "BENCH.CSV", csv);
    std::ofstream(machine.path('A', "letter.awk")) << awk_program();
  }
  ScriptedMachine machine;
};

BenchFiles& bench_files() {
  static BenchFiles files;
  return files;
}

// Action F4 on every record: the out file started, each record read,
// unpacked and printed through the form, the file put under its name.
void print_to_out_file(SortProgram& program, DataFile& file, const ChosenPrintForm& form) {
  OutFile out;
  if (out.create(program.machine.disk(), 'A', "BENCH.OUT", NameTaken::replace) != dos::ok) std::abort();
  FormPrinter printer(program, file, form, Action::chosen_to_out_file, &out);
  if (!printer.start()) std::abort();
  DataFileReader& reader = file.reader();
  std::vector<std::string_view> values;
  const DosStatus error = reader.for_each_data_record([&](int number, std::string_view bytes) {
    reader.values(bytes, values);
    if (printer.print_step(ChosenRecord{number, bytes, values}) != StepResult::next) std::abort();
    return true;
  });
  if (error != dos::ok) std::abort();
  if (!printer.finish()) std::abort();
}

double cpu_ms(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

double own_cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return cpu_ms(usage);
}

// The CPU time awk used, in ms.
double awk_to_file() {
  BenchFiles& files = bench_files();
  const std::string program = files.machine.path('A', "letter.awk").string();
  const std::string csv = files.machine.path('A', "BENCH.CSV").string();
  const std::string out = files.machine.path('A', "AWK.OUT").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string awk = "awk", f = "-f", p = program, c = csv;
  char* argv[] = {awk.data(), f.data(), p.data(), c.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "awk", &actions, nullptr, argv, environ) != 0) std::abort();
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return cpu_ms(usage);
}

struct Setup {
  Setup() : program(bench_files().machine), file(program) {
    if (file.open('A', "BENCH") != OpenResult::opened) std::abort();
    form.drive = 'A';
    form.file_name = "LETTER.FRM";
    form.name = "A:LETTER.FRM";
  }
  SortProgram program;
  DataFile file;
  ChosenPrintForm form;
};

void BM_PrintLettersToOutFileAgainstAwk(benchmark::State& state) {
  Setup setup;
  ScriptedMachine& machine = bench_files().machine;
  print_to_out_file(setup.program, setup.file, setup.form);
  awk_to_file();
  if (machine.file('A', "BENCH.OUT") != machine.file('A', "AWK.OUT")) {
    state.SkipWithError("the out file and awk's output differ");
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, theirs{};
  double our_cpu = 0, their_cpu = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const double c0 = own_cpu_ms();
    print_to_out_file(setup.program, setup.file, setup.form);
    our_cpu += own_cpu_ms() - c0;
    const auto t1 = Clock::now();
    their_cpu += awk_to_file();
    const auto t2 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
  }
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["print_ms"] = ms(ours);
  state.counters["awk_ms"] = ms(theirs);
  state.counters["ratio"] = ms(ours) / ms(theirs);
  const auto per_run = [&](double total) { return total / static_cast<double>(state.iterations()); };
  state.counters["print_cpu_ms"] = per_run(our_cpu);
  state.counters["awk_cpu_ms"] = per_run(their_cpu);
  state.counters["out_MB"] = static_cast<double>(machine.file('A', "BENCH.OUT").size()) / 1e6;
}
BENCHMARK(BM_PrintLettersToOutFileAgainstAwk)->Unit(benchmark::kMillisecond)->Iterations(5);

// awk's letters to a file, flushed to disk before the end: wall ms.
double awk_to_synced_file() {
  BenchFiles& files = bench_files();
  const std::string command = "awk -f '" + files.machine.path('A', "letter.awk").string() + "' '" +
                              files.machine.path('A', "BENCH.CSV").string() + "' > '" +
                              files.machine.path('A', "AWK.OUT").string() + "' && sync -f '" +
                              files.machine.path('A', "AWK.OUT").string() + "'";
  const auto begin = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) std::abort();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// kor9sort in a pseudo-terminal, at its first question in the folder of the
// bench files; each round is action F4 with no criteria, from the key that
// starts printing to "Press any key to continue".
class SortInTerminal {
 public:
  explicit SortInTerminal(benchmark::State& state) : sort_(state, "kor9sort", bench_files().machine.base()) {
    sort_.expect("What drive is the Data file Stored?");
    sort_.terminal().wait_quiet();
  }

  // Wall ms of one run.
  double print_run() {
    std::filesystem::remove(bench_files().machine.path('A', "LETTERS.OUT"));
    const std::string erase(8, '\x7f');  // the name a prompt starts from
    sort_.step("a\r", "Name of Data File?");
    sort_.step(erase + "BENCH\r", "Press the function key for the desired action");
    sort_.step(e2e::function_key_bytes(4), "On what drive is the Out File to be stored?");
    sort_.step("a\r", "Name of Out File");
    sort_.step(erase + "LETTERS\r", "On what drive is the Print Form Stored?");
    sort_.step("a\r", "Name of Print Form File");
    sort_.terminal().wait_quiet();
    sort_.step(erase + "LETTER\r", "WHICH DATA FIELD TO SORT ON?");
    for (const e2e::KeysAndScreen& answer : e2e::no_criteria) sort_.step(answer.keys, answer.shows);
    const double elapsed = sort_.timed([&] { sort_.step("x", "Press any key to continue - "); });
    sort_.step("x", "What drive is the Data file Stored?");
    sort_.terminal().wait_quiet(std::chrono::milliseconds(30));
    return elapsed;
  }

 private:
  bench::BenchTerminal sort_;
};

void BM_RealProgramPrintsLettersAgainstAwkSynced(benchmark::State& state) {
  ScriptedMachine& machine = bench_files().machine;
  // awk's file is on drive A from here on: the out file question lists it.
  awk_to_synced_file();
  for (auto _ : state) {
    SortInTerminal sort(state);
    bench::turn_about(
        state, bench::rounds(7), "print_ms", [&] { return sort.print_run(); }, "awk_sync_ms",
        [] { return awk_to_synced_file(); });
    if (machine.file('A', "LETTERS.OUT") != machine.file('A', "AWK.OUT")) {
      state.SkipWithError("the out file and awk's output differ");
    }
  }
  state.counters["out_MB"] = static_cast<double>(machine.file('A', "AWK.OUT").size()) / 1e6;
}
BENCHMARK(BM_RealProgramPrintsLettersAgainstAwkSynced)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kor9

BENCHMARK_MAIN();
