#include "csv/csv_files.h"

#include <optional>

#include "common/formats/checked_data_file.h"
#include "common/formats/data_file_reader.h"
#include "common/formats/form_screen.h"
#include "csv/kor9csv.h"
#include "platform/dos_error.h"
#include "platform/shown_text.h"

namespace kor9 {

namespace {

// A failure, said once on standard error.
int data_error(std::ostream& err, const std::string& message) {
  err << "kor9csv: " << message << "\n";
  return csv_status::data_error;
}

// The programs open a data file only with its display screen, so the one
// the import used must be where they look for it: when they would find none,
// or another one on the current drive only, a copy goes beside the new file
// (copied is then its name). Another screen of that name beside the new file
// is refused: the file would be read with it.
int make_screen_found(Disk& disk, const Place& screen_place, const ScreenOnDisk& used, const Place& data,
                      std::optional<std::string>& copied, std::ostream& err) {
  const std::string name = screen_place.stem + ".dsp";
  const std::string shown = shown_text(name);
  const DisplayScreenLookup lookup = find_display_screen(disk, data.drive, disk.current_drive(), name);
  const ScreenOnDisk& found = lookup.found;
  const DosStatus error = lookup.error;
  const char drive = lookup.drive;
  if (error == dos::ok && found.screen && found.screen->fields == used.screen->fields) return csv_status::ok;
  if (error == dos::ok && drive == data.drive)
    return data_error(err, std::string(1, drive) + ":" + shown + ": another display screen of that name; " +
                               data.shown + " would be read with it, so nothing is written");
  if (error != dos::ok && error != dos::file_not_found && error != dos::bad_file_name)
    return data_error(err, std::string(1, drive) + ":" + shown + ": " + dos_problem(error));
  if (const DosStatus made = disk.create_new(data.drive, name, used.bytes); made != dos::ok)
    return data_error(err, std::string(1, data.drive) + ":" + shown + ": " + dos_problem(made));
  copied = name;
  return csv_status::ok;
}

}  // namespace

int export_from_disk(Disk& disk, const Place& data, const ExportOptions& options, std::ostream& out,
                     std::ostream& err) {
  const std::string looked_for =
      std::string("on drive ") + data.drive + ": and " + disk.current_drive() + ":";
  ReadResult<CheckedDataFile> opened = open_checked_data_file(
      disk, {{data.drive, data.stem, data.shown}, {}, disk.current_drive(), looked_for});
  if (!opened) return data_error(err, opened.reason);
  DataFileReader& file = opened.value->reader;
  const int record_length = file.record_length();

  const CsvExport csv(opened->screen, options);
  std::string text;
  csv.append_header(text);
  // A block of records at a time, written as it is turned.
  const DosStatus error =
      file.for_each_block(2, file.last_record_number(), [&](int, int count, std::string_view block) {
        for (int i = 0; i < count; ++i)
          csv.append_record(
              text, block.substr(static_cast<std::size_t>(i) * static_cast<std::size_t>(record_length),
                                 static_cast<std::size_t>(record_length)));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        text.clear();
        return true;
      });
  if (error != dos::ok) return data_error(err, data.shown + ": " + dos_problem(error, disk.last_failure()));
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) return data_error(err, "standard output cannot be written");
  return csv_status::ok;
}

int import_to_disk(Disk& disk, const Place& screen_place, const ImportSource& source, const Place& data,
                   std::string_view creation_date, std::ostream& err) {
  ScreenOnDisk used;
  if (const DosStatus error = read_screen_file(disk, screen_place.drive, screen_place.name, used);
      error != dos::ok)
    return data_error(err, screen_place.shown + ": " + dos_problem(error));
  if (!used.screen)
    return data_error(err,
                      screen_place.shown + ": not a valid display screen: " + shown_text(used.screen.reason));
  if (disk.exists(data.drive, data.name))
    return data_error(err, data.shown + ": already there; an import makes a new data file only");
  if (const DosStatus error = disk.check_writable(data.drive, data.name); error != dos::ok)
    return data_error(err, data.shown + ": " + dos_problem(error));

  const ImportResult result = import_data_file(*used.screen, source, {screen_place.stem, creation_date});
  if (!result) {
    for (const std::string& problem : result.problems) err << "kor9csv: " << problem << "\n";
    if (result.unreported > 0)
      err << "kor9csv: " << shown_text(source.name) << ": " << result.unreported << " more problems\n";
    return csv_status::data_error;
  }
  std::optional<std::string> copied;
  if (const int status = make_screen_found(disk, screen_place, used, data, copied, err);
      status != csv_status::ok)
    return status;
  // The name was free a moment ago; it is given only while it still is, so
  // the file another import or program makes there meanwhile stays.
  if (const DosStatus error = disk.create_new(data.drive, data.name, result.bytes); error != dos::ok) {
    // Whole or not at all: the screen's copy was for the new file alone,
    // unless the file made meanwhile may be read with it.
    if (copied && error != dos::file_already_exists) {
      // A copy that cannot be taken back stays beside the message below,
      // which says the data file was not made.
      ignore_failure(disk.remove(data.drive, *copied));
    }
    return data_error(err, data.shown + ": " + dos_problem(error));
  }
  for (const std::string& notice : result.notices) err << "kor9csv: " << notice << "\n";
  return csv_status::ok;
}

}  // namespace kor9
