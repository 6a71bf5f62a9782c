/*
 * Serves a record from the transaction's own changes first, else from one held block, refilled
 * from the record asked for when that lies outside it.
 */
#include "sqlite/record_reader.h"

#include <algorithm>

#include "common/formats/data_file_reader.h"
#include "platform/dos_error.h"

namespace kor9 {

DosStatus RecordReader::record(int n, int last, std::string_view& out) {
  if (const std::string* pending = share_->pending_record(owner_, n)) {
    out = *pending;
    return dos::ok;
  }
  if (block_first_ == 0 || n < block_first_ || n >= block_first_ + block_count_) {
    const int count = std::max(1, std::min(records_per_block(record_length_), last - n + 1));
    // Nothing counts as held until the read succeeds, so a failed one cannot leave block_ served
    // under its old numbers.
    block_first_ = 0;
    if (const DosStatus error = read_record_block(*file_, n, count, record_length_, block_); error != dos::ok)
      return error;
    block_first_ = n;
    block_count_ = count;
  }
  const auto length = static_cast<std::size_t>(record_length_);
  // With a block from record 50 and a length of 100, record 52 starts at byte 200.
  out = std::string_view(block_).substr(static_cast<std::size_t>(n - block_first_) * length, length);
  return dos::ok;
}

}  // namespace kor9
