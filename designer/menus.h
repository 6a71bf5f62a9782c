#pragma once
// The designer's two menus and the way back to the main program.
#include "designer/designer.h"

namespace kor9 {

// Shows the first menu and runs what the menus reach until the program ends.
[[noreturn]] void run_designer_menus(Designer& designer);

// Starts the main program in place of this one; asks for the program
// diskette until it starts or the user ends the program with Esc; it never
// comes back.
void return_to_main_program(Designer& designer);

}  // namespace kor9
