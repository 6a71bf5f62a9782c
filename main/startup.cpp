// The start of the main program, from the settings file to the drive
// letter table; the main menu follows.
#include "common/drive_letter_table.h"
#include "common/settings_file.h"
#include "main/main_program.h"

namespace kor9 {

namespace {

constexpr int monochrome_bottom_line = 13;
constexpr int colour_bottom_line = 7;

void take_text(std::string& setting, const std::string& read) {
  // An empty text in the file gets the default again at every start.
  if (!read.empty()) setting = read;
}

}  // namespace

MainProgram::MainProgram(Machine& machine_in)
    : machine(machine_in),
      console(machine_in),
      errors(console, [this](int& error) { return main_error_message(error, opening_serial_port); }) {
  // The reading keeps its own silence, so nothing it meets reaches the
  // handler that is already in place.
  const SettingsFile file = read_settings_file(machine);

  console.set_colour(file.colour);
  console.normal_colours();
  machine.screen().clear();

  console.cursor_bottom_line = machine.monochrome() ? monochrome_bottom_line : colour_bottom_line;

  take_text(settings.modem_predial, file.modem_predial);
  take_text(settings.modem_postdial, file.modem_postdial);
  take_text(settings.modem_setup, file.modem_setup);
  settings.reserved_line = file.reserved_line;
  settings.dial_code = file.dial_code;

  console.keys_on = {};
  console.restrict_to_file_name = false;

  drives = machine.disk().drive_counts();
  console.drive_letters = drive_letter_table(drives.diskettes, drives.logical);
}

}  // namespace kor9
