// The start of the main program: the settings file, then the screen and the
// drive letter table; the main menu follows.
#include "common/formats/settings_file.h"
#include "common/program_start.h"
#include "main/main_program.h"

namespace kor9 {

namespace {

void take_text(std::string& setting, const std::string& read) {
  // An empty text in the file gets the default again at every start.
  if (!read.empty()) setting = read;
}

}  // namespace

MainProgram::MainProgram(Machine& machine_in)
    : Program(machine_in, ConsoleStyle::main_program(),
              [this](DosStatus error) { return main_error_message(error, opening_serial_port); }) {
  // The reading keeps its own silence, so nothing it meets reaches the
  // handler that is already in place.
  const SettingsFile file = read_settings_file(machine);

  start_console(console, file.colour);

  take_text(settings.modem_predial, file.modem_predial);
  take_text(settings.modem_postdial, file.modem_postdial);
  take_text(settings.modem_setup, file.modem_setup);
  settings.reserved_line = file.reserved_line;
  settings.dial_code = file.dial_code;
}

}  // namespace kor9
