#pragma once
// The print run of the actions that print chosen records: after the criteria
// entry, the chosen records go one by one, in file order or in the order of
// the sort field, to what the action does with a record (its per-record
// action). The
// setup screen before it and the end of run after it are the same for every
// action, with the differences each action has.
#include <cstddef>
#include <optional>
#include <string_view>

#include "common/data_file.h"
#include "sort/action_menu.h"
#include "sort/criteria.h"
#include "sort/selection_scan.h"
#include "sort/sort_program.h"

namespace kor9 {

// What a print step asks of the run after a record.
enum class StepResult {
  next,     // go on with the next record
  restart,  // F3 while printing: the run starts again at its setup screen
  abandon,  // cancelled or failed: back to the data file screen
};

// What an action does with the records of a run. The run calls, in order:
// setup_questions (on each setup screen), start (once the user starts the
// run), print_step for every record, final_pass when a form pass is still in
// progress after the last record, then finish.
class PerRecordAction {
 public:
  virtual ~PerRecordAction() = default;
  // The questions of the setup screen after it is cleared (the printer's
  // line feed and page pause); none for the other outputs.
  virtual void setup_questions() {}
  // Resets the run state and opens or prepares the output; false: back to the
  // data file screen.
  virtual bool start() = 0;
  virtual StepResult print_step(const ChosenRecord& record) = 0;
  // True when a pass through the print form stopped in the middle and waits
  // for the final pass.
  virtual bool form_in_progress() const { return false; }
  virtual StepResult final_pass() { return StepResult::next; }
  // The first step of the end of run; false: back to the data file screen
  // without the end signal.
  virtual bool finish() { return true; }
};

// The criteria entry, then the chosen records printed in file order (no
// sort field) or in the order of the sort field, each run ending with the end of run; every way out leads
// back to the data file screen. file is open for records with its field tables.
void print_chosen_records_run(SortProgram& program, DataFile& file, Action action,
                              PerRecordAction& per_record);

// The printing setup screen, shown at the start of every run, restart and
// second copy. records_found: the number of sort entries of a sorted run.
// False when the user cancels with F1: back to the data file screen.
bool printing_setup_screen(SortProgram& program, Action action, PerRecordAction& per_record,
                           std::optional<std::size_t> records_found);

// second_copy: the run is printed again (a second copy, or a restart asked
// at its very end).
enum class RunEnd { done, second_copy };
// The end of run: the per-record action's finish, "Through printing!", the end signal
// and, for the printer actions, the offer of a second copy.
RunEnd end_of_run(SortProgram& program, Action action, PerRecordAction& per_record);

// The records printed count of the run at row 14, column 10, as a printed
// number, with the cursor left at row 14, column 8.
void show_records_printed(Console& console, int count);

}  // namespace kor9
