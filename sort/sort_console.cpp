#include "sort/sort_console.h"

#include <string>

namespace kor9 {

void press_any_key_box(Console& console, int row, int column) {
  console.show_at(row, column, std::string(" ") + press_any_key + "  ");
  console.wait_for_any_key();
}

void clear_upper_rows(Console& console) {
  static const std::string blanks(78, ' ');
  for (int row = 1; row <= 13; ++row)
    console.machine().screen().write_direct(row, 1, blanks, console.normal_attribute);
}

std::optional<char> action_drive_question(Console& console, std::string_view question, int column) {
  console.show_at(17, 10, question);
  clear_upper_rows(console);
  return console.drive_prompt(17, column);
}

}  // namespace kor9
