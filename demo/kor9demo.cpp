#include "demo/kor9demo.h"

#include <algorithm>

#include "common/formats/settings_file.h"
#include "demo/demo_player.h"
#include "demo/demo_screens.h"

namespace kor9 {

namespace {

// What the section leaves of the memory a demonstration had to itself.
constexpr std::size_t memory_budget = 61440;

// Loads the section and plays it; an error shows the error screen. Either
// way the menu follows.
void run_section(Machine& machine, int section_number, int colour) {
  DemoSection section;
  if (const DemoError error = load_section(machine, section_number, section); error.error != dos::ok) {
    demo_error_screen(machine, error, "");
    return;
  }
  Screen& screen = machine.screen();
  screen.locate(Screen::rows, 10);
  screen.set_cursor_visible(true);
  screen.print_number(static_cast<double>(memory_budget - std::min(memory_budget, section_bytes(section))));
  screen.next_zone();
  screen.print("press any key to begin");
  machine.wait_key();
  const PlayEnd end = DemoPlayer(machine, section, colour).play();
  if (end.error) demo_error_screen(machine, *end.error, end.line);
}

}  // namespace

void run_kor9demo(Machine& machine) {
  machine.screen().set_color(read_settings_colour(machine), 0);
  credits_screen(machine);
  for (;;) {
    // Everything is read afresh each time the menu is shown, the colour too.
    const int colour = read_settings_colour(machine);
    const int choice = demo_menu(machine, colour);
    if (choice == 0) {
      credits_screen(machine);
      machine.end_program();
    }
    run_section(machine, choice, colour);
  }
}

}  // namespace kor9
