#pragma once
// Creating a new, empty data file from a display screen.
#include "main/main_program.h"

namespace kor9 {

// Ends when the file is created or the user goes back; the caller then shows
// the Data File Maintenance Menu.
void create_new_data_file(MainProgram& program);

}  // namespace kor9
