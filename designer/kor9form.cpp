#include "designer/kor9form.h"

#include "common/console.h"
#include "common/drive_letter_table.h"
#include "common/error_handler.h"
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
  console.set_colour(colour);
  console.normal_colours();
  machine.screen().clear();
  console.cursor_bottom_line = machine.monochrome() ? 13 : 7;

  ErrorHandler errors(console, designer_error_message);

  const DriveCounts drives = machine.disk().drive_counts();
  console.drive_letters = drive_letter_table(drives.diskettes, drives.logical);

  Designer designer{machine, console, errors};
  run_designer_menus(designer);
}

}  // namespace kor9
