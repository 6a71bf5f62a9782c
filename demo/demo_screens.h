#pragma once
// The demonstration's own screens: the credits, the menu, the error screen.
#include <string_view>

#include "demo/demo_section.h"
#include "platform/machine.h"

namespace kor9 {

// The credits, then a wait for any key.
void credits_screen(Machine& machine);

// The menu on a cleared screen, then its keys: 0 for F1, 1 to 4 for the
// sections of F2 to F5; every other key is passed over.
int demo_menu(Machine& machine, int colour);

// What went wrong, where, and for any error but a missing file the script
// line being run; then a wait for any key.
void demo_error_screen(Machine& machine, const DemoError& error, std::string_view line);

}  // namespace kor9
