/*
 * Lets the user pick a data file and hands it back open and ready for record access.
 * choose_data_file gets the drive and name; data_file_selection then checks the file, reads its
 * header and field tables and reopens it, in that order. Depending on the step, a failure asks for
 * another file or gives up with nullopt, just as backing out does.
 */
#include "main/data_file_selection.h"

#include <string>

namespace kor9 {

namespace {

// Heading, drive, file list and name; the name typed, or nullopt for the menu.
struct Chosen {
  char drive;
  std::string name;
};

std::optional<Chosen> choose_data_file(MainProgram& program, MaintenanceMode mode) {
  Console& console = program.console;
  Screen& screen = program.machine.screen();
  for (;;) {
    console.normal_colours();
    screen.clear();
    const std::string heading =
        std::string(mode_word(mode)) + (mode == MaintenanceMode::add ? " TO A DATA FILE" : " DATA FILES");
    // Set directly rather than through a KeysOn object; this function does not turn the key on
    // again.
    if (mode != MaintenanceMode::add) console.keys_on[9] = false;
    console.show_on_message_row(2, return_to_maintenance_menu);
    screen.locate(14, 5);
    screen.print(heading);
    const Console::KeysOn f1(console, {1});

    const std::optional<char> drive = console.ask_drive(16, 10, data_file_drive_prompt);
    if (!drive) return std::nullopt;
    const std::string drive_prefix{*drive, ':'};

    // Drops a code left by an earlier attempt before the files are listed.
    program.errors.error_code = 0;
    screen.locate(1, 10);
    screen.print(std::string("Data ") + files_on_drive + drive_prefix);
    if (console.file_list(*drive, ".ADA", 1) != 0) continue;

    const FieldOutcome name = console.ask_file_name(18, 10, data_file_name_prompt);
    if (name.key_number == 1 || name.value.empty()) return std::nullopt;
    return Chosen{*drive, name.value};
  }
}

}  // namespace

std::optional<DataFile> data_file_selection(MainProgram& program, MaintenanceMode mode) {
  for (;;) {
    const std::optional<Chosen> chosen = choose_data_file(program, mode);
    if (!chosen) return std::nullopt;
    // Made anew on each pass, so a rejected file leaves nothing behind in the next one.
    DataFile file(program.console, program.errors);
    if (!file.open_for_checking(chosen->drive, chosen->name)) continue;
    if (!file.data_file_check()) continue;
    if (!file.read_header() || !file.load_field_tables()) return std::nullopt;
    if (!file.reopen_for_records()) {
      // Only mode ADD offers another choice when the reopening fails.
      if (mode == MaintenanceMode::add) continue;
      return std::nullopt;
    }
    return file;
  }
}

}  // namespace kor9
