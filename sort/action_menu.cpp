/*
 * Takes the user from an open data file through the choice of an action, its questions and its
 * run. run_action_menu shows the menu and hands the key, as an Action, to action_screen, which
 * asks for the targets and then starts a printer or a copier. The SortQuestionNext answers steer
 * the way back: a question can have the action screen drawn again, return to the menu or leave for
 * the data file screen, which is also where a run ends.
 */
#include "sort/action_menu.h"

#include <array>
#include <string>

#include "common/menu.h"
#include "sort/chosen_records_run.h"
#include "sort/display_screen_step.h"
#include "sort/new_data_file_question.h"
#include "sort/print_all_records.h"
#include "sort/print_form_printer.h"
#include "sort/print_form_question.h"
#include "sort/print_out_file_question.h"
#include "sort/record_copier.h"

namespace kor9 {

namespace {

// The order is that of the keys F2 to F5; both the menu lines and title_of pick by position.
constexpr std::array<std::string_view, 4> action_titles = {
    "Print All the Data using a Print Form to the Printer",
    "Print Selected/Sorted Data using a Print Form to the Printer",
    "Print Selected/Sorted Data using a Print Form to an Out File",
    "Print Selected/Sorted Data Records to a Data File",
};

// An Action has the number of its menu key, 2 to 5, so key 4 takes action_titles[2]. Other values
// would read outside the array.
std::string_view title_of(Action action) { return action_titles[static_cast<std::size_t>(action) - 2]; }

// The menu's key: 1 for the data file screen, 2 to 5 an action.
int action_menu(SortProgram& program, const DataFile& file) {
  const std::string heading = "Sorting/Selecting on Data File  " + data_file_name(file);
  const std::string f2 = "F2: " + std::string(action_titles[0]);
  const std::string f3 = "F3: " + std::string(action_titles[1]);
  const std::string f4 = "F4: " + std::string(action_titles[2]);
  const std::string f5 = "F5: " + std::string(action_titles[3]);
  const MenuLine lines[] = {
      {4, 10, heading},
      {7, 10, "F1: Return to previous Menu"},
      {8, 15, "(To chose a different data file)"},
      {10, 10, f2},
      {11, 15, "(Prints your data in the order you entered it)"},
      {13, 10, f3},
      {14, 15, "(Allows you to chose who to print a label/form letter for)"},
      {16, 10, f4},
      {17, 15, "(Use this to create files for other programs)"},
      {19, 10, f5},
      {20, 15, "(Create a new data file from an old data file)"},
      {25, 6, sort_notice},
      {23, 10, "Press the function key for the desired action"},
  };
  return show_menu(program.console, lines, 5, 23, 8);
}

void show_action_screen(SortProgram& program, const DataFile& file, Action action) {
  Console& console = program.console;
  console.normal_colours();
  program.machine.screen().clear();
  console.show_at(14, 10, "Sorting/Selecting on file  ");
  // The text before it is 27 characters long and ends at column 36, so the name at column 40 does
  // not touch it.
  console.show_at(14, 40, data_file_name(file));
  console.show_at(15, 10, title_of(action));
  console.show_on_message_row(1, "F1: Return to previous Menu");
}

// The action screen and what follows it. Answers where the user goes next:
// the action menu or the data file screen.
SortQuestionNext action_screen(SortProgram& program, DataFile& file, OpenResult opened, Action action) {
  // Only an answer of action_screen comes round again, with the screen redrawn and the choices
  // empty, since they are declared inside the loop. Going back from the print form question
  // therefore asks for the out file again too.
  for (;;) {
    show_action_screen(program, file, action);
    if (action == Action::chosen_to_data_file) {
      ChosenNewDataFile target;
      const SortQuestionNext answered = new_data_file_question(program, file, target);
      if (answered == SortQuestionNext::action_screen) continue;
      if (answered != SortQuestionNext::go_on) return answered;
      if (!display_screen_step(program, opened)) return SortQuestionNext::data_file_screen;
      RecordCopier copier(program, file, target);
      print_chosen_records_run(program, file, action, copier);
      return SortQuestionNext::data_file_screen;
    }
    // Dropped unless a run gets through: the name keeps what it had.
    OutFile out_file;
    const bool to_out_file = action == Action::chosen_to_out_file;
    if (to_out_file) {
      const SortQuestionNext asked = out_file_question(program, file, out_file);
      if (asked != SortQuestionNext::go_on) return asked;
    }
    ChosenPrintForm form;
    const SortQuestionNext answered = print_form_question(program, form);
    if (answered == SortQuestionNext::action_screen) continue;
    if (answered != SortQuestionNext::go_on) return answered;
    if (!display_screen_step(program, opened)) return SortQuestionNext::data_file_screen;
    // A null out file stands for the printer. The printer object is declared after form and
    // out_file, so it is destroyed before them.
    FormPrinter printer(program, file, form, action, to_out_file ? &out_file : nullptr);
    if (action == Action::all_records) {
      print_all_records_run(program, file, printer);
    } else {
      // Only the two printing actions on chosen records get here; copying to a data file has
      // returned above.
      print_chosen_records_run(program, file, action, printer);
    }
    return SortQuestionNext::data_file_screen;
  }
}

}  // namespace

std::string data_file_name(const DataFile& file) { return file.drive_prefix() + file.name() + ".ada"; }

// Returns on F1 or when an action ends at the data file screen; otherwise the menu is shown again
// for the same file.
void run_action_menu(SortProgram& program, DataFile& file, OpenResult opened) {
  for (;;) {
    const int key = action_menu(program, file);
    if (key == 1) return;
    if (action_screen(program, file, opened, static_cast<Action>(key)) == SortQuestionNext::data_file_screen)
      return;
  }
}

}  // namespace kor9
