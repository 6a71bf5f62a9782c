#pragma once
// The erase menu (main menu F7): one data file, display screen or print form
// deleted after the user has seen the files of its kind and confirmed.
#include "main/main_program.h"

namespace kor9 {

// Until F1 goes back to the main menu.
void erase_files_menu(MainProgram& program);

}  // namespace kor9
