/*
 * Shows the sort program's boxes and questions and returns the answers. Text goes through the
 * console, while clear_upper_rows writes to the machine's screen directly.
 */
#include "sort/sort_console.h"

#include <string>

namespace kor9 {

namespace {

constexpr Tone replace_tone{444, 2};
constexpr Tone sure_tones[] = {{444, 2}, {222, 2}};

}  // namespace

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
  // Clearing stops at row 13, so the question just shown on row 17 stays.
  clear_upper_rows(console);
  return console.drive_prompt(17, column);
}

bool replace_confirmed(Console& console, int row, const RowQuestion& replace, const RowQuestion& sure) {
  console.show_at(row, replace.column, replace.text);
  console.machine().tone(replace_tone);
  // Only n ends it here; the second answer must be y, and anything else there leaves the file
  // unreplaced.
  if (console.yes_no_question(row, replace.answer_column) == 'n') return false;
  console.show_at(row, sure.column, sure.text);
  console.machine().tone(sure_tones);
  return console.yes_no_question(row, sure.answer_column) == 'y';
}

}  // namespace kor9
