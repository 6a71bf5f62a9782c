#pragma once
// The action menu of a chosen data file and the action screen that asks for
// what the action needs (its output, its print form) before the records are
// printed.
#include "common/data_file.h"
#include "sort/sort_program.h"

namespace kor9 {

// The four actions, by the function key that chooses them.
enum class Action {
  all_records = 2,          // every record, in file order, to the printer
  chosen_to_printer = 3,    // the chosen records to the printer
  chosen_to_out_file = 4,   // the chosen records to an out file
  chosen_to_data_file = 5,  // the chosen records into a new data file
};

// The action menu for the data file until the user goes back to the data
// file screen, or an action ends there. opened tells how far the opening came:
// what became of its display screen is told once an action needs it.
void run_action_menu(SortProgram& program, DataFile& file, OpenResult opened);

// "A:NAME.ada", the data file as the screens name it.
std::string data_file_name(const DataFile& file);

}  // namespace kor9
