#pragma once
// The new data file that action F5 copies the chosen records into. It is
// written whole under a temporary name beside its name and takes the name
// only once its header record is written and flushed: a run that fails or is
// killed half way leaves the old file of that name as it was, and no half
// file.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/disk.h"

namespace kor9 {

// The header record of the new file: bytes 1 to 11 of the old file's record 1
// (display screen name, record length, separator), the new last record number,
// the date of the copy (mm-dd-yyyy) in bytes 16 to 25 and bytes 26 onwards of
// the old record 1, at the record length.
std::string copied_header_record(std::string_view old_record1, int record_length, int last_record_number,
                                 std::string_view date);

class NewDataFileWriter {
 public:
  // Starts the new file drive:name (with its extension) for records of
  // record_length bytes; if_taken is what a file under the name at the
  // finish means. Answers ok or the DOS error, after the error handler.
  DosStatus begin(Disk& disk, char drive, std::string_view name, int record_length, NameTaken if_taken);
  // The record, as read, becomes the next record (2, 3, ...).
  // Records are gathered and written in blocks (flushed once, at the end); an error
  // shows here or at finish.
  DosStatus copy(std::string_view record);
  // Writes what is gathered, then header_record as record 1, and puts the file
  // in place of its name. Answers ok or the DOS error; on an error the old
  // file is as it was and the new one is gone.
  DosStatus finish(std::string_view header_record);
  // Drops the new file; the old one is as it was.
  void discard();

  int records_copied() const { return copied_; }

 private:
  DosStatus flush();

  Replacement replacement_;
  std::size_t record_length_ = 0;
  int copied_ = 0;
  std::uint64_t written_end_ = 0;  // the file's bytes up to here are written
  std::string pending_;            // copied records not yet written
};

}  // namespace kor9
