/*
 * Opens a data file for reading and checks it in stages, from the disk's own errors through the
 * header and the record count to the display screen. The first stage that fails ends the work with
 * a refusal that already names the file or the screen. A helper finds the screen and compares its
 * record length with the file's, answering an empty string when both agree. Only then does the
 * reader get its field widths, and reader and screen go out together.
 */
#include "common/formats/checked_data_file.h"

#include <utility>

#include "common/formats/data_file_format.h"
#include "common/formats/dos_problem.h"
#include "common/formats/form_screen.h"
#include "platform/dos_error.h"
#include "platform/shown_text.h"

namespace kor9 {

namespace {

// The display screen of the open file into screen, read and fitting the
// record length; or why not.
std::string read_fitting_screen(Disk& disk, const CheckedOpen& open, const DataFileReader& file,
                                DisplayScreen& screen) {
  // Starts as a refusal with an empty reason, so the disk error is asked about before the screen
  // is looked at.
  ScreenOnDisk found;
  DosStatus error = dos::ok;
  std::string shown;
  std::string looked_for;
  if (open.screen) {
    shown = open.screen->shown;
    error = read_screen_file(disk, open.screen->drive, open.screen->name, found);
  } else {
    // The name the data file's header gives, as bytes of the PC set.
    const std::string name = file.screen_name() + ".dsp";
    shown = shown_text(name);
    // Filled only for a screen named by the header; the message about a given screen ends without
    // it.
    if (!open.looked_for.empty()) looked_for = " (looked for " + open.looked_for + ")";
    DisplayScreenLookup lookup = find_display_screen(disk, file.drive(), open.other_drive, name);
    error = lookup.error;
    found = std::move(lookup.found);
  }
  if (error != dos::ok)
    return "the display screen " + shown + " of " + open.data.shown + ": " + dos_problem(error) + looked_for;
  if (!found.screen) return shown + ": not a valid display screen: " + shown_text(found.screen.reason);
  // The length has a floor of the header's size, so a screen whose widths add up to 20 fits a file
  // with records of 32 bytes.
  if (const int length = record_length_for(*found.screen); length != file.record_length())
    return "the display screen " + shown + " does not fit " + open.data.shown + ": its records are " +
           std::to_string(file.record_length()) + " bytes, the screen's " + std::to_string(length);
  // The caller's screen is written only here, once nothing can be refused any more.
  screen = std::move(*found.screen.value);
  return {};
}

}  // namespace

ReadResult<CheckedDataFile> open_checked_data_file(Disk& disk, const CheckedOpen& open) {
  using Result = ReadResult<CheckedDataFile>;
  const std::string& shown = open.data.shown;
  CheckedDataFile file;
  // Refers into file, so it is not to be used after file is moved into the answer.
  DataFileReader& reader = file.reader;
  if (const DosStatus error =
          reader.open(disk, open.data.drive, open.data.name, OpenMode::read, open.extension);
      error != dos::ok)
    return Result::refuse(shown + ": " + dos_problem(error, disk.last_failure()));
  const HeaderReading header = reader.read_header();
  if (header.check == HeaderCheck::failed)
    return Result::refuse(shown + ": " + dos_problem(header.error, disk.last_failure()));
  if (header.check == HeaderCheck::not_valid)
    return Result::refuse(shown + ": not a valid data file: " + shown_text(header.problem));
  // A file short of the records it counts is damaged whatever its screen.
  if (std::string damage =
          missing_records_problem(reader.last_record_number(), reader.record_length(), reader.file_size());
      !damage.empty())
    return Result::refuse(shown + ": " + damage);
  if (std::string problem = read_fitting_screen(disk, open, reader, file.screen); !problem.empty())
    return Result::refuse(std::move(problem));
  reader.set_widths(file.screen.widths());
  return Result::accept(std::move(file));
}

}  // namespace kor9
