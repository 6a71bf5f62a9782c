/*
 * Asks for a drive and a data file name, opens the file and draws its record form, going round
 * until a file is open or the way leads back to the menu. choose turns the ways of leaving the
 * question into nullopt; data_file_selection then lets the result of DataFile::open decide between
 * handing the file over, asking again and giving up.
 */
#include "main/maintenance_selection.h"

#include <string>

#include "common/data_file_selection.h"
#include "common/record_form.h"

namespace kor9 {

namespace {

constexpr const char* display_file_not_found = "Display file not found -- ";

// The name typed, or nullopt for the menu.
std::optional<DataFileChoice> choose(MainProgram& program, MaintenanceMode mode) {
  const std::string heading =
      std::string(mode_word(mode)) + (mode == MaintenanceMode::add ? " TO A DATA FILE" : " DATA FILES");
  const MenuLine lines[] = {{Console::message_row, 2, return_to_maintenance_menu}, {14, 5, heading}};
  if (mode != MaintenanceMode::add) program.console.switch_key(10, false);
  const std::string list_heading = std::string("Data ") + files_on_drive;
  std::optional<DataFileChoice> chosen =
      choose_data_file(program, {lines, data_file_drive_prompt, list_heading, "", data_file_name_prompt});
  // F1 wins even over a typed name, and an empty name counts as leaving, so a choice that is
  // returned has a name to open.
  if (!chosen || chosen->name.key_number == 1 || chosen->name.value.empty()) return std::nullopt;
  return chosen;
}

void show_display_file_not_found(Console& console) {
  console.blank_message_row(70);
  console.show_on_message_row(1, std::string(display_file_not_found) + press_any_key);
  beep_and_wait(console);
}

}  // namespace

std::optional<DataFile> data_file_selection(MainProgram& program, MaintenanceMode mode) {
  for (;;) {
    const std::optional<DataFileChoice> chosen = choose(program, mode);
    if (!chosen) return std::nullopt;
    const std::string& name = chosen->name.value;
    // A new object for each round, so a failed attempt leaves nothing behind in the one opened
    // next.
    DataFile file(program);
    switch (file.open(chosen->drive, name)) {
      case OpenResult::opened:
        draw_record_form(program.console, file.fields());
        return file;
      case OpenResult::not_valid:
        show_not_valid_data_file(program.console, name);
        continue;
      case OpenResult::failed:
        continue;
      case OpenResult::display_screen_missing:
        show_display_file_not_found(program.console);
        return std::nullopt;
      case OpenResult::display_screen_failed:
        return std::nullopt;
      case OpenResult::reopen_failed:
        // Adding goes back to the file question here, while review and change end at the menu.
        if (mode == MaintenanceMode::add) continue;
        return std::nullopt;
    }
  }
}

}  // namespace kor9
