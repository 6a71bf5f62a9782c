#pragma once
// One data file as an SQL table, free of SQLite itself: its columns, its
// records read in blocks and their values as UTF-8, and the writes of
// INSERT and UPDATE made as kor9data makes them. Writes happen inside a
// transaction, which begins by taking the file's lock without waiting (a
// lock that another holds is busy: the caller decides how long to try
// again) and the header's last record number. Its changes stay in memory,
// read back by the connection's own statements: other programs see the old
// records until the commit, which under the lock writes the journal, then
// the records and the header, all flushed, and removes the journal
// (data_file_journal.h). A transaction given up has written nothing; one
// given up after its records were written is put back from the journal.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/data_file_reader.h"
#include "common/formats/display_screen_file.h"
#include "common/formats/read_result.h"
#include "platform/config.h"
#include "platform/disk.h"
#include "platform/file.h"
#include "sqlite/file_share.h"
#include "sqlite/pending_changes.h"
#include "sqlite/sql_columns.h"
#include "sqlite/table_arguments.h"
#include "sqlite/value_bytes.h"

namespace kor9 {

// A column's new value: its UTF-8 text (NULL is empty), or nothing for a
// column an UPDATE leaves as it is.
using NewValue = std::optional<std::string_view>;

class Kor9Table {
  // Where a column's bytes lie in a record.
  struct ColumnBytes {
    std::size_t offset = 0;
    std::size_t width = 0;
  };

 public:
  // The data file opened and checked, its display screen read and matched
  // to it, for the connection owner (the tables of one connection share its
  // changes); or why not, in words for the SQL user.
  static ReadResult<std::unique_ptr<Kor9Table>> open(const TableArguments& arguments, const void* owner);

  const std::vector<SqlColumn>& columns() const { return columns_; }

  // The last record number a scan goes to: the header's, or in a
  // transaction that has added records, the last of them. False, with the
  // problem, when the header can no longer be read as this file's.
  bool last_record_number(int& last, std::string& problem);
  // Record n (2 to last) into out, through a block of the records from n
  // on that block holds, read when it does not hold n; as the connection's
  // transaction wrote it when it did (a copy into written). The view lasts
  // until block or written change. Answers ok or the DOS error of the read.
  DosStatus record(RecordBlock& block, std::string& written, int n, int last, std::string_view& out);
  // Column c of a record as its field's bytes in the PC set, its padding
  // trimmed unless the table keeps it.
  std::string_view column_bytes(const char* record, std::size_t c) const {
    const ColumnBytes& place = column_bytes_[c];
    const char* value = record + place.offset;
    return {value, trim_ ? without_padding(value, place.width) : place.width};
  }
  // The room column_text needs: the widest field in UTF-8 and a zero byte.
  std::size_t most_text_bytes() const { return most_text_bytes_; }
  // Column c of a record as UTF-8 at out, as column_bytes gives it, ended by
  // a zero byte, which no value holds (the PC set's byte 0 is a blank in
  // UTF-8).
  void column_text(const char* record, std::size_t c, char* out) const;

  // The start of the transaction's writes to the table: the file's lock
  // taken for the connection (or held by it already, through another of its
  // tables over the file), a change that a killed writer left settled, the
  // header's last record number read. Busy while another connection or
  // program holds the lock; failed for a file that cannot be written.
  enum class Begun { yes, busy, failed };
  Begun begin(std::string& problem);

  // Adds a record of the values (one per column) after the last; its
  // record number is record_number. False, with the problem and nothing
  // changed, for a value that has no PC code or (unless the table cuts
  // values) is longer than its field, or a full file.
  bool insert(const std::vector<NewValue>& values, int& record_number, std::string& problem);
  // Changes record_number's columns that have a value.
  bool update(int record_number, const std::vector<NewValue>& values, std::string& problem);

  // The end of a transaction: its changes written through the journal, all
  // flushed, and the journal removed (sync); the lock given back (commit);
  // or its changes given up, taken back through the journal once written
  // (rollback).
  bool sync(std::string& problem);
  void commit();
  bool rollback(std::string& problem);
  // Savepoint i, and the undoing of the changes made since it; i = -1 is the
  // transaction's start.
  void savepoint(int i);
  void release(int i);
  void rollback_to(int i);

  // What a failed operation of the disk was, in words.
  std::string failure(DosStatus error) const;

 private:
  Kor9Table() = default;
  // The drives the table's disk has: the data file's folder (A), the
  // current drive of a kor9.conf given (B), the folder of a display screen
  // given (C). Empty, or why the arguments cannot be followed.
  std::string give_drives(const TableArguments& arguments, const std::filesystem::path& data_folder);
  // The last record number of file's header, which must still be this
  // table's data file.
  bool header_last(File& file, int& last, std::string& problem);
  // The transaction's changes, begun when they are not yet: SQLite begins
  // a transaction before it writes.
  PendingChanges* writing(std::string& problem);
  // The values as the PC set's bytes, into fields_ (a view for each field
  // of the screen, empty where no value is given); false, with the problem,
  // for one the file cannot take.
  bool convert(const std::vector<NewValue>& values, std::string& problem);
  // Why column c cannot take value, whose character at byte at has no PC code.
  std::string refused_character(std::size_t c, std::string_view value, std::size_t at) const;
  // Where the transaction's log stands now, for a savepoint.
  std::size_t log_mark() const;

  ErrorSink* no_handler_ = nullptr;  // failures are answered, not shown
  Config config_;
  std::unique_ptr<Disk> disk_;
  char other_drive_ = 'A';  // where a display screen is looked for second
  std::string name_;        // the data file's 8.3 name on drive A
  std::string shown_;       // its path as the user gave it
  const void* owner_ = nullptr;
  DataFileReader reader_;  // the records as the file holds them
  std::shared_ptr<FileShare> share_;
  DisplayScreen screen_;
  std::vector<SqlColumn> columns_;
  std::vector<ColumnBytes> column_bytes_;
  std::size_t most_text_bytes_ = 1;
  bool trim_ = true;
  bool truncate_ = false;    // a value longer than its field is cut, not refused
  bool substitute_ = false;  // a character without a PC code is written as the nearest one

  // Where the log stood at each savepoint.
  std::vector<std::size_t> marks_;
  // A change's values: views into the statement's values, or into the
  // values converted to the PC set.
  std::vector<std::string_view> fields_;
  std::vector<std::string> converted_;
};

}  // namespace kor9
