#pragma once
// The designer's working state for one run, handed to each of its screens.
#include <string_view>

#include "common/menu.h"
#include "common/program.h"

namespace kor9 {

// The title every menu of the designer shows, without the blank the main
// program prints after it.
inline constexpr std::string_view designer_title = program_title.substr(0, program_title.size() - 1);

// Built by the start-up: the colour from the settings file, the screen, the
// error handler with the designer's messages, the drive letter table.
struct Designer : Program {
  explicit Designer(Machine& machine);
};

// The full block cursor the designer's screens use.
void block_cursor(Designer& designer);

}  // namespace kor9
