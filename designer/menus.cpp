/*
 * Switches between two menus and runs the action behind the chosen key, after which the current
 * menu is drawn again. A single flag records which menu is showing, because key 3 has a different
 * meaning in each. The loop has no exit of its own: key 1 leaves through return_to_main_program,
 * which ends the program.
 */
#include "designer/menus.h"

#include <string>
#include <string_view>

#include "common/program_switch.h"
#include "designer/form_printing.h"
#include "designer/print_form_editor.h"
#include "designer/screen_creator.h"

namespace kor9 {

namespace {

constexpr std::string_view notice = "Designs the screens and print forms of your Korvane data files.";
constexpr std::string_view return_to_main_menu = "F1: Return to Main Menu ";
constexpr std::string_view choose_action_prompt = "Press the function key for desired action";

constexpr MenuLine first_menu_lines[] = {
    {4, 20, designer_title},
    {8, 20, "Print Form/Display Screen Menu"},
    {10, 20, return_to_main_menu},
    {12, 20, "F2: Print Form Editor/Creator - Letters"},
    {14, 20, "F3: Create New Display Screen"},
    {16, 18, choose_action_prompt},
    {20, 4, notice},
};

constexpr MenuLine second_menu_lines[] = {
    {4, 20, designer_title},
    {8, 20, "Print Form Editor/Creator Menu"},
    {10, 20, return_to_main_menu},
    {12, 20, "F2: Print Form/Display Screen Menu"},
    {14, 20, "F3: Create New Print Form or Letter"},
    {16, 20, "F4: Edit Previous Print Form or Letter"},
    {18, 20, "F5: Print a Print Form or Letter"},
    {21, 18, choose_action_prompt},
    {23, 4, notice},
};

// The designer's menus wait with the full block cursor, whatever shape the
// last input left.
int first_menu(Designer& designer) {
  // Set before the menu is shown, since show_menu also waits for the key.
  block_cursor(designer);
  return show_menu(designer.console, first_menu_lines, 3, 16);
}

int second_menu(Designer& designer) {
  block_cursor(designer);
  return show_menu(designer.console, second_menu_lines, 5, 21);
}

}  // namespace

void run_designer_menus(Designer& designer) {
  bool in_first_menu = true;
  // Lives outside the loop so that it outlasts a single visit to printing.
  std::string printed_form_name;  // offered again at the next printing
  for (;;) {
    const int key = in_first_menu ? first_menu(designer) : second_menu(designer);
    if (key == 1) return_to_main_program(designer);
    if (key == 2) {
      // Key 2 leads to the other menu from both, so one toggle serves the two directions.
      in_first_menu = !in_first_menu;
    } else if (in_first_menu && key == 3) {
      create_display_screen(designer);
    } else if (!in_first_menu && key == 3) {
      create_print_form(designer);
    } else if (!in_first_menu && key == 4) {
      edit_previous_print_form(designer);
    } else if (!in_first_menu && key == 5) {
      print_print_form(designer, printed_form_name);
    }
  }
}

void return_to_main_program(Designer& designer) {
  start_program_until_esc(designer, "KOR9DATA.exe", "PLEASE REINSERT THE PROGRAM DISKETTE - ");
  // Reached when the start attempt comes back, as when the user gives up with Esc; without it
  // control would return to the menu loop.
  designer.machine.end_program();
}

}  // namespace kor9
