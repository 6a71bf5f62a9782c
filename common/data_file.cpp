#include "common/data_file.h"

#include <algorithm>

#include "common/data_file_format.h"
#include "common/data_file_writes.h"
#include "common/display_screen_file.h"
#include "platform/dos_error.h"

namespace kor9 {

namespace {

constexpr const char* not_valid_data_file = " is not a valid data file - ";

}  // namespace

void report_display_screen_unreadable(Console& console) { console.machine().fail(dos::input_past_end); }

void beep_and_wait(Console& console) {
  console.machine().tone(tones::beep_first);
  console.machine().tone(tones::beep_second);
  console.wait_for_any_key();
}

DataFile::DataFile(Program& program) : console_(&program.console), errors_(&program.errors) {}

void DataFile::close() { file_.close(); }

void show_not_valid_data_file(Console& console, std::string_view name) {
  Screen& screen = console.machine().screen();
  console.normal_colours();
  screen.locate(23, 10);
  screen.print(std::string(name) + not_valid_data_file + press_any_key);
  beep_and_wait(console);
}

OpenResult DataFile::open(char drive, std::string_view name) {
  drive_ = drive;
  name_ = std::string(name);
  if (!open_for_checking()) return OpenResult::failed;
  if (const OpenResult checked = check_and_read_header(); checked != OpenResult::opened) return checked;
  if (const OpenResult loaded = load_field_tables(); loaded != OpenResult::opened) return loaded;
  return reopen_for_records() ? OpenResult::opened : OpenResult::reopen_failed;
}

bool DataFile::open_for_checking() {
  // Only read, so that a name that is not there creates nothing and a
  // write-protected drive can still be reviewed: a missing name is for the
  // data file check to report, as any file that is no data file.
  ErrorHandler::Silence missing(*errors_, dos::file_not_found);
  const int error = open_records(OpenMode::read);
  return error == dos::ok || error == dos::file_not_found;
}

int DataFile::open_records(OpenMode mode) {
  const std::string file_name = name_ + ".ada";
  Disk& disk = console_->machine().disk();
  // An open drive door can be put right while the message waits. A
  // write-protected drive is no reason to ask again: an existing file opens
  // there for reading, and a file that cannot be opened stays so.
  return retry_on(*errors_, {dos::disk_not_ready}, [&] {
    close();
    return disk.open(drive_, file_name, mode, file_);
  });
}

bool DataFile::read_first_bytes(std::string& first, std::uint64_t& size) {
  errors_->error_code = 0;
  size = 0;
  if (file_.read_at(0, kHeaderSize, first) == dos::ok && file_.size(size) == dos::ok) return true;
  close();
  return false;
}

OpenResult DataFile::check_and_read_header() {
  // A name that is not there is no data file; a file that is there but no
  // data file holds the user's bytes, however damaged, and is left as it is.
  if (file_.is_open()) {
    std::string first;
    std::uint64_t size = 0;
    if (!read_first_bytes(first, size)) return OpenResult::failed;
    if (const ReadResult<DataFileHeader> header = decode_data_file_header(first, size)) {
      record_length_ = header->record_length;
      last_record_number_ = nearest_record_number(header->last_record_number);
      screen_name_ = header->display_screen_name;
      return OpenResult::opened;
    }
    close();
  }
  errors_->error_code = 0;
  return OpenResult::not_valid;
}

OpenResult DataFile::load_field_tables() {
  Machine& machine = console_->machine();
  const std::string file_name = screen_name_ + ".dsp";
  File screen_file;
  auto open_on = [&](char drive) {
    return retry_on(*errors_, {dos::disk_not_ready},
                    [&] { return machine.disk().open(drive, file_name, OpenMode::read, screen_file); });
  };
  int error = dos::ok;
  bool on_current_drive = false;
  {
    // The data file's own drive first; not finding it there is no news.
    ErrorHandler::Silence quiet(*errors_, dos::file_not_found);
    error = open_on(drive_);
    if (error == dos::file_not_found) {
      on_current_drive = true;
      error = open_on(machine.disk().current_drive());
    }
  }
  // Whatever keeps the current drive's copy from opening, the form cannot
  // be drawn from it.
  if (on_current_drive && error != dos::ok) {
    errors_->error_code = error;
    return OpenResult::display_screen_missing;
  }
  if (error != dos::ok) return OpenResult::display_screen_failed;

  errors_->error_code = 0;
  std::string bytes;
  if (screen_file.read_all(bytes, kLargestDisplayScreen) != dos::ok) return OpenResult::display_screen_failed;
  screen_file.close();
  // A display screen that cannot be read is its own failure, answered as a
  // read error. One that no longer adds up to the record length is used as
  // it is: fields beyond a record's end read as blanks, and packing cuts at
  // the record length.
  const ReadResult<DisplayScreen> read = read_form_screen(bytes);
  if (!read) {
    close();
    report_display_screen_unreadable(*console_);
    return OpenResult::display_screen_failed;
  }
  // Every record read or written, and every search, needs the widths and
  // offsets: they are worked out once for the file.
  fields_.assign(read->fields.size(), DataField{});
  widths_ = read->widths();
  std::size_t offset = 0;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    static_cast<ScreenField&>(fields_[i]) = read->fields[i];
    fields_[i].offset = offset;
    offset += static_cast<std::size_t>(std::max(fields_[i].width, 0));
  }
  return OpenResult::opened;
}

