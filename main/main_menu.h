#pragma once
// The main menu, the home screen every activity of the program returns to.
#include <string_view>

#include "main/main_program.h"

namespace kor9 {

// Shows the menu and acts on its keys until F9 ends the program.
[[noreturn]] void main_menu(MainProgram& program);

// Starts another program in place of this one; returns when the user gives
// up at the reinsert prompt with Esc.
void run_another_program(MainProgram& program, std::string_view file_name);

// The closing screen; ends the program after a key.
void closing_screen(MainProgram& program);

}  // namespace kor9
