#include "main/maintenance_menu.h"

#include "common/menu.h"
#include "main/add_records.h"
#include "main/data_file_creation.h"
#include "main/review_records.h"

namespace kor9 {

namespace {

constexpr MenuLine menu_lines[] = {
    {4, 20, program_title},
    {7, 20, "Data File Maintenance Menu"},
    {10, 20, return_to_main_menu},
    {12, 20, "F2: Review a Data File"},
    {14, 20, "F3: Edit/Change a Data File"},
    {16, 20, "F4: Add to Existing File"},
    {18, 20, "F5: Create a New Data File"},
    {21, 18, choose_action_prompt},
    {24, 6, one_line_notice},
};

int menu_choice(MainProgram& program) {
  // F6 and F9 are switched off for good, not only while the menu waits: the
  // activities it starts switch on what they take.
  program.console.switch_key(6, false);
  program.console.switch_key(9, false);
  return show_menu(program.console, menu_lines, 5, 21);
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