bool DataFile::reopen_for_records() {
  if (open_records(OpenMode::random) != dos::ok) return false;
  record_.assign(static_cast<std::size_t>(record_length_), ' ');
  return true;
}

bool DataFile::read_record(int n) {
  const int error = retry_on(*errors_, {dos::disk_not_ready}, [&] {
    return file_.read_at(record_offset(n, record_length_), static_cast<std::size_t>(record_length_), record_);
  });
  if (error != dos::ok) return false;
  // A record the file does not hold in full reads as blanks where it ends.
  record_.resize(static_cast<std::size_t>(record_length_), ' ');
  const std::vector<std::string> values = unpack_record(record_, widths_);
  for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i].value = values[i];
  return true;
}

std::string DataFile::packed() const {
  std::vector<std::string> values;
  values.reserve(fields_.size());
  for (const DataField& field : fields_) values.push_back(field.value);
  return pack_record(values, widths_, record_length_);
}

bool DataFile::retried(const std::function<int()>& step) {
  return retry_on(*errors_, {dos::disk_not_ready}, step) == dos::ok;
}

bool DataFile::write_record(int n) {
  record_ = packed();
  return retried([&] {
    const int written = write_record_at(file_, record_length_, n, record_);
    return written == dos::ok ? file_.sync() : written;
  });
}

bool DataFile::update_last_record_number(int n) {
  return retried([&] { return write_last_record_number(file_, record_length_, n); });
}

bool DataFile::refresh_last_record_number() {
  return retried([&] { return read_last_record_number(file_, last_record_number_); });
}

bool DataFile::append_record() {
  {
    // Two copies adding to one file take turns: each learns the last record
    // number from the header only while it holds the file.
    // Without the lock the number could be another copy's as well: nothing
    // is written.
    File::Lock turn = file_.lock();
    if (turn.error() != dos::ok) return false;
    if (!refresh_last_record_number()) return false;
    const int n = last_record_number_ + 1;
    if (n <= kMaxRecordNumber) {
      // The blanks a short file owes are flushed with the record.
      if (!retried([&] { return fill_blank_records_before(file_, record_length_, n); }) || !write_record(n) ||
          !update_last_record_number(n))
        return false;
      last_record_number_ = n;
      return true;
    }
  }
  // The file is full. Its lock is given back first: the message waits for a
  // key, and other copies must not wait with it. The handler keeps the error.
  errors_->error_code = 0;
  console_->machine().fail(dos::overflow);
  close();
  return false;
}

CreateResult create_data_file(Program& program, char drive, std::string_view name,
                              std::string_view screen_name, int record_length) {
  Console& console = program.console;
  ErrorHandler& errors = program.errors;
  Disk& disk = console.machine().disk();
  const std::string file_name = std::string(name) + ".ADA";
  errors.error_code = 0;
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
