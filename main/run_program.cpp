// Handing over to another program of the system, with the reinsert prompt
// when its file cannot be started.
#include "common/program_switch.h"
#include "main/main_menu.h"

namespace kor9 {

void run_another_program(MainProgram& program, std::string_view file_name) {
  start_program_until_esc(program, file_name, "PLEASE REINSERT THE PROGRAM DISKETTE --");
}

}  // namespace kor9
