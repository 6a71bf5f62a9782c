#include "demo/demo_screens.h"

#include <string>

#include "platform/dos_error.h"

namespace kor9 {

namespace {

constexpr std::string_view maker = "The Korvane project";
constexpr std::string_view notice = "Korvane (KOR9) - free software under the MIT licence";
constexpr Tone door_open_tone{222, 3};

void show(Screen& screen, int row, int column, std::string_view text) {
  screen.locate(row, column);
  screen.print(text);
}

}  // namespace

void credits_screen(Machine& machine) {
  Screen& screen = machine.screen();
  screen.clear();
  show(screen, 6, 20, "KOR9 Demonstration Version 2.00");
  show(screen, 10, 27, maker);
  show(screen, 12, 27, "Source code and manual: published together");
  show(screen, 14, 27, "with every copy of the program");
  show(screen, 16, 27, "Telephone: none - write to the project");
  show(screen, 20, 14, notice);
  show(screen, 23, 23, "Press any key to continue");
  screen.locate(23, 21);
  screen.set_cursor_shape({0, 13});
  screen.set_cursor_visible(true);
  machine.wait_key();
}

int demo_menu(Machine& machine, int colour) {
  Screen& screen = machine.screen();
  screen.set_color(colour, 0);
  screen.clear();
  show(screen, 2, 20, maker);
  show(screen, 6, 20, "KOR9 Demonstration Program Version 2.00");
  show(screen, 10, 20, "F1 -  End Demo or return to this menu");
  show(screen, 12, 20, "F2 -  General KOR9 Description");
  show(screen, 14, 20, "F3 -  Sales Productivity Tool");
  show(screen, 16, 20, "F4 -  KOR9 Specifics");
  show(screen, 18, 20, "F5 -  KOR9 for Telemarketing");
  show(screen, 23, 20, notice);
  show(screen, 20, 20, "Press the correct function key for your choice");
  screen.locate(20, 18);
  screen.set_cursor_visible(true);
  for (;;) {
    const Key key = machine.wait_key();
    if (key.size() != 2) continue;
    const int k = static_cast<unsigned char>(key[1]) - scan::f1;
    if (k >= 0 && k <= 4) return k;
  }
}

void demo_error_screen(Machine& machine, const DemoError& error, std::string_view line) {
  Screen& screen = machine.screen();
  screen.clear();
  if (error.error == dos::disk_not_ready) {
    show(screen, 12, 12, "Please close the disk drive door - press any key to continue");
    machine.tone(door_open_tone);
  } else {
    show(screen, 12, 22, "An error has occurred.");
    show(screen, 14, 12, "As this is a demo only, it has limited error trapping.");
    show(screen, 16, 1, "It can probably be corrected by recopying the demo diskette from the original.");
    screen.locate(21, 10);
    screen.print_number(error.error);
    screen.next_zone();
    screen.print_number(static_cast<int>(error.place));
    if (error.error == dos::file_not_found) {
      screen.print("       FILES NOT FOUND");
    } else {
      show(screen, 22, 1, "?? " + std::string(line));
    }
  }
  machine.wait_key();
}

}  // namespace kor9
