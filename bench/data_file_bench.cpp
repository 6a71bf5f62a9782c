// Adding a record to a data file that is nearly full (32,766 records of 100
// bytes after it): the record and the header are written and flushed to disk
// under the file's lock, as the record writer does after " ANY CHANGES? n".
#include <benchmark/benchmark.h>

#include <string>

#include "common/data_file.h"
#include "common/formats/data_file_format.h"
#include "common/formats/display_screen_file.h"
#include "main/main_program.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9 {
namespace {

constexpr int record_length = 100;
constexpr int last_before = kMaxRecordNumber - 1;  // the header and 32,765 data records

void add_record_to_a_large_file(benchmark::State& state) {
  ScriptedMachine machine;
  MainProgram program(machine);
  machine.put_file('A', "FORM.dsp",
                   write_display_screen({{"NAME ", 2, 1, 40}, {"CITY ", 4, 1, 40}, {"TEL ", 6, 1, 20}}));
  std::string bytes = testing::data_file_header_record("FORM", record_length, last_before, "12-22-2026");
  bytes.resize(static_cast<std::size_t>(last_before) * record_length, 'x');
  machine.put_file('A', "BIG.ADA", bytes);

  DataFile file(program);
  if (file.open('A', "BIG") != OpenResult::opened) {
    state.SkipWithError("the data file did not open");
    return;
  }
  file.fields()[0].value = "Smith";
  file.fields()[1].value = "Boston";
  file.fields()[2].value = "555-1234";
  for (auto _ : state) {
    if (!file.append_record()) {
      state.SkipWithError("the append failed");
      return;
    }
    state.PauseTiming();
    // Make room again for the next round.
    file.update_last_record_number(last_before);
    state.ResumeTiming();
  }
}
BENCHMARK(add_record_to_a_large_file)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kor9

BENCHMARK_MAIN();
