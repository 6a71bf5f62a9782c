#include "csv/csv_files.h"

#include <algorithm>

#include "common/formats/data_file_format.h"
#include "common/formats/data_file_reader.h"
#include "csv/kor9csv.h"
#include "platform/dos_error.h"

namespace kor9 {

// What the disk's error numbers mean to someone at a shell.
std::string dos_problem(int error) {
  switch (error) {
    case dos::file_not_found:
      return "not found";
    case dos::disk_not_ready:
      return "the drive's folder is missing or kor9.conf gives the drive none";
    case dos::write_protected:
      return "write-protected";
    case dos::disk_full:
      return "the disk is full";
    case dos::bad_file_name:
      return "not a file name the programs can use";
    case dos::too_many_files:
      return "too many files open";
    default:
      return "an input/output error (" + std::to_string(error) + ")";
  }
}

namespace {

// A failure, said once on standard error.
int data_error(std::ostream& err, const std::string& message) {
  err << "kor9csv: " << message << "\n";
  return csv_status::data_error;
}

// Reads the display screen name on drive as the record form reads it.
// Answers the disk's error, or 0 with screen set or problem said.
int read_screen(Disk& disk, char drive, const std::string& name, ReadResult<DisplayScreen>& screen) {
  File file;
  if (const int error = disk.open(drive, name, OpenMode::read, file); error != dos::ok) return error;
  return read_form_screen_file(file, screen);
}

}  // namespace

int export_from_disk(Disk& disk, const Place& data, const ExportOptions& options, std::ostream& out,
                     std::ostream& err) {
  DataFileReader file;
  if (const int error = file.open(disk, data.drive, data.stem); error != dos::ok)
    return data_error(err, data.shown + ": " + dos_problem(error));
  const HeaderReading header = file.read_header();
  if (header.check == HeaderCheck::failed)
    return data_error(err, data.shown + ": " + dos_problem(header.error));
  if (header.check == HeaderCheck::not_valid)
    return data_error(err, data.shown + ": not a valid data file: " + header.problem);

  const DisplayScreenLookup lookup = file.find_display_screen(disk);
  const std::string screen_name = file.screen_name() + ".dsp";
  if (lookup.error != dos::ok)
    return data_error(err, "the display screen " + screen_name + " of " + data.shown + ": " +
                               dos_problem(lookup.error) + " (looked for on drive " + data.drive + ": and " +
                               disk.current_drive() + ":)");
  const ReadResult<DisplayScreen>& screen = lookup.screen;
  if (!screen) return data_error(err, screen_name + ": not a valid display screen: " + screen.reason);
  const int record_length = file.record_length();
  if (record_length_for(*screen) != record_length)
    return data_error(err, "the display screen " + screen_name + " does not fit " + data.shown +
                               ": its records are " + std::to_string(record_length) +
                               " bytes, the screen's " + std::to_string(record_length_for(*screen)));

  const CsvExport csv(*screen, options);
  std::string text;
  csv.append_header(text);
  // A block of records at a time, written as it is turned.
  bool cut_short = false;
  const int error =
      file.for_each_block(2, file.last_record_number(), [&](int n, int count, std::string_view block) {
        if (record_offset(n + count, record_length) > file.file_size()) {
          cut_short = true;
          return false;
        }
        for (int i = 0; i < count; ++i)
          csv.append_record(
              text, block.substr(static_cast<std::size_t>(i) * static_cast<std::size_t>(record_length),
                                 static_cast<std::size_t>(record_length)));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        text.clear();
        return true;
      });
  if (error != dos::ok) return data_error(err, data.shown + ": " + dos_problem(error));
  if (cut_short) return data_error(err, data.shown + ": shorter than its header says");
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) return data_error(err, "standard output cannot be written");
  return csv_status::ok;
}

int import_to_disk(Disk& disk, const Place& screen_place, const ImportSource& source, const Place& data,
                   std::string_view creation_date, std::ostream& err) {
  ReadResult<DisplayScreen> screen = ReadResult<DisplayScreen>::refuse("");
  if (const int error = read_screen(disk, screen_place.drive, screen_place.name, screen); error != dos::ok)
    return data_error(err, screen_place.shown + ": " + dos_problem(error));
  if (!screen) return data_error(err, screen_place.shown + ": not a valid display screen: " + screen.reason);
  if (disk.exists(data.drive, data.name))
    return data_error(err, data.shown + ": already there; an import makes a new data file only");
  if (const int error = disk.check_writable(data.drive, data.name); error != dos::ok)
    return data_error(err, data.shown + ": " + dos_problem(error));

  const ReadResult<std::string> bytes = import_data_file(*screen, source, {screen_place.stem, creation_date});
  if (!bytes) return data_error(err, bytes.reason);
  if (const int error = disk.replace(data.drive, data.name, *bytes); error != dos::ok)
    return data_error(err, data.shown + ": " + dos_problem(error));
  return csv_status::ok;
}

}  // namespace kor9
