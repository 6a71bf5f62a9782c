#pragma once
// The copy menu (main menu F6): a data file, display screen or print form
// copied from one drive to another, or between diskettes in one drive.
#include "main/main_program.h"

namespace kor9 {

// Until F1 goes back to the main menu.
void copy_files_menu(MainProgram& program);

}  // namespace kor9
