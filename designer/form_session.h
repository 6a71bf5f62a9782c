#pragma once
// What the print form editor keeps from the question that starts a form (or
// opens a file) through its editing to the questions that save it.
#include <string>

#include "common/formats/print_form_file.h"
#include "designer/form_text.h"

namespace kor9 {

struct FormSession {
  EditMode mode = EditMode::print_form;
  // As typed: without its extension for a print form, with it for another
  // file. Offered again when the text is saved.
  std::string file_name;
  FormText text;
  // The last text searched for in the editing screen.
  std::string search_text;
};

}  // namespace kor9
