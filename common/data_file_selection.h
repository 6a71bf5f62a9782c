#pragma once
// The questions a program asks to choose a data file: the drive, the list of
// the drive's data files, the name. Each program draws its own texts around
// them; opening the file chosen is DataFile::open.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/menu.h"
#include "common/program.h"

namespace kor9 {

struct DataFileQuestions {
  std::span<const MenuLine> lines;    // drawn first, on the cleared screen
  std::string_view drive_question;    // at row 16, column 10
  std::string_view list_heading;      // at row 1, column 10, then the drive ("A:") and list_heading_end
  std::string_view list_heading_end;  // ("" for none)
  std::string_view name_question;     // at row 18, column 10
};

struct DataFileChoice {
  char drive;         // in capitals
  FieldOutcome name;  // as typed, and the key that ended it
};

// With F1 on: clears the screen, draws the lines, asks for the drive, lists
// its data files and asks for the name, starting from start_name. A listing
// that fails (no data file on the drive, after the error handler's message)
// starts again. nullopt when the drive answer is empty or ended by a function
// key (Console::f1_check of the console's last key tells F1).
std::optional<DataFileChoice> choose_data_file(Program& program, const DataFileQuestions& questions,
                                               std::string start_name = "");

}  // namespace kor9
