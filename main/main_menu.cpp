// The main menu and the whole run of the main program.
#include "main/main_menu.h"

#include "main/maintenance_menu.h"
#include "main/notice.h"

namespace kor9 {

namespace {

struct MenuLine {
  int row;
  int column;
  const char* text;
};

constexpr MenuLine menu_lines[] = {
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
    {24, 18, "Press the function key for the desired action"},
};

void draw_main_menu(MainProgram& program) {
  Screen& screen = program.machine.screen();
  program.console.normal_colours();
  screen.clear();
  screen.set_cursor_visible(false);
  screen.locate(2, 20);
  screen.print(program_title);
  for (const MenuLine& line : menu_lines) {
    screen.locate(line.row, line.column);
    screen.print(line.text);
  }
  screen.locate(25, 6);
  screen.print(one_line_notice);
}

int choose_action(MainProgram& program) {
  const Console::KeysOn keys(program.console, 1, 9);
  Screen& screen = program.machine.screen();
  screen.locate(24, 17);
  screen.set_cursor_visible(true);
  return program.console.wait_for_function_key();
}

}  // namespace

void main_menu(MainProgram& program) {
  for (;;) {
    draw_main_menu(program);
    switch (choose_action(program)) {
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
      case 9:
        closing_screen(program);
        break;
      default:
        // F1 draws the menu again; the copy, erase and settings screens
        // are not in this version yet and come back here as well.
        break;
    }
  }
}

void run_kor9data(Machine& machine) {
  MainProgram program(machine);
  main_menu(program);
}

}  // namespace kor9
