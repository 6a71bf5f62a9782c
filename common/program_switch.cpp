#include "common/program_switch.h"

#include <string>

#include "platform/retry.h"

namespace kor9 {

void start_program_until_esc(Program& program, std::string_view file_name, std::string_view reinsert_text) {
  Machine& machine = program.machine;
  Console& console = program.console;
  ErrorHandler& errors = program.errors;
  for (;;) {
    // A drive that is not ready is tried again at once; a missing program
    // file has no message of its own: the reinsert prompt below says what to do.
    // Starting a program returns only when it failed, and every failure
    // leads to that prompt alike.
    ignore_failure(retry_on({dos::disk_not_ready}, [&] {
      const ErrorHandler::ToneOnly quiet(errors, dos::file_not_found);
      return machine.run_program(file_name);
    }));
    Screen& screen = machine.screen();
    console.normal_colours();
    screen.clear();
    screen.locate(12, 8);
    screen.print(std::string(reinsert_text) + press_any_key);
    if (console.wait_for_any_key() == Key(1, esc_key)) return;
  }
}

}  // namespace kor9
