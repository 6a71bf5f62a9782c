#pragma once
// The Data File Maintenance Menu: review, change, add, create.
#include "main/main_program.h"

namespace kor9 {

// Shows the menu and runs the chosen activities until F1 (back to the main
// menu, which the caller shows).
void data_file_maintenance(MainProgram& program);

}  // namespace kor9
