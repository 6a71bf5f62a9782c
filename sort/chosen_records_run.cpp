#include "sort/chosen_records_run.h"

#include <initializer_list>
#include <string>

#include "common/data_file.h"
#include "common/formats/data_file_format.h"
#include "platform/dos_error.h"
#include "sort/criteria_entry.h"
#include "sort/print_controls.h"
#include "sort/sorted_order.h"

namespace kor9 {

namespace {

// The sort list is budgeted from a fixed amount of text storage that holds
// the sort list of the largest data file, every key the whole field: the
// budget only shows as R.
constexpr double kSortBudget = 4.0 * (kMaxRecordNumber - 1 + 1000);

// F2 at the end of a run, before the count is shown again.
constexpr Tone restart_tones[] = {{222, 2}, {444, 4}, {888, 6}};

// A run of tones of one length from one frequency to another in even steps.
struct ToneSweep {
  int from_hz;
  int to_hz;
  int step_hz;  // below 0 for a sweep down
  int ticks;
};

// The end of a run: a sweep up, then a shorter one down.
constexpr ToneSweep end_signal[] = {{100, 4600, 500, 2}, {1000, 200, -100, 2}};

void sound(Machine& machine, const ToneSweep& sweep) {
  for (int hz = sweep.from_hz; sweep.step_hz > 0 ? hz <= sweep.to_hz : hz >= sweep.to_hz; hz += sweep.step_hz)
    machine.tone(hz, sweep.ticks);
}

void show_number_row(Screen& screen, int row, int column, std::initializer_list<double> numbers) {
  screen.locate(row, column);
  for (const double n : numbers) screen.print_number(n);
}

void insufficient_memory(SortProgram& program) {
  Screen& screen = program.machine.screen();
  program.console.normal_colours();
  screen.clear();
  program.console.show_at(12, 12, std::string("Insufficient memory - ") + press_any_key);
  beep_and_wait(program.console);
}

// Sorting before a sorted run: the sort list of every chosen record, sorted. False when the
// run ends here (no record chosen, a read error): back to the data file
// screen.
bool sort_step(SortProgram& program, DataFile& file, const Criteria& criteria, SortList& list) {
  Screen& screen = program.machine.screen();
  Console& console = program.console;
  console.normal_colours();
  screen.clear();
  console.show_at(12, 12, "now sorting datafile ");
  // One less than the last record number is the count of data records: a last number of 51 gives
  // 50, and 1 gives 0, which ends the run before any list is built.
  const int capacity = file.last_record_number() - 1;
  // A file without data records gives no capacity to share out among keys.
  if (capacity < 1) {
    insufficient_memory(program);
    return false;
  }
  // The sort field is read without a test, so it must be set; print_chosen_records_run sends only
  // such criteria this way.
  const int key_length = file.fields()[*criteria.sort_field].width;
  // The first figure works out to kMaxRecordNumber - 1: a quarter of the budget is
  // kMaxRecordNumber - 1 + 1000, and the 1000 comes off again.
  show_number_row(screen, 20, 8,
                  {static_cast<double>(static_cast<int>(kSortBudget * 0.25 - 1000)),
                   static_cast<double>(capacity), static_cast<double>(key_length)});
  program.machine.show();
  // A read error is looked at before the empty list, because a list cut short by an error may be
  // empty without meaning that no record matched.
  if (build_sort_list(file.reader(), criteria, list) != dos::ok) return false;
  screen.clear();
  if (list.empty()) {
    console.show_at(12, 10, std::string("No records found matching criteria - ") + press_any_key);
    console.wait_for_any_key();
    return false;
  }
  return true;
}

// How many records match is not known until the scan is over, so the setup screen gets no count
// here. A second copy scans the file anew.
void print_chosen_records(SortProgram& program, DataFile& file, Action action, PerRecordAction& per_record,
                          const Criteria& criteria) {
  Screen& screen = program.machine.screen();
  for (;;) {
    program.console.show_at(10, 8, "Select/Search only");
    screen.new_line();
    if (!printing_setup_screen(program, action, per_record, std::nullopt) || !per_record.start()) return;
    // The scan's own status tells of read errors only. Why the action stopped is kept in result,
    // outside the lambda, which returns false for restart and abandon alike.
    StepResult result = StepResult::next;
    const DosStatus error = selection_scan(file.reader(), criteria, [&](const ChosenRecord& record) {
      result = per_record.print_step(record);
      return result == StepResult::next;
    });
    if (error != dos::ok || result == StepResult::abandon) return;
    if (per_record.form_in_progress() && (result = per_record.final_pass()) == StepResult::abandon) return;
    if (result == StepResult::restart) continue;
    if (end_of_run(program, action, per_record) == RunEnd::done) return;
    program.console.normal_colours();
    screen.clear();
  }
}

void print_sorted_records(SortProgram& program, DataFile& file, Action action, PerRecordAction& per_record,
                          const Criteria& criteria) {
  // The list is built once, ahead of the loop, and a restart or second copy reads it again without
  // sorting. sort_step turns an empty list away, so the count given to the setup screen is at
  // least 1.
  SortList list(static_cast<std::size_t>(file.fields()[*criteria.sort_field].width), criteria.numeric);
  if (!sort_step(program, file, criteria, list)) return;
  for (;;) {
    if (!printing_setup_screen(program, action, per_record, list.size()) || !per_record.start()) return;
    StepResult result = StepResult::next;
    const DosStatus error =
        sorted_records_pass(file.reader(), list, criteria.ascending, [&](const ChosenRecord& record) {
          result = per_record.print_step(record);
          return result == StepResult::next;
        });
    if (error != dos::ok || result == StepResult::abandon) return;
    if (result == StepResult::restart) continue;
    if (per_record.form_in_progress() && per_record.final_pass() == StepResult::abandon) return;
    if (end_of_run(program, action, per_record) == RunEnd::done) return;
  }
}

}  // namespace

void show_records_printed(Console& console, int count) {
  Screen& screen = console.machine().screen();
  console.normal_colours();
  // The same place as the 0 of the setup screen, so the count overwrites it and the words after it
  // stay.
  screen.locate(14, 10);
  screen.print_number(count);
  screen.locate(14, 8);
}

bool printing_setup_screen(SortProgram& program, Action action, PerRecordAction& per_record,
                           std::optional<std::size_t> records_found) {
  Console& console = program.console;
  Screen& screen = program.machine.screen();
  console.normal_colours();
  screen.clear();
  // Asked once, ahead of the loop: F2 below repeats the prompt and the count but not these
  // questions.
  per_record.setup_questions();
  for (;;) {
    console.show_at(12, 8, "Press any key when you are ready to start printing.");
    screen.new_line();
    // The four blanks ahead of "Records" let the count grow from one digit to five without running
    // into the word.
    screen.locate(14, 10);
    screen.print_number(0);
    screen.print("    Records have been printed. ");
    screen.new_line();
    // A run into a data file is not offered the control keys, and end_of_run does not poll for
    // them either; the two tests have to stay alike.
    if (action != Action::chosen_to_data_file)
      console.show_on_message_row(2, "F1:Cancel printing    F2:Pause printing    F3:Restart Printing ");
    if (records_found) {
      console.show_at(14, 46, "Records found ");
      screen.print_number(static_cast<double>(*records_found));
    }
    screen.locate(12, 6);
    const Key key = console.wait_for_any_key();
    // F1 leaves, F2 plays its tones and goes round again, and any other key, F3 included, starts
    // the run.
    if (Console::f1_check(key)) return false;
    if (function_key_number(key) != 2) return true;
    program.machine.tone(restart_tones);
  }
}

RunEnd end_of_run(SortProgram& program, Action action, PerRecordAction& per_record) {
  // A control key pressed since the keyboard was last looked at is obeyed
  // before the run ends: a cancel as during the run, a restart as a new run.
  if (action != Action::chosen_to_data_file) {
    const PrintControl control = print_controls_poll(program.console, KeyLook::passed_over);
    if (control == PrintControl::cancel) return RunEnd::done;
    if (control == PrintControl::restart) return RunEnd::second_copy;
  }
  if (!per_record.finish()) return RunEnd::done;
  Console& console = program.console;
  Screen& screen = program.machine.screen();
  console.show_at(16, 12, "Through printing!  ");
  screen.new_line();
  for (const ToneSweep& sweep : end_signal) sound(program.machine, sweep);
  if (action == Action::chosen_to_out_file || action == Action::chosen_to_data_file) {
    console.show_at(16, 30, "Press any key to continue - ");
    screen.locate(16, 10);
    console.wait_for_any_key();
    return RunEnd::done;
  }
  console.show_at(16, 12, "Through printing!  Would you like a second copy? Y/N");
  screen.new_line();
  return console.yes_no_question(16, 65) == 'y' ? RunEnd::second_copy : RunEnd::done;
}

void print_chosen_records_run(SortProgram& program, DataFile& file, Action action,
                              PerRecordAction& per_record) {
  // Lives for the whole run, second copies included, so the user is not asked again. An entry
  // ended early may leave it half filled, and it is then dropped unused.
  Criteria criteria;
  if (!criteria_entry(program, file.fields(), criteria)) return;
  if (criteria.sort_field) {
    print_sorted_records(program, file, action, per_record, criteria);
  } else {
    print_chosen_records(program, file, action, per_record, criteria);
  }
}

}  // namespace kor9
