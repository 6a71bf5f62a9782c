#pragma once
// The display screen step of every action, once the output and the print
// form are chosen: the data file's field tables must have come from its
// display screen, and the data file must be open for its records.
#include "common/data_file.h"
#include "sort/sort_program.h"

namespace kor9 {

// True when the data file opened with its field tables. Otherwise the user
// is told what kept them away (a display screen on neither drive: "Display
// Screen File not found - "; an error, a damaged one included, has had its
// message) and goes back to the data file screen: false.
bool display_screen_step(SortProgram& program, OpenResult opened);

}  // namespace kor9
