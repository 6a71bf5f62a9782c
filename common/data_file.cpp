#include "common/data_file.h"

#include <functional>

#include "common/formats/data_file_format.h"
#include "common/formats/data_file_journal.h"
#include "common/formats/data_file_writes.h"
#include "common/formats/display_screen_file.h"
#include "platform/dos_error.h"
#include "platform/retry.h"

namespace kor9 {

namespace {

constexpr const char* not_valid_data_file = " is not a valid data file - ";

}  // namespace

void report_display_screen_unreadable(Console& console) {
  console.machine().report_failure(dos::input_past_end);
}

void beep_and_wait(Console& console) {
  console.machine().tone(tones::beep_first);
  console.machine().tone(tones::beep_second);
  console.wait_for_any_key();
}

DataFile::DataFile(Program& program)
    : console_(&program.console),
      errors_(&program.errors),
      // An open drive door can be put right while the message waits: a
      // drive that is not ready is asked for again. A write-protected drive is no reason to ask again:
      // an existing file opens there for reading, and a file that cannot be
      // opened stays so.
      reader_([](const std::function<DosStatus()>& step) { return retry_on({dos::disk_not_ready}, step); }) {}

void DataFile::close() { reader_.close(); }

void show_not_valid_data_file(Console& console, std::string_view name) {
  Screen& screen = console.machine().screen();
  console.normal_colours();
  screen.locate(23, 10);
  screen.print(std::string(name) + not_valid_data_file + press_any_key);
  beep_and_wait(console);
}

OpenResult DataFile::open(char drive, std::string_view name) {
  if (!open_for_checking(drive, name)) return OpenResult::failed;
  if (const OpenResult checked = check_and_read_header(); checked != OpenResult::opened) return checked;
  if (const OpenResult loaded = load_field_tables(); loaded != OpenResult::opened) return loaded;
  return reopen_for_records() ? OpenResult::opened : OpenResult::reopen_failed;
}

bool DataFile::open_for_checking(char drive, std::string_view name) {
  // Only read, so that a name that is not there creates nothing and a
  // write-protected drive can still be reviewed: a missing name is for the
  // data file check to report, as any file that is no data file.
  ErrorHandler::Silence missing(*errors_, dos::file_not_found);
  const DosStatus error = reader_.open(console_->machine().disk(), drive, name, OpenMode::read);
  return error == dos::ok || error == dos::file_not_found;
}

OpenResult DataFile::check_and_read_header() {
  // A name that is not there is no data file; a file that is there but no
  // data file holds the user's bytes, however damaged, and is left as it is.
  if (reader_.is_open()) {
    const HeaderCheck header = reader_.read_header().check;
    if (header == HeaderCheck::failed) return OpenResult::failed;
    if (header == HeaderCheck::valid) return OpenResult::opened;
  }
  return OpenResult::not_valid;
}

OpenResult DataFile::load_field_tables() {
  DisplayScreenLookup lookup;
  {
    // The data file's own drive first; not finding it there is no news.
    ErrorHandler::Silence quiet(*errors_, dos::file_not_found);
    lookup = reader_.find_display_screen(console_->machine().disk());
  }
  // Whatever keeps the current drive's copy from opening, the form cannot
  // be drawn from it.
  if (!lookup.opened && lookup.on_other_drive) return OpenResult::display_screen_missing;
  if (lookup.error != dos::ok) return OpenResult::display_screen_failed;
  // A display screen that cannot be read is its own failure, answered as a
  // read error. One that no longer adds up to the record length is used as
  // it is: fields beyond a record's end read as blanks, and packing cuts at
  // the record length.
  const ReadResult<DisplayScreen>& read = lookup.found.screen;
  if (!read) {
    close();
    report_display_screen_unreadable(*console_);
    return OpenResult::display_screen_failed;
  }
  // Every record read or written, and every search, needs the widths and
  // offsets: they are worked out once for the file.
  fields_.assign(read->fields.size(), DataField{});
  reader_.set_widths(read->widths());
  const std::vector<std::size_t> offsets = field_offsets(reader_.widths());
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    static_cast<ScreenField&>(fields_[i]) = read->fields[i];
    fields_[i].offset = offsets[i];
  }
  return OpenResult::opened;
}

