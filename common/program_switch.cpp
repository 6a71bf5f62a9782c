#include "common/program_switch.h"

#include <string>

namespace kor9 {

void start_program_until_esc(Console& console, ErrorHandler& errors, std::string_view file_name,
                             std::string_view reinsert_text) {
  Machine& machine = console.machine();
  for (;;) {
    errors.error_code = 0;
    int error;
    {
      // A missing program file has no message of its own: the reinsert
      // prompt below says what to do.
      const ErrorHandler::ToneOnly quiet(errors, dos::file_not_found);
      error = machine.run_program(file_name);
    }
    if (error == dos::disk_not_ready) continue;
    Screen& screen = machine.screen();
    console.normal_colours();
    screen.clear();
    screen.locate(12, 8);
    screen.print(std::string(reinsert_text) + press_any_key);
    if (console.wait_for_any_key() == Key(1, esc_key)) return;
  }
}

}  // namespace kor9
