#include "designer/screen_saving.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/file.h"

namespace kor9 {

namespace {

constexpr int row = 25;

bool cancel_screen(Designer& designer) {
  show_on_message_row(designer, 1, std::string(" Cancel Screen? y/n ") + std::string(43, ' '));
  return designer.console.yes_no_question(row, 21) == 'y';
}

std::string ask_save_name(Designer& designer, const std::string& save_name) {
  show_on_message_row(designer, 1,
                      std::string(" Name of Display Screen?           .DSP") + std::string(35, ' '));
  const Console::FileNameOnly file_name_only(designer.console);
  return designer.console.field_input(Field{row, 26, "........"}, save_name).value;
}

std::optional<char> ask_drive(Designer& designer) {
  show_on_message_row(designer, 1, " What drive to store the Screen Display?   :");
  return designer.console.drive_prompt(row, 43);
}

// Whether the file may be written: it is new (opening it creates it) or the
// user agrees to replace what it holds. A failed open has been reported.
bool may_write(Designer& designer, char drive, std::string_view file_name, const std::string& save_name) {
  File file;
  std::uint64_t size = 0;
  designer.errors.error_code = 0;
  if (designer.machine.disk().open(drive, file_name, OpenMode::random, file) != dos::ok) return false;
  if (file.size(size) != dos::ok) return false;
  file.close();
  if (size == 0) return true;
  show_on_message_row(designer, 1, save_name + " IS NOT A NEW FILE/REPLACE IT? y/n  " + std::string(35, ' '));
  return designer.console.yes_no_question(row, 45) == 'y';
}

// Writes the whole file; 0, or the error that has been reported.
int write_screen_file(Designer& designer, char drive, std::string_view file_name,
                      const std::vector<ScreenField>& fields) {
  File file;
  int error = dos::ok;
  do {
    // A write-protected or not-ready drive can be put right while the
    // message waits for its key.
    designer.errors.error_code = 0;
    error = designer.machine.disk().open(drive, file_name, OpenMode::create, file);
  } while (error == dos::write_protected || error == dos::disk_not_ready);
  if (error != dos::ok) return error;
  error = file.write(write_display_screen(fields));
  if (error == dos::ok) error = file.sync();
  file.close();
  return error;
}

}  // namespace

void save_display_screen(Designer& designer, const std::vector<ScreenField>& fields, std::string& save_name) {
  for (;;) {
    save_name = ask_save_name(designer, save_name);
    if (save_name.empty()) {
      if (cancel_screen(designer)) return;
      continue;
    }
    const std::optional<char> drive = ask_drive(designer);
    if (!drive) {
      if (cancel_screen(designer)) return;
      continue;
    }
    const std::string file_name = save_name + ".dsp";
    if (!may_write(designer, *drive, file_name, save_name)) continue;
    if (write_screen_file(designer, *drive, file_name, fields) == dos::ok) return;
  }
}

}  // namespace kor9
