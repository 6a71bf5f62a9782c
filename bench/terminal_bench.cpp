// What the programs cost on a terminal, measured on the real executables in
// a pseudo-terminal: CPU while idle at the main menu, bytes written for a
// typed character and for the whole menu, time to the first menu and time
// to switch programs; CPU while the demonstration plays.
//
// KOR9_BENCH_IDLE_SECONDS sets the idle time (default 10).
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

constexpr const char* menu_prompt = "Press the function key for the desired action";
using Clock = std::chrono::steady_clock;

double cpu_ms(pid_t pid) {
  clockid_t clock;
  timespec t{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int idle_seconds() {
  const char* value = std::getenv("KOR9_BENCH_IDLE_SECONDS");
  const int seconds = value ? std::atoi(value) : 10;
  return seconds > 0 ? seconds : 10;
}

void check(benchmark::State& state, bool ok, const char* what) {
  if (!ok) state.SkipWithError(what);
}

void BM_IdleCpuAtMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    TempFolder folder;
    PtyTerminal terminal({program_path("kor9data"), folder.path(), {}});
    check(state, terminal.wait_for_text(menu_prompt), "no main menu");
    terminal.wait_quiet();
    const double before = cpu_ms(terminal.pid());
    terminal.pump(std::chrono::seconds(idle_seconds()));
    const double after = cpu_ms(terminal.pid());
    check(state, before >= 0 && after >= 0, "cannot read the program's CPU time");
    state.counters["start_cpu_ms"] = before;
    state.counters["idle_cpu_ms"] = after - before;
    state.counters["idle_s"] = idle_seconds();
  }
}
BENCHMARK(BM_IdleCpuAtMainMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

// The demonstration playing section 1 of samples/demo (typing, displays,
// pauses) for the idle time: its CPU beside the 2 % of one core it may use.
void BM_DemoPlayingCpu(benchmark::State& state) {
  for (auto _ : state) {
    TempFolder folder;
    std::filesystem::copy(std::filesystem::path(KOR9_SAMPLES_DIR) / "demo", folder.path());
    PtyTerminal terminal({program_path("kor9demo"), folder.path(), {}});
    check(state, terminal.wait_for_text("Press any key to continue"), "no credits screen");
    terminal.send("\r");
    check(state, terminal.wait_for_text("Press the correct function key"), "no demonstration menu");
    terminal.send(function_key_bytes(2));
    check(state, terminal.wait_for_text("press any key to begin"), "section 1 did not load");
    terminal.send(" ");
    const double before = cpu_ms(terminal.pid());
    terminal.pump(std::chrono::seconds(idle_seconds()));
    const double after = cpu_ms(terminal.pid());
    check(state, before >= 0 && after >= 0, "cannot read the program's CPU time");
    state.counters["play_cpu_ms"] = after - before;
    state.counters["play_cpu_percent"] = (after - before) / (idle_seconds() * 10.0);
    state.counters["limit_percent"] = 2;
    state.counters["play_s"] = idle_seconds();
  }
}
BENCHMARK(BM_DemoPlayingCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

// One character typed into the drive prompt of adding records.
void BM_BytesForOneTypedCharacter(benchmark::State& state) {
  for (auto _ : state) {
    TempFolder folder;
    PtyTerminal terminal({program_path("kor9data"), folder.path(), {}});
    check(state, terminal.wait_for_text(menu_prompt), "no main menu");
    terminal.send(function_key_bytes(4));
    check(state, terminal.wait_for_text("Data File Maintenance Menu"), "no maintenance menu");
    terminal.send(function_key_bytes(4));
    check(state, terminal.wait_for_text("On what drive is the Data File?"), "no drive prompt");
    terminal.wait_quiet();
    const std::size_t before = terminal.output().size();
    terminal.send("c");
    check(state, terminal.wait_for_text("Data File? c:"), "the character was not shown");
    terminal.wait_quiet();
    state.counters["bytes"] = static_cast<double>(terminal.output().size() - before);
  }
}
BENCHMARK(BM_BytesForOneTypedCharacter)->Iterations(3)->Unit(benchmark::kMillisecond);

// Everything written from the start until the main menu stands: set-up of
// the terminal, clearing it and drawing the menu.
void BM_BytesToDrawMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    TempFolder folder;
    PtyTerminal terminal({program_path("kor9data"), folder.path(), {}});
    check(state, terminal.wait_for_text(menu_prompt), "no main menu");
    terminal.wait_quiet();
    state.counters["bytes"] = static_cast<double>(terminal.output().size());
  }
}
BENCHMARK(BM_BytesToDrawMainMenu)->Iterations(3)->Unit(benchmark::kMillisecond);

bool shows(const PtyTerminal& terminal, const char* text) {
  return terminal.screen_text().find(text) != std::string::npos;
}

// From fork to the main menu on the terminal.
void BM_StartToMainMenu(benchmark::State& state) {
  TempFolder folder;
  for (auto _ : state) {
    const auto start = Clock::now();
    PtyTerminal terminal({program_path("kor9data"), folder.path(), {}});
    check(state, terminal.wait_until([&] { return shows(terminal, menu_prompt); }), "no main menu");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_StartToMainMenu)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// From F2 on the main menu to the designer's first screen, and back.
void BM_ProgramSwitch(benchmark::State& state) {
  TempFolder folder;
  PtyTerminal terminal({program_path("kor9data"), folder.path(), {}});
  check(state, terminal.wait_for_text(menu_prompt), "no main menu");
  terminal.wait_quiet();
  for (auto _ : state) {
    const auto start = Clock::now();
    terminal.send(function_key_bytes(2));
    check(state, terminal.wait_until([&] { return shows(terminal, "Print Form/Display Screen Menu"); }),
          "no designer menu");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.PauseTiming();
    terminal.wait_quiet(std::chrono::milliseconds(30));
    terminal.send(function_key_bytes(1));
    check(state, terminal.wait_for_text(menu_prompt), "no way back to the main menu");
    terminal.wait_quiet(std::chrono::milliseconds(30));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ProgramSwitch)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kor9::e2e

BENCHMARK_MAIN();