bool DataFile::reopen_for_records() {
  // The name is copied: opening sets it again.
  if (reader_.open(console_->machine().disk(), drive(), std::string(name()), OpenMode::random) != dos::ok)
    return false;
  record_.assign(static_cast<std::size_t>(record_length()), ' ');
  return true;
}

bool DataFile::read_record(int n) {
  // A record the file does not hold in full reads as blanks where it ends.
  if (reader_.read_records(n, 1, record_) != dos::ok) return false;
  const std::vector<std::string> values = unpack_record(record_, reader_.widths());
  for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i].value = values[i];
  return true;
}

std::string DataFile::packed() const {
  std::vector<std::string> values;
  values.reserve(fields_.size());
  for (const DataField& field : fields_) values.push_back(field.value);
  return pack_record(values, reader_.widths(), record_length());
}

bool DataFile::retried(const std::function<DosStatus()>& step) {
  return retry_on({dos::disk_not_ready}, step) == dos::ok;
}

bool DataFile::write_record(int n) {
  // A change that an SQL writer killed since the file was opened left half
  // made is undone first: undone later, it would undo this record too.
  return retried([&] { return settle_journal(console_->machine().disk(), drive(), file_name()); }) &&
         write_packed_record(n);
}

bool DataFile::write_packed_record(int n) {
  record_ = packed();
  return retried([&] {
    const DosStatus written = write_record_at(file(), record_length(), n, record_);
    return written == dos::ok ? file().sync() : written;
  });
}

bool DataFile::update_last_record_number(int n) {
  return retried([&] { return write_last_record_number(file(), record_length(), n); });
}

bool DataFile::refresh_last_record_number() {
  int n = last_record_number();
  if (!retried([&] { return read_last_record_number(file(), n); })) return false;
  reader_.set_last_record_number(n);
  return true;
}

bool DataFile::append_record() {
  {
    // Two copies adding to one file take turns: each learns the last record
    // number from the header only while it holds the file.
    // Without the lock the number could be another copy's as well: nothing
    // is written.
    File::Lock turn = file().lock();
    if (turn.error() != dos::ok) return false;
    if (!retried(
            [&] { return settle_journal_held(console_->machine().disk(), drive(), file_name(), file()); }) ||
        !refresh_last_record_number())
      return false;
    const int n = last_record_number() + 1;
    if (n <= kMaxRecordNumber) {
      // The blanks a short file owes are flushed with the record.
      if (!retried([&] { return fill_blank_records_before(file(), record_length(), n); }) ||
          !write_packed_record(n) || !update_last_record_number(n))
        return false;
      reader_.set_last_record_number(n);
      return true;
    }
  }
  // The file is full. Its lock is given back first: the message waits for a
  // key, and other copies must not wait with it. The handler keeps the error.
  console_->machine().report_failure(dos::overflow);
  close();
  return false;
}

CreateResult create_data_file(Program& program, char drive, std::string_view name,
                              std::string_view screen_name, int record_length) {
  Console& console = program.console;
  Disk& disk = console.machine().disk();
  const std::string file_name = std::string(name) + ".ADA";
  const bool named = disk.exists(drive, file_name);
  if (named) {
    // Whatever bytes lie under the name already, data file or not, are the
    // user's; an empty file holds nothing to lose.
    File file;
    std::uint64_t size = 0;
    if (disk.open(drive, file_name, OpenMode::read, file) != dos::ok || file.size(size) != dos::ok) {
      return CreateResult::open_failed;
    }
    if (size != 0) return CreateResult::exists;
  } else if (disk.check_writable(drive, file_name) != dos::ok) {
    return CreateResult::open_failed;
  }
  DataFileHeader header;
  header.display_screen_name = std::string(screen_name);
  header.record_length = record_length;
  header.last_record_number = 1;
  header.creation_stamp = creation_stamp(date_text(console.machine().clock().now()));
  // Made whole or not at all: a failed write leaves no half-made file that
  // the next try would have to take for the user's.
  // A name that was free is given only while it is: a file another program
  // made meanwhile stays.
  if (disk.replace(drive, file_name, encode_data_file_header(header),
                   named ? NameTaken::replace : NameTaken::keep) != dos::ok) {
    return CreateResult::write_failed;
  }
  return CreateResult::created;
}

}  // namespace kor9
