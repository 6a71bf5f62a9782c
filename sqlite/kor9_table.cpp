#include "sqlite/kor9_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "common/formats/checked_data_file.h"
#include "common/formats/data_file_format.h"
#include "common/formats/data_file_journal.h"
#include "common/formats/data_file_writes.h"
#include "common/formats/dos_problem.h"
#include "common/formats/text.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/shown_text.h"
#include "sqlite/value_bytes.h"

namespace kor9 {

namespace {

namespace fs = std::filesystem;

// The drives the table's disk gives: the data file's folder, the current
// drive of the kor9.conf given, the folder of a screen given by its path.
constexpr char data_drive = 'A';
constexpr char conf_drive = 'B';
constexpr char screen_drive = 'C';

// The character of utf8 at byte at, for a message: itself and its code
// point, or that the bytes there are no UTF-8.
std::string character_at(std::string_view utf8, std::size_t at) {
  const auto [code, length] = utf8_code_point(utf8, at);
  if (length == 0) return "bytes that are no UTF-8 (at byte " + std::to_string(at + 1) + ")";
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
  // A control character (C1 too) is named by its number alone: shown, it
  // would break the message's line or be obeyed by the terminal.
  if (code < 32 || (code >= 127 && code < 0xA0)) return hex;
  return "\"" + std::string(utf8.substr(at, length)) + "\" (" + hex + ")";
}

}  // namespace

ReadResult<std::unique_ptr<Kor9Table>> Kor9Table::open(const TableArguments& arguments, const void* owner) {
  using Result = ReadResult<std::unique_ptr<Kor9Table>>;
  std::unique_ptr<Kor9Table> table(new Kor9Table);
  Kor9Table& t = *table;
  t.owner_ = owner;
  t.shown_ = shown_text(arguments.data_file.string());
  t.trim_ = arguments.trim;
  t.truncate_ = arguments.truncate;
  t.substitute_ = arguments.substitute;
  std::error_code error_code;
  const fs::path data = fs::absolute(arguments.data_file, error_code);
  t.name_ = data.filename().string();
  if (t.name_.find('.') == std::string::npos) t.name_ += ".ADA";
  const std::string stem = t.name_.substr(0, t.name_.find('.'));
  if (in_capitals(std::string_view(t.name_).substr(stem.size())) != ".ADA")
    return Result::refuse(t.shown_ + ": a data file's name ends in .ADA");

  const std::string problem = t.give_drives(arguments, data.parent_path());
  if (!problem.empty()) return Result::refuse(problem);
  t.disk_ = std::make_unique<Disk>(data.parent_path(), t.config_, t.no_handler_);
  // The journal's temporary file of a writer killed while writing it.
  t.disk_->remove_leftover_temporaries();

  // Read by the name as given, as the writer and the journal find it.
  CheckedOpen how{{data_drive, stem, t.shown_}, {}, t.other_drive_, {}, t.name_.substr(stem.size())};
  if (arguments.screen.empty())
    how.looked_for = "beside the data file" +
                     std::string(arguments.conf.empty() ? "" : " and on the current drive of conf=") +
                     "; screen=PATH names it";
  else
    how.screen =
        ShownPlace{screen_drive, arguments.screen.filename().string(), shown_text(arguments.screen.string())};
  ReadResult<CheckedDataFile> opened = open_checked_data_file(*t.disk_, how);
  if (!opened) return Result::refuse(opened.reason);
  t.reader_ = std::move(opened.value->reader);
  t.screen_ = std::move(opened.value->screen);
  t.columns_ = sql_columns(t.screen_);
  const std::vector<std::size_t> offsets = field_offsets(t.reader_.widths());
  for (const SqlColumn& column : t.columns_) {
    const auto width = static_cast<std::size_t>(t.reader_.widths()[column.field]);
    t.column_bytes_.push_back({offsets[column.field], width});
    t.most_text_bytes_ = std::max(t.most_text_bytes_, width * kMostUtf8BytesOfCp437 + 1);
  }
  if (t.columns_.empty())
    return Result::refuse((how.screen ? how.screen->shown : shown_text(t.reader_.screen_name() + ".dsp")) +
                          ": its fields are all labels, which hold no data");
  // For writing where the file may be written; a write-protected one opens
  // for reading, and its writes are refused.
  File writer;
  if (const DosStatus error = t.disk_->open(data_drive, t.name_, OpenMode::random, writer); error != dos::ok)
    return Result::refuse(t.failure(error));
  t.share_ = FileShare::of(std::move(writer));
  return Result::accept(std::move(table));
}

std::string Kor9Table::give_drives(const TableArguments& arguments, const fs::path& data_folder) {
  std::error_code error_code;
  config_.drive_folder.fill("");
  config_.drive_folder[data_drive - 'A'] = data_folder.string();
  config_.current = data_drive;
  if (!arguments.conf.empty()) {
    const fs::path conf = fs::absolute(arguments.conf, error_code);
    if (!fs::is_regular_file(conf, error_code))
      return "conf=" + shown_text(arguments.conf.string()) + ": no such set-up file";
    std::vector<std::string> messages;  // a key it does not know changes nothing here
    const Config given = Config::load(conf, messages);
    fs::path current = given.drive_folder[static_cast<std::size_t>(given.current - 'A')];
    if (current.empty())
      return "conf=" + shown_text(arguments.conf.string()) + ": its current drive has no folder";
    if (current.is_relative()) current = conf.parent_path() / current;
    config_.drive_folder[conf_drive - 'A'] = current.string();
    other_drive_ = conf_drive;
  }
  if (!arguments.screen.empty())
    config_.drive_folder[screen_drive - 'A'] =
        fs::absolute(arguments.screen, error_code).parent_path().string();
  return {};
}

std::string Kor9Table::failure(DosStatus error) const {
  // The failure was the disk's, or the shared descriptor's for writing.
  const HostCause& disk_cause = disk_->last_failure();
  const bool disks = disk_cause.error == error && !disk_cause.reason.empty();
  return shown_ + ": " + dos_problem(error, disks || !share_ ? disk_cause : share_->last_failure());
}

bool Kor9Table::last_record_number(int& last, std::string& problem) {
  if (!share_->held_by(owner_)) return header_last(reader_.file(), last, problem);
  last = share_->changes().last_record_number();
  return true;
}

DosStatus Kor9Table::record(RecordBlock& block, std::string& written, int n, int last,
                            std::string_view& out) {
  if (const std::string* pending = share_->pending_record(owner_, n)) {
    // A copy: the transaction may write the record again while it is read.
    written = *pending;
    out = written;
    return dos::ok;
  }
  return reader_.record(block, n, last, out);
}

bool Kor9Table::header_last(File& file, int& last, std::string& problem) {
  ReadResult<DataFileHeader> header = ReadResult<DataFileHeader>::refuse("");
  std::uint64_t size = 0;
  if (const DosStatus error = read_data_file_header(file, header, &size); error != dos::ok) {
    problem = failure(error);
    return false;
  }
  if (!header) {
    problem = shown_ + ": no longer a valid data file: " + header.reason;
    return false;
  }
  if (header->record_length != reader_.record_length()) {
    problem = shown_ + ": its record length is now " + std::to_string(header->record_length) + ", not " +
              std::to_string(reader_.record_length()) + ": make the table again";
    return false;
  }
  last = nearest_record_number(header->last_record_number);
  if (const std::string damage = missing_records_problem(last, reader_.record_length(), size);
      !damage.empty()) {
    problem = shown_ + ": " + damage;
    return false;
  }
  return true;
}

void Kor9Table::column_text(const char* record, std::size_t c, char* out) const {
  const std::string_view value = column_bytes(record, c);
  std::size_t size = value.size();
  if (printable_ascii(value.data(), size))
    std::memcpy(out, value.data(), size);
  else
    size = static_cast<std::size_t>(write_cp437_as_utf8(value, out) - out);
  out[size] = '\0';
}

bool Kor9Table::convert(const std::vector<NewValue>& values, std::string& problem) {
  fields_.assign(screen_.fields.size(), {});
  converted_.resize(columns_.size());
  for (std::size_t c = 0; c < columns_.size() && c < values.size(); ++c) {
    if (!values[c]) continue;
    const std::string_view value = *values[c];
    std::string_view& field = fields_[columns_[c].field];
    // Printable ASCII, as most values are, is its own PC text.
    if (printable_ascii(value.data(), value.size())) {
      field = value;
    } else {
      std::size_t bad_at = 0;
      std::optional<std::string> pc =
          substitute_ ? utf8_to_nearest_cp437(value, &bad_at) : utf8_to_cp437(value, &bad_at);
      if (!pc) {
        problem = refused_character(c, value, bad_at);
        return false;
      }
      converted_[c] = std::move(*pc);
      field = converted_[c];
    }
    const std::size_t width = static_cast<std::size_t>(reader_.widths()[columns_[c].field]);
    if (const std::size_t length = packed_length(field); length > width && !truncate_) {
      problem = "the value for " + shown_text(columns_[c].name) + " is " + std::to_string(length) +
                " characters, its field holds " + std::to_string(width) +
                " (truncate=yes cuts such values to their fields)";
      return false;
    }
  }
  return true;
}

std::string Kor9Table::refused_character(std::size_t c, std::string_view value, std::size_t at) const {
  return "the value for " + shown_text(columns_[c].name) + " holds " +
         (value[at] == '\n' || value[at] == '\r'
              ? "a line break, and a field holds one line (substitute=yes writes a blank for it)"
              : character_at(value, at) + ", which has no code in the PC character set" +
                    (substitute_ ? "" : " (substitute=yes writes the nearest one)"));
}

Kor9Table::Begun Kor9Table::begin(std::string& problem) {
  if (share_->held_by(owner_)) return Begun::yes;
  File& file = share_->file();
  if (!disk_->exists(data_drive, name_)) {
    problem = shown_ + ": not there any more";
    return Begun::failed;
  }
  if (!file.is_writable()) {
    problem = failure(dos::write_protected) + ": its records can be read, not added or changed";
    return Begun::failed;
  }
  DosStatus error = dos::ok;
  switch (share_->take(owner_, error)) {
    case FileShare::Turn::taken:
      break;
    case FileShare::Turn::busy:
      problem = shown_ + " is locked: another program or connection is changing it";
      return Begun::busy;
    case FileShare::Turn::failed:
      problem = failure(error) + ", taking the file's lock";
      return Begun::failed;
  }
  // A writer killed since the table last looked may have left a change half
  // made; another program may have added records.
  int last = 0;
  if (error = settle_journal_held(*disk_, data_drive, name_, file); error != dos::ok) {
    problem = failure(error) + ": a change that a stopped program left half made could not be undone";
  } else if (header_last(file, last, problem)) {
    share_->changes().start(last, reader_.record_length());
    return Begun::yes;
  }
  share_->give_back();
  return Begun::failed;
}

PendingChanges* Kor9Table::writing(std::string& problem) {
  return begin(problem) == Begun::yes ? &share_->changes() : nullptr;
}

bool Kor9Table::insert(const std::vector<NewValue>& values, int& record_number, std::string& problem) {
  if (!convert(values, problem)) return false;
  PendingChanges* changes = writing(problem);
  if (changes == nullptr) return false;
  const int n = changes->last_record_number() + 1;
  if (n > kMaxRecordNumber) {
    problem =
        shown_ + " is full: a data file holds at most " + std::to_string(kMaxRecordNumber - 1) + " records";
    return false;
  }
  std::string record;
  append_packed_record(record, fields_, reader_.widths(), reader_.record_length());
  changes->put(n, std::move(record));
  record_number = n;
  return true;
}

bool Kor9Table::update(int record_number, const std::vector<NewValue>& values, std::string& problem) {
  if (!convert(values, problem)) return false;
  PendingChanges* changes = writing(problem);
  if (changes == nullptr) return false;
  if (record_number < 2 || record_number > changes->last_record_number()) {
    problem = shown_ + " has no record " + std::to_string(record_number - 1);
    return false;
  }
  std::string before;
  const auto length = static_cast<std::size_t>(reader_.record_length());
  if (const std::string* written = changes->find(record_number)) {
    before = *written;
  } else if (const DosStatus error = share_->file().read_at(
                 record_offset(record_number, reader_.record_length()), length, before);
             error != dos::ok) {
    problem = failure(error);
    return false;
  }
  // A record the file does not hold in full reads as blanks where it ends.
  before.resize(length, ' ');
  // Every field packed again, as the change of a record on the form packs it.
  std::vector<std::string_view> now;
  record_values(before, reader_.widths(), now);
  for (std::size_t c = 0; c < columns_.size() && c < values.size(); ++c)
    if (values[c]) now[columns_[c].field] = fields_[columns_[c].field];
  std::string record;
  append_packed_record(record, now, reader_.widths(), reader_.record_length());
  changes->put(record_number, std::move(record));
  return true;
}

bool Kor9Table::sync(std::string& problem) {
  // Another table of the connection over the file may have written them.
  if (!share_->held_by(owner_) || share_->committed || share_->changes().empty()) return true;
  DataFileJournal journal;
  DosStatus error =
      write_journaled(*disk_, data_drive, name_, share_->file(), share_->changes().changes(), journal);
  if (error == dos::ok) {
    // Whether or not the journal went, the records are in: a rollback now
    // takes them back through it.
    share_->committed = std::move(journal);
    error = end_journaled_commit(*disk_, data_drive, name_);
  }
  // The rollback that follows a failure puts the old bytes back.
  if (error != dos::ok) problem = failure(error);
  return error == dos::ok;
}

void Kor9Table::commit() {
  marks_.clear();
  if (share_->held_by(owner_)) share_->give_back();
}

bool Kor9Table::rollback(std::string& problem) {
  marks_.clear();
  if (!share_->held_by(owner_)) return true;
  File& file = share_->file();
  // Written and committed in the file, or a commit that failed half way,
  // whose journal is there; else nothing reached the file.
  const DosStatus error = share_->committed
                              ? undo_journaled_commit(*disk_, data_drive, name_, file, *share_->committed)
                              : settle_journal_held(*disk_, data_drive, name_, file);
  share_->give_back();
  if (error != dos::ok) problem = failure(error) + ": the records written could not all be put back";
  return error == dos::ok;
}

std::size_t Kor9Table::log_mark() const { return share_->held_by(owner_) ? share_->changes().mark() : 0; }

void Kor9Table::savepoint(int i) {
  // A table that joins the transaction late marks the savepoints made
  // before it where the log stands now: the changes before that are other
  // tables', whose own marks take them back.
  marks_.resize(static_cast<std::size_t>(std::max(i, 0)), log_mark());
  marks_.push_back(log_mark());
}

// Drops the marks from i on but keeps the undo entries, which an outer savepoint or a full
// rollback still needs.
void Kor9Table::release(int i) {
  marks_.resize(std::min(marks_.size(), static_cast<std::size_t>(std::max(i, 0))));
}

void Kor9Table::rollback_to(int i) {
  std::size_t mark = 0;  // -1: the savepoint that began the transaction
  if (i >= 0) {
    if (static_cast<std::size_t>(i) >= marks_.size()) return;
    mark = marks_[static_cast<std::size_t>(i)];
    marks_.resize(static_cast<std::size_t>(i) + 1);
  } else {
    marks_.clear();
  }
  if (share_->held_by(owner_)) share_->changes().undo_to(mark);
}

}  // namespace kor9
