#pragma once
// The display screen creator: fields are laid out on the bare screen and
// saved as a display screen file.
#include <string_view>

#include "designer/designer.h"

namespace kor9 {

// Builds a new screen from nothing; returns to the menu after saving, after
// cancelling, or when no field was defined.
void create_display_screen(Designer& designer);

// The width an answer to the width question asks for: 0 (also no number) is
// a label, a negative width fits nowhere, and so does one as wide as the
// screen, which any larger number is taken as.
int data_width_answer(std::string_view answer);

}  // namespace kor9
