#pragma once
// The print form question of the printing actions: drive, list, name, and the
// check of the form's page width and length.
#include <string>

#include "common/formats/print_form_file.h"
#include "sort/screen_flow.h"
#include "sort/sort_program.h"

namespace kor9 {

// The print form the user chose.
struct ChosenPrintForm {
  char drive = 'A';
  std::string file_name;  // name as typed + ".frm"
  std::string name;       // "A:NAME.frm", as the screens name it
  PrintFormHeader header;
  // ESC "0" (8 lines per inch) or empty, sent before each pass through the form.
  std::string printer_setup;
};

// The answer is go_on with the form in chosen; action_menu on an empty drive
// answer or F1; action_screen after an invalid form.
SortQuestionNext print_form_question(SortProgram& program, ChosenPrintForm& chosen);

// Whether a header passes the check: page width 4 to 255, page length 1 to 99.
bool acceptable_print_form(const PrintFormHeader& header);

// ESC "0" when the form asks for 8 lines per inch, otherwise empty.
std::string printer_setup_text(const PrintFormHeader& header);

}  // namespace kor9
