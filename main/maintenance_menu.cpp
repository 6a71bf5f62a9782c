#include "main/maintenance_menu.h"

#include "main/add_records.h"
#include "main/new_data_file.h"
#include "main/notice.h"
#include "main/review_records.h"

namespace kor9 {

namespace {

struct MenuLine {
  int row;
  const char* text;
};

constexpr MenuLine menu_lines[] = {
    {7, "Data File Maintenance Menu"},   {10, return_to_main_menu},        {12, "F2: Review a Data File"},
    {14, "F3: Edit/Change a Data File"}, {16, "F4: Add to Existing File"}, {18, "F5: Create a New Data File"},
};

int menu_choice(MainProgram& program) {
  Console& console = program.console;
  Screen& screen = program.machine.screen();
  console.normal_colours();
  screen.clear();
  screen.locate(4, 20);
  screen.print(program_title);
  for (const MenuLine& line : menu_lines) {
    screen.locate(line.row, 20);
    screen.print(line.text);
  }
  console.keys_on[5] = false;
  console.keys_on[8] = false;
  const Console::KeysOn menu_keys(console, 1, 5);
  screen.locate(21, 18);
  screen.print("Press the function key for the desired action");
  screen.locate(24, 6);
  screen.print(one_line_notice);
  screen.locate(21, 17);
  screen.set_cursor_visible(true);
  return console.wait_for_function_key();
}

}  // namespace

void data_file_maintenance(MainProgram& program) {
  for (;;) {
    switch (menu_choice(program)) {
      case 1:
        return;
      case 2:
        review_records(program, false);
        break;
      case 3:
        review_records(program, true);
        break;
      case 4:
        add_records(program);
        break;
      case 5:
        create_new_data_file(program);
        break;
    }
  }
}

}  // namespace kor9
