// A print run of 100 pages to a PDF file, as kor9sort sends a letter run to
// the printer line by line, against enscript and ps2pdf making a PDF of the
// same text, turn about in the same run (the yardstick: within 2 times its
// time), with the ratio of the medians; and the program's first run apart,
// which loads the print module and its font, with its ratio to the same
// yardstick.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_data_file.h"
#include "bench/peer_turns.h"
#include "platform/config.h"
#include "platform/printer.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

constexpr int pages = 100;
constexpr int lines_per_page = 66;

// 100 pages of a letter: 50 lines of text and 16 blank ones each.
std::vector<std::string> letter_lines() {
  const char* words[] = {"Dear",    "customer,", "thank",  "you", "for",  "your",    "order",
                         "of",      "the",       "12th;",  "we",  "are",  "pleased", "to",
                         "confirm", "delivery",  "within", "ten", "days."};
  std::vector<std::string> lines;
  for (int page = 0; page < pages; ++page) {
    for (int line = 0; line < lines_per_page; ++line) {
      std::string text;
      if (line < 50) {
        for (int w = 0; text.size() < 60; ++w) text += std::string(words[(page + line + w) % 19]) + " ";
      }
      lines.push_back(text);
    }
  }
  return lines;
}

struct Folder {
  ScriptedMachine machine;  // its temporary folder goes with it
  std::filesystem::path path = machine.base();
};

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// The run to the PDF printer and the yardstick on the same text, turn about;
// the printer's module is loaded by its first run, as a program's is.
void BM_PdfRunAgainstEnscriptAndPs2pdf(benchmark::State& state) {
  const std::vector<std::string> lines = letter_lines();
  Folder folder;
  Config config;
  config.printer = "pdf:BENCH.PDF";
  ErrorSink* errors = nullptr;
  const auto printer = make_printer(config, folder.path, errors);
  const std::string text = (folder.path / "bench.txt").string();
  {
    std::ofstream out(text);
    for (const std::string& line : lines) out << line << "\n";
  }
  const std::string pdf = (folder.path / "bench.pdf").string();
  const auto print_run = [&] {
    std::filesystem::remove(folder.path / "BENCH.PDF");
    const auto begin = Clock::now();
    if (printer->open("BENCH") != dos::ok) std::abort();
    for (const std::string& line : lines) {
      if (printer->write(line + "\n\r") != dos::ok) std::abort();
    }
    if (printer->close() != dos::ok) std::abort();
    return ms_since(begin);
  };
  const auto enscript = [&] {
    const auto begin = Clock::now();
    if (bench::run_command(
            {"sh", "-c", "enscript -q -B -L 66 -f Courier10 -p - '" + text + "' | ps2pdf - '" + pdf + "'"}) !=
        0)
      std::abort();
    return ms_since(begin);
  };
  for (auto _ : state) {
    // A program's first run also loads the module and finds the font.
    state.counters["first_pdf_ms"] = print_run();
    bench::turn_about(state, bench::rounds(7), "pdf_ms", print_run, "enscript_ps2pdf_ms", enscript);
    // The first run against the yardstick's median of the same run.
    state.counters["first_ratio"] = state.counters["first_pdf_ms"] / state.counters["enscript_ps2pdf_ms"];
  }
}
BENCHMARK(BM_PdfRunAgainstEnscriptAndPs2pdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kor9

BENCHMARK_MAIN();
