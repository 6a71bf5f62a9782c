/*
 * Draws the demo's full-screen pages and waits at each for a key. The credits and the menu are
 * tables of placed lines that show_lines() puts on a cleared screen; the error page is put
 * together from the error it is given. The functions keep nothing between calls: the screen and
 * keyboard come from the Machine passed in, and only demo_menu() returns something, the choice
 * made.
 */
#include "demo/demo_screens.h"

#include <span>
#include <string>

#include "common/console.h"
#include "common/menu.h"
#include "platform/dos_error.h"

namespace kor9 {

namespace {

constexpr std::string_view maker = "The Korvane project";
constexpr std::string_view notice = one_line_notice;
constexpr Tone door_open_tone{222, 3};

constexpr MenuLine credits_lines[] = {
    {6, 20, "KOR9 Demonstration Version 2.00"},
    {10, 27, maker},
    {12, 27, "Source code and manual: published together"},
    {14, 27, "with every copy of the program"},
    {16, 27, "Telephone: none - write to the project"},
    {20, 14, notice},
    {23, 23, press_any_key},
};

// Each line carries its own row and column, so the order of the entries does not decide where they
// appear.
constexpr MenuLine menu_lines[] = {
    {2, 20, maker},
    {6, 20, "KOR9 Demonstration Program Version 2.00"},
    {10, 20, "F1 -  End Demo or return to this menu"},
    {12, 20, "F2 -  General KOR9 Description"},
    {14, 20, "F3 -  Sales Productivity Tool"},
    {16, 20, "F4 -  KOR9 Specifics"},
    {18, 20, "F5 -  KOR9 for Telemarketing"},
    {23, 20, notice},
    {20, 20, "Press the correct function key for your choice"},
};

void show(Screen& screen, int row, int column, std::string_view text) {
  screen.locate(row, column);
  screen.print(text);
}

void show_lines(Screen& screen, std::span<const MenuLine> lines) {
  screen.clear();
  for (const MenuLine& line : lines) show(screen, line.row, line.column, line.text);
}

}  // namespace

// Returns after one key, whichever it is.
void credits_screen(Machine& machine) {
  Screen& screen = machine.screen();
  show_lines(screen, credits_lines);
  screen.locate(23, 21);
  screen.set_cursor_shape({0, 13});
  screen.set_cursor_visible(true);
  machine.wait_key();
}

// Returns 0 for F1 up to 4 for F5 and keeps waiting on any other key.
int demo_menu(Machine& machine, int colour) {
  Screen& screen = machine.screen();
  // Set before the lines are printed, so that they take this colour.
  screen.set_color(colour, 0);
  show_lines(screen, menu_lines);
  screen.locate(20, 18);
  screen.set_cursor_visible(true);
  for (;;) {
    const Key key = machine.wait_key();
    // Function keys come as two bytes, so letters and other one-byte keys are passed over.
    if (key.size() != 2) continue;
    // The scan codes of F1 to F5 follow one another: F3 is f1 + 2 and gives 2. The cast keeps
    // codes above 127 from turning negative.
    const int k = static_cast<unsigned char>(key[1]) - scan::f1;
    if (k >= 0 && k <= 4) return k;
  }
}

void demo_error_screen(Machine& machine, const DemoError& error, std::string_view line) {
  Screen& screen = machine.screen();
  screen.clear();
  // A drive that is not ready gets a plain request and a tone, without numbers or the script line.
  if (error.error == dos::disk_not_ready) {
    show(screen, 12, 12, "Please close the disk drive door - press any key to continue");
    machine.tone(door_open_tone);
  } else {
    show(screen, 12, 22, "An error has occurred.");
    show(screen, 14, 12, "As this is a demo only, it has limited error trapping.");
    show(screen, 16, 1, "It can probably be corrected by recopying the demo diskette from the original.");
    screen.locate(21, 10);
    screen.print_number(error.error.number());
    screen.next_zone();
    // The place is shown as its enum number, so reordering DemoPlace changes what users see here.
    screen.print_number(static_cast<int>(error.place));
    if (error.error == dos::file_not_found) {
      screen.print("       FILES NOT FOUND");
    } else {
      // The line is printed only here; for a file not found it is left out.
      show(screen, 22, 1, "?? " + std::string(line));
    }
  }
  // Only waits; what follows the error is up to the caller.
  machine.wait_key();
}

}  // namespace kor9
