// The start of the sort program: the colour from the settings file, the
// screen, the error handler and the drive letter table.
#include "sort/sort_program.h"

#include "common/formats/settings_file.h"
#include "common/program_start.h"
#include "platform/dos_error.h"

namespace kor9 {

SortProgram::SortProgram(Machine& machine_in)
    : Program(machine_in, ConsoleStyle::sort_program(), sort_error_message),
      overflow_silent(errors, dos::overflow) {
  // The settings file is read quietly: a missing or unreadable one gives
  // the colour 0, taken as 7.
  start_console(console, read_settings_colour(machine));
}

std::string typed_name(const std::string& full_name) {
  const std::size_t colon = full_name.find(':');
  const std::string name = colon == std::string::npos ? full_name : full_name.substr(colon + 1);
  return name.substr(0, name.rfind('.'));
}

}  // namespace kor9
