#pragma once
// The sort program's first screen: the drive and the name of the data file to
// work on, or the way back to the main program.
#include "sort/sort_program.h"

namespace kor9 {

// Shows the data file screen again and again (every action ends by coming
// back to it) until the user goes back to the main program; never returns.
[[noreturn]] void run_data_file_screen(SortProgram& program);

// Starts the main program in place of this one, asking for the program
// diskette for as long as it cannot be started; never returns.
[[noreturn]] void run_main_program(SortProgram& program);

}  // namespace kor9
