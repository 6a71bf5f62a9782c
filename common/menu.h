#pragma once
// The menus of the programs: rows of text on a cleared screen and a wait for
// one of the function keys they offer.
#include <span>
#include <string_view>

#include "common/console.h"

namespace kor9 {

// The title the menus show. The main program prints it with the blank at its
// end, which shows in the inverse heading of its closing screen.
inline constexpr std::string_view program_title = "KOR9 - Korvane  v2.5 ";

// The system's one-line notice, on the programs' menus and closing screens.
inline constexpr const char* one_line_notice = "Korvane (KOR9) - free software under the MIT licence";

struct MenuLine {
  int row;
  int column;
  std::string_view text;
};

// Draws the lines on a cleared screen in the normal colours, then waits,
// with the cursor just before the prompt at prompt_row, prompt_column, for
// one of F1 to F(last_key); every other key is refused. The key's number.
int show_menu(Console& console, std::span<const MenuLine> lines, int last_key, int prompt_row,
              int prompt_column = 17);

}  // namespace kor9
