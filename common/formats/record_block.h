#pragma once
// Reading many whole records of a data file at once: a scan through every
// record of a large file reads blocks of records instead of one record a read.
#include <cstddef>
#include <string>

#include "platform/file.h"

namespace kor9 {

// The most bytes a block holds; memory stays the same whatever the file size.
inline constexpr std::size_t kRecordBlockBytes = std::size_t{1} << 20;

// How many records of record_length bytes a block holds (at least 1).
int records_per_block(int record_length);

// Reads count records of record_length bytes from record first (counted from
// 1) into out; bytes missing at the end of a short file read as blanks. A
// drive that is not ready is asked again after the error handler's message.
// Returns 0 or the DOS error of the failed read.
int read_record_block(File& file, int first, int count, int record_length, std::string& out);

}  // namespace kor9
