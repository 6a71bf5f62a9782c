#include "sort/print_all_records.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/formats/record_block.h"
#include "sort/selection_scan.h"

namespace kor9 {

namespace {

// Every record through the printer; false when the run is over (an error or
// a cancel), with result telling a restart from the end of the records.
bool print_records(DataFile& file, RecordPrinter& printer, StepResult& result) {
  result = StepResult::next;
  const int length = file.record_length();
  const int last = file.last_record_number();
  const int per_block = records_per_block(length);
  std::string block;
  std::vector<std::string_view> values;
  for (int first = 2; first <= last; first += per_block) {
    const int count = std::min(per_block, last - first + 1);
    if (read_record_block(file.file(), first, count, length, block) != 0) return false;
    for (int i = 0; i < count; ++i) {
      const std::string_view bytes = std::string_view(block).substr(
          static_cast<std::size_t>(i) * static_cast<std::size_t>(length), static_cast<std::size_t>(length));
      unpack_views(bytes, file.fields(), values);
      result = printer.print_step(ChosenRecord{first + i, bytes, values});
      if (result != StepResult::next) return result == StepResult::restart;
    }
  }
  return true;
}

}  // namespace

void print_all_records_run(SortProgram& program, DataFile& file, RecordPrinter& printer) {
  Screen& screen = program.machine.screen();
  for (;;) {
    program.console.normal_colours();
    screen.clear();
    program.console.show_at(10, 8, "Print all records");
    screen.new_line();
    if (!printing_setup_screen(program, Action::all_records, printer, std::nullopt) || !printer.start())
      return;
    StepResult result = StepResult::next;
    if (!print_records(file, printer, result)) return;
    if (result == StepResult::restart) continue;
    if (printer.form_in_progress()) {
      result = printer.final_pass();
      if (result == StepResult::abandon) return;
      if (result == StepResult::restart) continue;
    }
    if (end_of_run(program, Action::all_records, printer) == RunEnd::done) return;
  }
}

}  // namespace kor9
