/*
 * Sizes blocks of whole records and reads one with a single disk read.
 */
#include "common/formats/record_block.h"

#include <algorithm>

#include "common/formats/data_file_format.h"
#include "platform/dos_error.h"
#include "platform/retry.h"

namespace kor9 {

int records_per_block(int record_length) {
  // The inner max keeps a length of 0 from dividing by zero; a record longer than the block limit
  // still gives 1.
  return static_cast<int>(
      std::max<std::size_t>(1, kRecordBlockBytes / static_cast<std::size_t>(std::max(record_length, 1))));
}

int read_record_block(File& file, int first, int count, int record_length, std::string& out) {
  const std::size_t want =
      static_cast<std::size_t>(std::max(count, 0)) * static_cast<std::size_t>(record_length);
  const int error = retry_on({dos::disk_not_ready},
                             [&] { return file.read_at(record_offset(first, record_length), want, out); });
  if (error != dos::ok) return error;
  // After success out holds exactly want bytes, so callers can cut whole records from it.
  out.resize(want, ' ');
  return dos::ok;
}

}  // namespace kor9
