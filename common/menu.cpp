/*
 * Shows a menu and returns the function key chosen, keeping the cursor hidden until it stands at
 * the prompt.
 */
#include "common/menu.h"

namespace kor9 {

int show_menu(Console& console, std::span<const MenuLine> lines, int last_key, int prompt_row,
              int prompt_column) {
  Screen& screen = console.machine().screen();
  console.normal_colours();
  screen.clear();
  screen.set_cursor_visible(false);
  for (const MenuLine& line : lines) {
    screen.locate(line.row, line.column);
    screen.print(line.text);
  }
  // A named local, so it lasts until the wait has returned.
  const Console::KeysOn keys(console, 1, last_key);
  screen.locate(prompt_row, prompt_column);
  screen.set_cursor_visible(true);
  return console.wait_for_function_key();
}

}  // namespace kor9
