#pragma once
// A real program in a pseudo-terminal, driven by a benchmark: keys in, then
// a wait for the screen that answers them; a screen that does not come
// fails the benchmark with its text. Timed steps give their wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::bench {

class BenchTerminal {
 public:
  BenchTerminal(benchmark::State& state, const std::string& program, const std::filesystem::path& folder)
      : state_(state), terminal_({e2e::program_path(program), folder, {}}) {}

  void expect(const char* text) {
    if (!terminal_.wait_for_text(text, std::chrono::seconds(60))) state_.SkipWithError(text);
  }
  void step(const std::string& keys, const char* text) {
    terminal_.send(keys);
    expect(text);
  }
  // Waits until row 25 starts with text.
  void step_to_row_25(const std::string& keys, const char* text) {
    terminal_.send(keys);
    if (!terminal_.wait_until([&] { return terminal_.row_text(25).starts_with(text); },
                              std::chrono::seconds(60)))
      state_.SkipWithError(text);
  }
  // Milliseconds from sending keys to the screen that answers them, the
  // terminal quiet before.
  template <class Step>
  double timed(Step&& answered) {
    terminal_.wait_quiet(std::chrono::milliseconds(30));
    const auto begin = std::chrono::steady_clock::now();
    answered();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  }

  e2e::PtyTerminal& terminal() { return terminal_; }

 private:
  benchmark::State& state_;
  e2e::PtyTerminal terminal_;
};

}  // namespace kor9::bench
