/*
 * Turns a waiting function key into a PrintControl, with its messages and questions on one screen
 * row. Cancel asks first, while pause and restart hold the run until a key is pressed.
 */
#include "sort/print_controls.h"

#include <string>
#include <string_view>

namespace kor9 {

namespace {

// The blanks cover columns 8 to 77, so a longer message would leave its tail on the screen.
constexpr int control_row = 6, control_column = 8, control_blanks = 70;

constexpr Tone attention_tones[] = {{222, 2}, {444, 4}, {888, 8}};

void clear_control_row(Console& console) {
  console.show_at(control_row, control_column, std::string(control_blanks, ' '));
}

// The message stays until a key is pressed.
void hold(Console& console, std::string_view message) {
  console.show_at(control_row, control_column, message);
  console.machine().tone(attention_tones);
  console.wait_for_any_key();
  clear_control_row(console);
}

}  // namespace

PrintControl print_controls_poll(Console& console, KeyLook look) {
  Machine& machine = console.machine();
  const Key key =
      look == KeyLook::now_and_then ? machine.poll_key_now_and_then() : machine.poll_key_passed_over();
  switch (function_key_number(key)) {
    case 1: {
      Screen& screen = console.machine().screen();
      console.show_at(control_row, control_column, "Cancel Printing? y/n ");
      screen.new_line();
      console.machine().tone(attention_tones);
      // The question fills columns 8 to 28, and the answer goes at 30. Any answer but y clears the
      // row and printing goes on.
      if (console.yes_no_question(control_row, 30) == 'y') return PrintControl::cancel;
      clear_control_row(console);
      return PrintControl::none;
    }
    case 2:
      page_pause(console);
      // Told apart from none because the interpreter's page feed tries again after a failed line
      // only if the user paused.
      return PrintControl::paused;
    case 3:
      hold(console, "RESTART PRINTING -Press any key to restart printing");
      return PrintControl::restart;
    default:
      return PrintControl::none;
  }
}

void page_pause(Console& console) {
  hold(console, std::string("PAUSE IN PRINTING -") + press_any_key + " printing");
}

}  // namespace kor9
