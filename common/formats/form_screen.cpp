/*
 * Opens a display screen file, reads its bytes and has read_form_screen interpret them; both ways
 * of opening end in read_screen_bytes. Disk errors come back as a status, while a file that was
 * read but is no usable screen gives ok with the reason in found.screen.
 */
#include "common/formats/form_screen.h"

#include "platform/dos_error.h"
#include "platform/file.h"

namespace kor9 {

DosStatus read_screen_bytes(File& file, ScreenOnDisk& found) {
  // Asks for one byte beyond the limit, so that a file of exactly the limit passes and a longer
  // one is recognised without being read whole.
  if (const DosStatus error = file.read_all(found.bytes, kLargestDisplayScreen + 1); error != dos::ok)
    return error;
  found.screen = found.bytes.size() > kLargestDisplayScreen
                     ? ReadResult<DisplayScreen>::refuse("far too large")
                     : read_form_screen(found.bytes);
  return dos::ok;
}

DosStatus read_screen_file(Disk& disk, char drive, const std::string& name, ScreenOnDisk& found) {
  File file;
  if (const DosStatus error = disk.open(drive, name, OpenMode::read, file); error != dos::ok) return error;
  return read_screen_bytes(file, found);
}

DisplayScreenLookup find_display_screen(Disk& disk, char data_drive, char other_drive, std::string_view name,
                                        const StepRetry& retry) {
  File file;
  DisplayScreenLookup lookup;
  auto open_on = [&](char drive) {
    lookup.drive = drive;
    const std::function<DosStatus()> open = [&] { return disk.open(drive, name, OpenMode::read, file); };
    return retry ? retry(open) : open();
  };
  lookup.error = open_on(data_drive);
  // Only a missing file leads to the other drive; any other error ends the search and is reported
  // for the first drive.
  if (lookup.error == dos::file_not_found) {
    lookup.on_other_drive = true;
    lookup.error = open_on(other_drive);
  }
  lookup.opened = lookup.error == dos::ok;
  if (lookup.opened) lookup.error = read_screen_bytes(file, lookup.found);
  return lookup;
}

}  // namespace kor9
