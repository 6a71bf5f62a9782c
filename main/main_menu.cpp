// The main menu and the whole run of the main program.
#include "main/main_menu.h"

#include "common/menu.h"
#include "main/copy_menu.h"
#include "main/erase_menu.h"
#include "main/maintenance_menu.h"
#include "main/settings_screen.h"

namespace kor9 {

namespace {

// Each entry holds a row, a column and a text. The F numbers are only text here: changing one
// means changing its case in main_menu too.
constexpr MenuLine menu_lines[] = {
    {2, 20, program_title},
    {4, 20, "Main Menu"},
    {6, 20, "F1:  This Menu"},
    {8, 20, "F2:  Create/Edit/Print a Print Form or Letter"},
    {10, 20, "F3:  Create New Display Screen"},
    {12, 20, "F4:  Data File Maintenance"},
    {14, 20, "F5:  Sort/Select/Print Data"},
    {16, 20, "F6:  Copy Files"},
    {18, 20, "F7:  Erase Files"},
    {20, 20, "F8:  Set Date/Time/Dial Prefix/Color"},
    {22, 20, "F9:  END PROGRAM"},
    {24, 18, choose_action_prompt},
    {25, 6, one_line_notice},
};

}  // namespace

// The loop has no exit of its own, as [[noreturn]] requires: F9 ends the program inside
// closing_screen, and an activity that returns leads back to the menu.
void main_menu(MainProgram& program) {
  for (;;) {
    // 9 and 24 match the last key listed in menu_lines and the row of its prompt; keep them in
    // step when lines change.
    switch (show_menu(program.console, menu_lines, 9, 24)) {
      case 2:
      case 3:
        run_another_program(program, "kor9form.exe");
        break;
      case 4:
        data_file_maintenance(program);
        break;
      case 5:
        run_another_program(program, "kor9sort.exe");
        break;
      case 6:
        copy_files_menu(program);
        break;
      case 7:
        erase_files_menu(program);
        break;
      case 8:
        settings_screen(program);
        break;
      case 9:
        closing_screen(program);
        break;
      default:
        // F1 draws the menu again.
        break;
    }
  }
}

}  // namespace kor9
