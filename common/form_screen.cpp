/*
 * Turns the bytes of a display screen file into a screen the record form can use, and finds that
 * file on one of two drives. find_screen_file calls read_screen_file for one drive and, if need
 * be, for the other, and that passes the bytes to read_form_screen. A disk error comes back as the
 * return value, but a file that was read and refused gives ok with the reason in found.screen, so
 * callers must look at both.
 */
#include "common/form_screen.h"

#include <algorithm>

#include "common/data_file_format.h"
#include "platform/dos_error.h"
#include "platform/file.h"

namespace kor9 {

namespace {

// The record form leaves row 25 to the status line.
constexpr int last_form_row = 24;

}  // namespace

ReadResult<DisplayScreen> read_form_screen(std::string_view bytes) {
  ReadResult<DisplayScreen> read = read_display_screen(bytes, {.cap_fields_at_100 = true});
  if (!read) return read;
  // With more than 100 fields only the first 100 are read, and their widths
  // cannot add up to the total of all of them.
  const bool capped = read->header_field_count > static_cast<int>(read->fields.size());
  if (!capped && !read->total_matches())
    return ReadResult<DisplayScreen>::refuse("total width disagrees with the fields");
  for (const ScreenField& field : read->fields) {
    if (field.row > last_form_row) return ReadResult<DisplayScreen>::refuse("a field on the status row");
  }
  return read;
}

int record_length_for(const DisplayScreen& screen) { return std::max(screen.sum_of_widths(), kHeaderSize); }

int read_screen_file(Disk& disk, char drive, const std::string& name, ScreenOnDisk& found) {
  File file;
  if (const int error = disk.open(drive, name, OpenMode::read, file); error != dos::ok) return error;
  // Room for one byte above the limit lets a file that is too large show itself by its size, while
  // one of exactly the limit still passes.
  if (const int error = file.read_all(found.bytes, kLargestDisplayScreen + 1); error != dos::ok) return error;
  found.screen = found.bytes.size() > kLargestDisplayScreen
                     ? ReadResult<DisplayScreen>::refuse("far too large")
                     : read_form_screen(found.bytes);
  return dos::ok;
}

int find_screen_file(Disk& disk, char data_drive, char other_drive, const std::string& name,
                     ScreenOnDisk& found, char& drive) {
  drive = data_drive;
  const int error = read_screen_file(disk, drive, name, found);
  // Success ends the search too, so a screen that is on the data drive but refused is not looked
  // for on the other drive.
  if (error != dos::file_not_found && error != dos::bad_file_name) return error;
  drive = other_drive;
  return read_screen_file(disk, drive, name, found);
}

}  // namespace kor9
