#pragma once
// The designer's working state for one run, handed to each of its screens.
#include <string_view>

#include "common/console.h"
#include "common/error_handler.h"
#include "common/menu.h"
#include "platform/machine.h"

namespace kor9 {

// The title every menu of the designer shows, without the blank the main
// program prints after it.
inline constexpr std::string_view designer_title = program_title.substr(0, program_title.size() - 1);

struct Designer {
  Machine& machine;
  Console& console;
  ErrorHandler& errors;
};

// The full block cursor the designer's screens use.
void block_cursor(Designer& designer);

}  // namespace kor9
