#pragma once
// One data file as an SQL table, free of SQLite itself: its columns, its
// records read in blocks and their values as UTF-8, and the writes of
// INSERT and UPDATE made as kor9data makes them. Writes happen inside a
// transaction: the first takes the file's lock (other writers wait for it)
// and the header's last record number; new records go after it, unflushed;
// at the end the records are flushed, then the header counts them, flushed
// too, and the lock is given back. A record past the header's last record
// number is no part of the file, so giving up a transaction's new records
// takes nothing; changed records are written back as they were.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/display_screen_file.h"
#include "common/formats/read_result.h"
#include "platform/config.h"
#include "platform/disk.h"
#include "platform/file.h"
#include "sqlite/record_reader.h"
#include "sqlite/sql_columns.h"
#include "sqlite/table_arguments.h"

namespace kor9 {

// A column's new value: its UTF-8 text (NULL is empty), or nothing for a
// column an UPDATE leaves as it is.
using NewValue = std::optional<std::string_view>;

class Kor9Table {
 public:
  // The data file opened and checked, its display screen read and matched
  // to it; or why not, in words for the SQL user.
  static ReadResult<std::unique_ptr<Kor9Table>> open(const TableArguments& arguments);

  const std::vector<SqlColumn>& columns() const { return columns_; }

  // The last record number a scan goes to: the header's, or in a
  // transaction that has added records, the last of them. False, with the
  // problem, when the header can no longer be read as this file's.
  bool last_record_number(int& last, std::string& problem);
  // A reader of this table's records.
  RecordReader reader() { return RecordReader(reader_file_, record_length_); }
  // Column c of a record as UTF-8 into out, its padding trimmed unless the
  // table keeps it.
  void column_value(std::string_view record, std::size_t c, std::string& out) const;

  // Appends a record of the values (one per column) after the last; its
  // record number is record_number. False, with the problem and nothing
  // written, for a value that has no PC code or (unless the table cuts
  // values) is longer than its field, a full file or a failed write.
  bool insert(const std::vector<NewValue>& values, int& record_number, std::string& problem);
  // Changes record_number's columns that have a value in place.
  bool update(int record_number, const std::vector<NewValue>& values, std::string& problem);

  // The end of a transaction: flushes and counts (sync), then gives the lock
  // back (commit); or undoes its writes (rollback).
  bool sync(std::string& problem);
  void commit();
  bool rollback(std::string& problem);
  // Savepoint i, and the undoing of the writes made since it.
  void savepoint(int i);
  void release(int i);
  bool rollback_to(int i, std::string& problem);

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
  // The lock taken and the header read for a transaction's first write.
  bool begin_writing(std::string& problem);
  // The values as the PC set's bytes, into the record's fields.
  bool convert(const std::vector<NewValue>& values, std::vector<std::string>& fields, std::string& problem);
  bool restore_since(std::size_t undo_size, std::string& problem);

  // The lock is held while it lives.
  struct Held {
    explicit Held(File& file) : lock(file.lock()) {}
    File::Lock lock;
  };
  struct Undo {
    int record_number;
    std::string bytes;  // as it was before the change
  };
  struct Mark {
    int last;  // 0: before the transaction's first write
    std::size_t undo_size;
  };

  ErrorSink* no_handler_ = nullptr;  // failures are answered, not shown
  Config config_;
  std::unique_ptr<Disk> disk_;
  char other_drive_ = 'A';  // where a display screen is looked for second
  std::string name_;        // the data file's 8.3 name on drive A
  std::string shown_;       // its path as the user gave it
  File reader_file_;
  File writer_file_;
  int record_length_ = 0;
  DisplayScreen screen_;
  std::vector<int> widths_;
  std::vector<std::size_t> offsets_;  // of each field in a record
  std::vector<SqlColumn> columns_;
  bool trim_ = true;
  bool truncate_ = false;    // a value longer than its field is cut, not refused
  bool substitute_ = false;  // a character without a PC code is written as the nearest one

  std::optional<Held> lock_;
  int header_last_ = 0;   // the header's, when the lock was taken
  int written_last_ = 0;  // the header's as this transaction has written it
  int pending_last_ = 0;  // the last record this transaction added
  std::vector<Undo> undo_;
  std::vector<Mark> marks_;
};

}  // namespace kor9
