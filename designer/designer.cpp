#include "designer/designer.h"

#include <string>

#include "common/formats/settings_file.h"
#include "common/program_start.h"
#include "designer/designer_errors.h"

namespace kor9 {

Designer::Designer(Machine& machine_in)
    : Program(machine_in, ConsoleStyle::designer(), designer_error_message) {
  // The reading keeps its own silence: a missing or unreadable settings
  // file is passed over without a word.
  start_console(console, read_settings_colour(machine));
}

void block_cursor(Designer& designer) {
  Screen& screen = designer.machine.screen();
  screen.set_cursor_shape(CursorShape{0, designer.console.cursor_bottom_line});
  screen.set_cursor_visible(true);
}

}  // namespace kor9
