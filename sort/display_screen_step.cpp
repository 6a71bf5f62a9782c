/*
 * Turns the result of opening the data file into a go or no-go for an action, and tells of a
 * missing display screen only at this point.
 */
#include "sort/display_screen_step.h"

#include <string>

namespace kor9 {

bool display_screen_step(SortProgram& program, OpenResult opened) {
  Console& console = program.console;
  switch (opened) {
    case OpenResult::opened:
      return true;
    case OpenResult::display_screen_missing:
      console.blank_message_row(70);
      console.show_on_message_row(1, std::string("Display Screen File not found - ") + press_any_key);
      console.wait_for_any_key();
      return false;
    default:
      return false;
  }
}

}  // namespace kor9
