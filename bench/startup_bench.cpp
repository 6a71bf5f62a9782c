// Start-up, program switch and memory of the real programs in a
// pseudo-terminal, each measured turn about with sqlite3 started the same
// way: from fork to the first full screen (sqlite3's prompt), the peak
// resident memory there, and the program switches F2 and F1 against a fresh
// start of the program switched to. Ratios are ours over the yardstick's.
// The floor is measured the same way: kor9_startup_floor shows the main
// menu's screen through ncurses and does nothing else, and with --loaded
// only loads the shared libraries (the C and C++ libraries, ncurses).
//
// KOR9_BENCH_ROUNDS sets the rounds (default 21).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/peer_turns.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using bench::rounds;
using bench::turn_about;

constexpr const char* main_menu = "Press the function key for the desired action";
constexpr const char* designer_menu = "Print Form/Display Screen Menu";

// A program and the text that shows its first screen is complete.
struct Start {
  std::string path;
  std::string shown;
  std::vector<std::string> arguments = {};
};

Start sqlite3() { return {"/usr/bin/sqlite3", "sqlite> "}; }

using bench::ms_since;

// The peak resident memory of pid so far, in MB.
double peak_mb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
  }
  return 0;
}

// A folder with the samples, where each program finds what its first screen needs.
const fs::path& samples_folder() {
  static TempFolder folder;
  static bool copied = false;
  if (!copied) {
    fs::copy(KOR9_SAMPLES_DIR, folder.path(), fs::copy_options::recursive);
    copied = true;
  }
  return folder.path();
}

// Milliseconds from fork to the first full screen; with memory, the peak
// resident MB there instead.
double start(benchmark::State& state, const Start& program, bool memory = false) {
  const auto begin = Clock::now();
  PtyOptions options{program.path, samples_folder(), {}};
  options.arguments = program.arguments;
  PtyTerminal terminal(options);
  if (!terminal.wait_until([&] { return terminal.screen_text().find(program.shown) != std::string::npos; })) {
    state.SkipWithError(("no first screen from " + program.path).c_str());
  }
  const double elapsed = ms_since(begin);
  return memory ? peak_mb(terminal.pid()) : elapsed;
}

void BM_StartToFirstScreen(benchmark::State& state, const Start& program) {
  for (auto _ : state) {
    turn_about(
        state, rounds(21), "ms", [&] { return start(state, program); }, "sqlite3_ms",
        [&] { return start(state, sqlite3()); });
  }
}
// Each program, and the floor, by the name its results carry.
struct Measured {
  std::string name;
  Start start;
};

const std::vector<Measured>& measured() {
  static const std::vector<Measured> all{
      {"kor9data", {program_path("kor9data"), main_menu}},
      {"kor9form", {program_path("kor9form"), designer_menu}},
      {"kor9sort", {program_path("kor9sort"), "What drive is the Data file Stored?"}},
      {"kor9demo", {program_path("kor9demo"), "Press any key to continue"}},
      {"floor_ncurses_menu", {program_path("kor9_startup_floor"), main_menu}},
      {"floor_libraries_loaded", {program_path("kor9_startup_floor"), main_menu, {"--loaded"}}}};
  return all;
}

// Each of them under family/name, one iteration of its turns.
bool register_each(const std::string& family, void (*measure)(benchmark::State&, const Start&),
                   bool with_loaded_floor) {
  for (const Measured& program : measured()) {
    if (!with_loaded_floor && !program.start.arguments.empty()) continue;
    benchmark::RegisterBenchmark((family + "/" + program.name).c_str(), measure, program.start)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}
const bool starts_registered = register_each("BM_StartToFirstScreen", BM_StartToFirstScreen, true);

// The command-line tool: its usage, to its end, against sqlite3's version.
double run_to_end(benchmark::State& state, const std::string& path,
                  const std::vector<std::string>& arguments) {
  const auto begin = Clock::now();
  PtyOptions options{path, samples_folder(), {}};
  options.arguments = arguments;
  PtyTerminal terminal(options);
  if (!terminal.wait_exit()) state.SkipWithError(("no end of " + path).c_str());
  return ms_since(begin);
}

void BM_Kor9csvToItsEnd(benchmark::State& state) {
  for (auto _ : state) {
    turn_about(
        state, rounds(21), "ms", [&] { return run_to_end(state, program_path("kor9csv"), {"--help"}); },
        "sqlite3_ms", [&] { return run_to_end(state, "/usr/bin/sqlite3", {"-version"}); });
  }
}
BENCHMARK(BM_Kor9csvToItsEnd)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryAtFirstScreen(benchmark::State& state, const Start& program) {
  for (auto _ : state) {
    turn_about(
        state, rounds(7), "MB", [&] { return start(state, program, true); }, "sqlite3_MB",
        [&] { return start(state, sqlite3(), true); });
  }
}
// The libraries loaded alone show no screen's memory worth comparing.
const bool memory_registered = register_each("BM_PeakMemoryAtFirstScreen", BM_PeakMemoryAtFirstScreen, false);

// F2 on the main menu to the designer's menu (or F1 there back to the main
// menu), against a fresh start of the program switched to and against
// sqlite3's start, the three turn about.
void BM_ProgramSwitch(benchmark::State& state, bool to_designer) {
  for (auto _ : state) {
    PtyTerminal terminal({program_path(to_designer ? "kor9data" : "kor9form"), samples_folder(), {}});
    const char* here = to_designer ? main_menu : designer_menu;
    const char* there = to_designer ? designer_menu : main_menu;
    if (!terminal.wait_for_text(here)) state.SkipWithError("no first screen");
    const auto shows = [&](const char* text) {
      return terminal.wait_until([&] { return terminal.screen_text().find(text) != std::string::npos; });
    };
    const auto switch_once = [&] {
      terminal.wait_quiet(std::chrono::milliseconds(30));
      const auto begin = Clock::now();
      terminal.send(function_key_bytes(to_designer ? 2 : 1));
      if (!shows(there)) state.SkipWithError("no switch");
      const double elapsed = ms_since(begin);
      terminal.wait_quiet(std::chrono::milliseconds(30));
      terminal.send(function_key_bytes(to_designer ? 1 : 2));  // and back
      if (!shows(here)) state.SkipWithError("no way back");
      return elapsed;
    };
    // Each of the three begins after the same quiet, as a key pressed or a
    // command typed by a user does: none starts while the program switched
    // back to is still settling, nor on a machine still busy with the last.
    const auto start_after_quiet = [&](const Start& program) {
      terminal.wait_quiet(std::chrono::milliseconds(30));
      return start(state, program);
    };
    const Start fresh{program_path(to_designer ? "kor9form" : "kor9data"), there};
    bench::turns(state, rounds(21),
                 {{"switch_ms", switch_once, ""},
                  {"fresh_start_ms", [&] { return start_after_quiet(fresh); }, "ratio"},
                  {"sqlite3_ms", [&] { return start_after_quiet(sqlite3()); }, "switch_per_sqlite3"}});
  }
}
BENCHMARK_CAPTURE(BM_ProgramSwitch, F2_to_the_designer, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramSwitch, F1_to_the_main_menu, false)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kor9::e2e

BENCHMARK_MAIN();
