#pragma once
// The display screen creator: fields are laid out on the bare screen and
// saved as a display screen file.
#include "designer/designer.h"

namespace kor9 {

// Builds a new screen from nothing; returns to the menu after saving, after
// cancelling, or when no field was defined.
void create_display_screen(Designer& designer);

}  // namespace kor9
