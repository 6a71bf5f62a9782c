#pragma once
// The bytes of data files for tests and benchmarks, built by the format's
// own writers so that every test file is one the programs could have written.
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/data_file_format.h"

namespace kor9::testing {

// Record 1 of a data file on the display screen `screen`: the header with the
// last record number and the creation stamp of that date, padded to the record
// length.
inline std::string data_file_header_record(const std::string& screen, int record_length,
                                           int last_record_number, std::string_view date = "03-15-1985") {
  DataFileHeader header;
  header.display_screen_name = screen;
  header.record_length = record_length;
  header.last_record_number = last_record_number;
  header.creation_stamp = creation_stamp(date);
  return header_record(encode_data_file_header(header), record_length);
}

// A whole data file holding records (values side by side, as stored), each
// blank-padded or cut to the record length. Without records it is the bare
// 32-byte header.
inline std::string data_file_bytes(const std::string& screen, int record_length,
                                   const std::vector<std::string>& records) {
  std::string bytes = data_file_header_record(screen, record_length, static_cast<int>(records.size()) + 1);
  if (records.empty()) bytes.resize(kHeaderSize);
  for (std::string record : records) {
    record.resize(static_cast<std::size_t>(record_length), ' ');
    bytes += record;
  }
  return bytes;
}

}  // namespace kor9::testing
