/*
 * Builds a file of fixed-length records through a Replacement, data first and header record last.
 * begin resets the state, copy gathers records in memory and flush writes them as blocks; finish
 * flushes the rest, adds the header and commits. A failed write discards the replacement.
 */
#include "sort/new_data_file_writer.h"

#include <algorithm>

#include "common/formats/data_file_format.h"
#include "platform/dos_error.h"

namespace kor9 {

namespace {

constexpr std::size_t kDateAt = 15;
constexpr std::size_t kDateSize = 10;
// Copied records are gathered up to this many bytes before they are written.
constexpr std::size_t kGatheredBytes = std::size_t{256} << 10;

}  // namespace

std::string copied_header_record(std::string_view old_record1, int record_length, int last_record_number,
                                 std::string_view date) {
  std::string record1 = header_record(old_record1, record_length);
  store_last_record_number(record1, last_record_number);
  // Cut or padded to exactly ten characters, so that putting it in shifts none of the bytes behind
  // the date.
  std::string stamp_date(date.substr(0, kDateSize));
  stamp_date.resize(kDateSize, ' ');
  record1.replace(kDateAt, kDateSize, stamp_date);
  return record1;
}

DosStatus NewDataFileWriter::begin(Disk& disk, char drive, std::string_view name, int record_length,
                                   NameTaken if_taken) {
  record_length_ = static_cast<std::size_t>(std::max(record_length, 1));
  copied_ = 0;
  // Writing starts at record 2; finish fills record 1 afterwards.
  written_end_ = record_offset(2, static_cast<int>(record_length_));
  pending_.clear();
  return disk.begin_replace(drive, name, replacement_, if_taken);
}

DosStatus NewDataFileWriter::copy(std::string_view record) {
  record = record.substr(0, record_length_);
  pending_ += record;
  // The cut above keeps this subtraction from wrapping: at length 80, a 75-byte record gains 5
  // blanks.
  pending_.append(record_length_ - record.size(), ' ');
  ++copied_;
  // With records of 100 bytes, the 2622nd makes 262200 bytes, reaches the limit of 262144 and sets
  // off the write.
  return pending_.size() >= kGatheredBytes ? flush() : dos::ok;
}

DosStatus NewDataFileWriter::flush() {
  if (pending_.empty()) return dos::ok;
  const DosStatus error = replacement_.write_unflushed_at(written_end_, pending_);
  if (error != dos::ok) {
    discard();
    return error;
  }
  written_end_ += pending_.size();
  pending_.clear();
  return dos::ok;
}

DosStatus NewDataFileWriter::finish(std::string_view header_record) {
  if (const DosStatus error = flush(); error != dos::ok) return error;
  if (const DosStatus error = replacement_.write_unflushed_at(0, header_record); error != dos::ok) {
    discard();
    return error;
  }
  return replacement_.commit();
}

void NewDataFileWriter::discard() {
  replacement_.discard();
  pending_.clear();
}

}  // namespace kor9
