#pragma once
// The questions that save the edited text: the file's name and drive.
#include <string_view>

#include "common/formats/print_form_file.h"
#include "designer/designer.h"
#include "designer/form_session.h"

namespace kor9 {

enum class AfterSaving { menu, create };

// Asks until the text is written (then back to the menu), the user gives it
// up with F1 (the menu), or it is cancelled or holds no text (a new form).
AfterSaving save_print_form(Designer& designer, FormSession& session);

// The name TUTOR is kept for the tutorial's own print form, in any letter
// case; another file may not take its file name either.
bool reserved_form_name(std::string_view name, EditMode mode);

}  // namespace kor9
