// Handing over to another program of the system, with the reinsert prompt
// when its file cannot be started.
#include "main/main_menu.h"

namespace kor9 {

void run_another_program(MainProgram& program, std::string_view file_name) {
  static constexpr std::string_view reinsert = "PLEASE REINSERT THE PROGRAM DISKETTE --";
  for (;;) {
    program.errors.error_code = 0;
    int error;
    {
      // A missing program file has no message of its own: the reinsert
      // prompt below says what to do.
      const ErrorHandler::ToneOnly quiet(program.errors, dos::file_not_found);
      error = program.machine.run_program(file_name);
    }
    if (error == dos::disk_not_ready) continue;
    Screen& screen = program.machine.screen();
    program.console.normal_colours();
    screen.clear();
    screen.locate(12, 8);
    screen.print(std::string(reinsert) + press_any_key);
    if (program.console.wait_for_any_key() == Key(1, esc_key)) return;
  }
}

}  // namespace kor9
