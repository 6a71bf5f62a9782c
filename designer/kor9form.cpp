#include "designer/kor9form.h"

#include "common/console.h"
#include "common/error_handler.h"
#include "common/program_start.h"
#include "common/settings_file.h"
#include "designer/designer.h"
#include "designer/designer_errors.h"
#include "designer/menus.h"

namespace kor9 {

void run_kor9form(Machine& machine) {
  // No handler is installed yet, so a missing or unreadable settings file
  // is passed over without a word.
  const int colour = read_settings_colour(machine);

  Console console(machine, ConsoleStyle::designer());
  start_console(console, colour);
  ErrorHandler errors(console, designer_error_message);

  Designer designer{machine, console, errors};
  run_designer_menus(designer);
}

}  // namespace kor9
