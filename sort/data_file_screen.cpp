#include "sort/data_file_screen.h"

#include <optional>
#include <string>

#include "common/data_file.h"
#include "common/data_file_selection.h"
#include "common/menu.h"
#include "common/program_switch.h"
#include "sort/action_menu.h"

namespace kor9 {

namespace {

const std::string status_line = "F1:Main Menu " + std::string(sort_notice);
const MenuLine screen_lines[] = {
    {14, 10, "SORTING/SELECTING MENU "},
    {25, 1, status_line},
    {1, 10, sort_title},
};
constexpr DataFileQuestions questions{screen_lines,
                                      "What drive is the Data file Stored?   :", "Data Files on drive ",
                                      "                    ", "Name of Data File?             .ADA"};

void show_not_present(SortProgram& program, std::string_view name) {
  program.console.normal_colours();
  program.machine.screen().print("\a");
  program.console.show_at(23, 1, std::string(name) + " IS NOT A PRESENT DATA FILE " + press_any_key);
  program.console.wait_for_any_key();
}

}  // namespace

void run_data_file_screen(SortProgram& program) {
  // F1 leads one level up at every question of the program.
  const Console::KeysOn f1(program.console, {1});
  for (;;) {
    const std::optional<DataFileChoice> choice =
        choose_data_file(program, questions, program.remembered_name);
    if (!choice) run_main_program(program);
    const FieldOutcome& name = choice->name;
    program.remembered_name = name.value;
    if (name.value.empty()) continue;
    if (name.key_number == 1) run_main_program(program);

    // Nothing is created: a name that is not there is no present data file,
    // and a file that is no data file is reported as the main program does.
    DataFile file(program);
    const OpenResult opened = file.open(choice->drive, name.value);
    if (opened == OpenResult::not_valid) {
      if (program.machine.disk().exists(choice->drive, name.value + ".ada")) {
        show_not_valid_data_file(program.console, name.value);
      } else {
        show_not_present(program, name.value);
      }
      continue;
    }
    if (opened == OpenResult::failed) continue;
    run_action_menu(program, file, opened);
  }
}

void run_main_program(SortProgram& program) {
  // There is no way back from the reinsert prompt: every key tries again.
  for (;;) {
    start_program_until_esc(program, "KOR9DATA.exe", "PLEASE REINSERT PROGRAM DISKETTE -- ");
  }
}

}  // namespace kor9
