#pragma once
// Printing a print form or letter as it is stored, on the printer: no data
// is merged and no directive obeyed.
#include <string>

#include "designer/designer.h"

namespace kor9 {

// Asks for the form, the line feed, the first page and the page pause,
// prints, and asks again; returns to the menu from the first questions.
// last_name is the name offered at the name question, kept between runs.
void print_print_form(Designer& designer, std::string& last_name);

}  // namespace kor9
