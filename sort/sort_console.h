#pragma once
// The console routines the sort program has besides the shared ones.
#include <optional>
#include <string_view>

#include "common/console.h"

namespace kor9 {

// A box of " Press any key to continue  " at row, column, then
// a wait for any key.
void press_any_key_box(Console& console, int row, int column);

// Clears the upper rows: 78 blanks in the normal attribute at column 1 of rows 1
// to 13, written straight into the screen.
void clear_upper_rows(Console& console);

// A drive question of the action screen: question at row 17, column 10, the
// upper rows cleared (the list of files comes there), then the drive prompt
// at row 17, column.
std::optional<char> action_drive_question(Console& console, std::string_view question, int column);

// A y/n question on a row: its text at column, the answer at answer_column.
struct RowQuestion {
  int column;
  std::string_view text;
  int answer_column;
};

// The two questions that must both be answered y before an existing file is
// replaced, both on row: replace first, then sure over it.
bool replace_confirmed(Console& console, int row, const RowQuestion& replace, const RowQuestion& sure);

}  // namespace kor9
