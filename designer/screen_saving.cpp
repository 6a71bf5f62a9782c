#include "designer/screen_saving.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/disk.h"
#include "platform/file.h"
#include "platform/retry.h"

namespace kor9 {

namespace {

constexpr int row = Console::message_row;

bool cancel_screen(Designer& designer) {
  designer.console.show_on_message_row(1, std::string(" Cancel Screen? y/n ") + std::string(43, ' '));
  return designer.console.yes_no_question(row, 21) == 'y';
}

std::string ask_save_name(Designer& designer, const std::string& save_name) {
  const std::string question = std::string(" Name of Display Screen?           .DSP") + std::string(35, ' ');
  return designer.console.ask_file_name(row, 1, question, save_name).value;
}

std::optional<char> ask_drive(Designer& designer) {
  return designer.console.ask_drive(row, 1, " What drive to store the Screen Display?   :");
}

// Whether the file may be written: it is new or empty, or the user agrees to
// replace what it holds; and so what a file found under the name when it is
// written means (a name that was free is given only while it is). The test
// meets the errors an open for writing would (not ready, write-protected),
// which have been reported, but leaves no empty file behind.
std::optional<NameTaken> may_write(Designer& designer, char drive, std::string_view file_name,
                                   const std::string& save_name) {
  Disk& disk = designer.machine.disk();
  if (disk.check_writable(drive, file_name) != dos::ok) return std::nullopt;
  if (!disk.exists(drive, file_name)) return NameTaken::keep;
  File file;
  std::uint64_t size = 0;
  if (disk.open(drive, file_name, OpenMode::read, file) != dos::ok || file.size(size) != dos::ok)
    return std::nullopt;
  file.close();
  if (size == 0) return NameTaken::replace;
  designer.console.show_on_message_row(
      1, save_name + " IS NOT A NEW FILE/REPLACE IT? y/n  " + std::string(35, ' '));
  if (designer.console.yes_no_question(row, 45) != 'y') return std::nullopt;
  return NameTaken::replace;
}

// Writes the whole file; ok, or the error that has been reported. The file
// is replaced whole, so a failed write (a full diskette) leaves the old
// screen as it was rather than a part of the new one.
DosStatus write_screen_file(Designer& designer, char drive, std::string_view file_name,
                            const std::vector<ScreenField>& fields, NameTaken if_taken) {
  const std::string bytes = write_display_screen(fields);
  // A write-protected or not-ready drive can be put right while the message
  // waits for its key.
  return retry_on({dos::write_protected, dos::disk_not_ready},
                  [&] { return designer.machine.disk().replace(drive, file_name, bytes, if_taken); });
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
    const std::optional<NameTaken> if_taken = may_write(designer, *drive, file_name, save_name);
    if (!if_taken) continue;
    if (write_screen_file(designer, *drive, file_name, fields, *if_taken) == dos::ok) return;
  }
}

}  // namespace kor9
