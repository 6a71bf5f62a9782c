/*
 * Reads and rewrites the record count in an open data file's header and puts records at their
 * offsets. No state is kept between calls, so the order rests with the caller: read the number,
 * fill the gap before the new record, write the record, and rewrite the header last. A function
 * returns at its first failing step, which can leave earlier writes in the file.
 */
#include "common/formats/data_file_writes.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/formats/data_file_format.h"
#include "platform/dos_error.h"

namespace kor9 {

DosStatus read_last_record_number(File& file, int& n) {
  std::string first;
  if (const DosStatus error = file.read_at(0, kHeaderSize, first); error != dos::ok) return error;
  const int on_disk = nearest_record_number(parse_data_file_header(first).last_record_number);
  if (on_disk >= 1) n = on_disk;
  return dos::ok;
}

DosStatus fill_blank_records_before(File& file, int record_length, int n) {
  std::uint64_t end = 0;
  if (const DosStatus error = file.size(end); error != dos::ok) return error;
  // The header record's filler is the header update's to write, as zero bytes.
  end = std::max(end, record_offset(2, record_length));
  // For n = 2 this is the floor just given to end, so the loop below writes nothing.
  const std::uint64_t start = record_offset(n, record_length);
  // In pieces: a header far beyond a short file can leave much to fill.
  constexpr std::uint64_t piece = std::uint64_t{1} << 20;
  // start > end is tested first because the unsigned difference would wrap round. A gap of 2.5 MiB
  // goes out as pieces of 1, 1 and 0.5 MiB from this one buffer.
  const std::string blanks(static_cast<std::size_t>(std::min(piece, start > end ? start - end : 0)), ' ');
  while (end < start) {
    const auto size = static_cast<std::size_t>(std::min(piece, start - end));
    if (const DosStatus error = file.write_at(end, std::string_view(blanks).substr(0, size));
        error != dos::ok)
      return error;
    end += size;
  }
  return dos::ok;
}

DosStatus write_record_at(File& file, int record_length, int n, std::string_view record) {
  return file.write_at(record_offset(n, record_length), record);
}

DosStatus write_last_record_number(File& file, int record_length, int n) {
  std::string record1;
  if (const DosStatus error = file.read_at(0, static_cast<std::size_t>(record_length), record1);
      error != dos::ok)
    return error;
  record1 = header_record(record1, record_length);
  store_last_record_number(record1, n);
  if (const DosStatus error = file.write_at(0, record1); error != dos::ok) return error;
  return file.sync();
}

}  // namespace kor9
