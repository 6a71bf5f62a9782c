#pragma once
// The print form editor as the Print Form Editor/Creator Menu reaches it: a
// new print form or letter from its page settings, or a print form (or any
// text file) opened from a drive; each is edited and then saved.
#include "designer/designer.h"

namespace kor9 {

// F3 of the menu: the page settings, the editing screen, the save questions;
// back to the menu.
void create_print_form(Designer& designer);
// F4 of the menu: the drive and the file, the editing screen, the save
// questions; back to the menu.
void edit_previous_print_form(Designer& designer);

}  // namespace kor9
