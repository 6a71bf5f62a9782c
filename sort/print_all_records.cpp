/*
 * Runs the records of a data file through a per-record action, from the setup screen to the
 * question at the end of the run. A restart at any stage goes back to the setup screen and then to
 * the first record; a refused setup, an error or a cancel leaves the loop.
 */
#include "sort/print_all_records.h"

#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "sort/selection_scan.h"

namespace kor9 {

namespace {

// Every record through the per-record action; false when the run is over (an error or
// a cancel), with result telling a restart from the end of the records.
bool print_records(DataFile& file, PerRecordAction& per_record, StepResult& result) {
  result = StepResult::next;
  DataFileReader& reader = file.reader();
  std::vector<std::string_view> values;
  const DosStatus error = reader.for_each_data_record([&](int number, std::string_view bytes) {
    reader.values(bytes, values);
    result = per_record.print_step(ChosenRecord{number, bytes, values});
    // Anything but next stops the reading, and result keeps the reason for the caller.
    return result == StepResult::next;
  });
  if (error != dos::ok) return false;
  // A restart counts as true, so that the caller looks at result and loops instead of leaving.
  return result == StepResult::next || result == StepResult::restart;
}

}  // namespace

void print_all_records_run(SortProgram& program, DataFile& file, PerRecordAction& per_record) {
  Screen& screen = program.machine.screen();
  for (;;) {
    program.console.normal_colours();
    screen.clear();
    program.console.show_at(10, 8, "Print all records");
    screen.new_line();
    if (!printing_setup_screen(program, Action::all_records, per_record, std::nullopt) || !per_record.start())
      return;
    StepResult result = StepResult::next;
    if (!print_records(file, per_record, result)) return;
    if (result == StepResult::restart) continue;
    // A form that takes several records can still be open after the last one; the final pass
    // completes it before the end-of-run question.
    if (per_record.form_in_progress()) {
      result = per_record.final_pass();
      if (result == StepResult::abandon) return;
      if (result == StepResult::restart) continue;
    }
    if (end_of_run(program, Action::all_records, per_record) == RunEnd::done) return;
  }
}

}  // namespace kor9
