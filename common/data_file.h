#pragma once
// The operations the maintenance screens perform on one open data file: the
// opening with its check, the header, the field tables loaded from the
// display screen (and the record form drawn from them), and reading, packing
// and writing records. Every step that may fail answers how it went;
// not-ready (71) repeats the step after the error handler's message, as the
// screens expect. A file on a write-protected drive
// opens and reads; only its writes answer 70. A damaged file is reported and
// left as it is.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/error_handler.h"
#include "common/formats/data_file_reader.h"
#include "common/formats/display_screen_file.h"
#include "common/program.h"
#include "platform/file.h"

namespace kor9 {

// One field of the field tables: as the display screen gives it, plus where
// its bytes lie in a record and the values the screens edit.
struct DataField : ScreenField {
  std::size_t offset = 0;  // its first byte in a record, counted from 0
  std::string value;       // current value
  std::string previous;    // previous value, typed again by Alt-R

  bool is_label() const { return width < 1; }
};

// What opening a data file came to.
enum class OpenResult {
  opened,                  // open for records, the field tables loaded
  not_valid,               // the name is not there or holds no data file
  failed,                  // opening or reading the file failed, after the error handler
  display_screen_missing,  // opened neither on the data file's drive nor on the current one
  display_screen_failed,   // opening or reading it failed (a damaged one too), after the error handler
  reopen_failed,           // opening it for records failed, after the error handler
};

class DataFile {
 public:
  explicit DataFile(Program& program);
  DataFile(DataFile&&) = default;
  DataFile& operator=(DataFile&&) = default;

  // Opens drive:name.ada for records, in the order each step needs what the
  // one before has read: opened for reading and checked (nothing is created,
  // and a file that is no data file is never touched), its header read, the
  // field tables loaded from its display screen (looked for on the data
  // file's drive, then on the current drive), then opened again with
  // records of the record length, for reading and writing (on a
  // write-protected drive for reading, each write then answering 70). A
  // drive that is not ready is asked for again at each step. It draws
  // nothing: the caller shows the record form, or its message for what
  // went wrong.
  OpenResult open(char drive, std::string_view name);

  // Reads record n and unpacks it into the current values. Repeats on 71;
  // false on any other error.
  bool read_record(int n);

  // Packs the current values and writes them as record n, on disk when it
  // answers true, once a change its journal tells of was settled. Repeats
  // on 71.
  bool write_record(int n);

  // Rewrites the header's last record number (read, change, write,
  // flush). Repeats the whole step on 71.
  bool update_last_record_number(int n);

  // Takes the last record number from the header as it now stands: another
  // copy of the program may have added records since. Repeats on 71; false
  // on any other error, the number kept.
  bool refresh_last_record_number();

  // The record writer's append: under the file's lock settles a change its
  // journal tells of, takes the last record number from the header, writes
  // the packed current values after it and
  // updates the header, both flushed. A full file is error 6 through the
  // error handler and nothing is written; so is a lock the host refuses
  // (after its error). On success last_record_number() is the new record's.
  bool append_record();

  void close();

  char drive() const { return reader_.drive(); }
  // "A:", the drive as the screens show it.
  std::string drive_prefix() const { return std::string{drive(), ':'}; }
  const std::string& name() const { return reader_.name(); }
  int record_length() const { return reader_.record_length(); }
  int last_record_number() const { return reader_.last_record_number(); }
  const std::string& screen_name() const { return reader_.screen_name(); }
  std::vector<DataField>& fields() { return fields_; }
  const std::vector<DataField>& fields() const { return fields_; }
  // The record buffer: the last record read or written, record length bytes.
  const std::string& record() const { return record_; }
  // The open file itself, for reading many records at once (the search).
  File& file() { return reader_.file(); }
  // The file as its records are read without a screen: the scans and the
  // runs of the sort program walk them through it.
  DataFileReader& reader() { return reader_; }

 private:
  // The steps of open, in their order.
  bool open_for_checking(char drive, std::string_view name);
  OpenResult check_and_read_header();
  OpenResult load_field_tables();
  bool reopen_for_records();

  // The name the disk knows the file by: the name and ".ada".
  std::string file_name() const { return name() + ".ada"; }
  // The packed current values, blank-padded to the record length.
  std::string packed() const;
  // Packs the current values and writes them as record n, flushed; the
  // journal is the caller's to have settled. Repeats on 71.
  bool write_packed_record(int n);
  // Tries step again while the drive is not ready, the user having been
  // asked to put it right; true when it succeeded.
  bool retried(const std::function<DosStatus()>& step);

  Console* console_;
  ErrorHandler* errors_;
  DataFileReader reader_;
  std::vector<DataField> fields_;
  std::string record_;
};

// Creates drive:name.ADA with the 32-byte header of an empty data file,
// whole or not at all. An existing file of that name is never changed: that
// answers exists. An empty file of the name is taken as new.
enum class CreateResult { created, exists, open_failed, write_failed };
CreateResult create_data_file(Program& program, char drive, std::string_view name,
                              std::string_view screen_name, int record_length);

// A display screen file that cannot be read as one goes to the error handler
// as the read error it is: input past its end (62).
void report_display_screen_unreadable(Console& console);

// The two tones of a refusal that waits, then a wait for any key.
void beep_and_wait(Console& console);

// At row 23, column 10: the name as typed, then " is not a valid data file - "
// and "Press any key to continue"; then beep and wait.
void show_not_valid_data_file(Console& console, std::string_view name);

}  // namespace kor9
