#pragma once
// The save questions of the display screen creator: the screen's name, the
// drive, whether to replace a file that holds data, and the writing.
#include <string>
#include <vector>

#include "common/formats/display_screen_file.h"
#include "designer/designer.h"

namespace kor9 {

// Asks until the screen is saved or the user cancels it. save_name is the
// last name given, kept for the next time the question is asked.
void save_display_screen(Designer& designer, const std::vector<ScreenField>& fields, std::string& save_name);

}  // namespace kor9
