// Any bytes as the start of a data file: the first 4 bytes give the file size
// to check against, the rest is the file. An accepted header is encoded again
// and must give the same bytes (the separator byte aside); the records after
// it are unpacked and packed with widths taken from the input.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "common/formats/data_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::uint64_t file_size = data[0] | (data[1] << 8) | (data[2] << 16) | (std::uint64_t{data[3]} << 24);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 4, size - 4);
  const auto read = kor9::decode_data_file_header(bytes, file_size);
  if (!read) {
    if (read.reason.empty()) std::abort();
    return 0;
  }
  const auto& header = *read;
  if (header.record_length < 1 || header.record_length > kor9::kMaxRecordLength) std::abort();
  const int last = kor9::nearest_record_number(header.last_record_number);
  if (last < 1 || last > kor9::kMaxRecordNumber) std::abort();
  std::string encoded = kor9::encode_data_file_header(header);
  std::string original(bytes.substr(0, kor9::kHeaderSize));
  encoded[10] = original[10] = ' ';
  if (encoded != original) std::abort();

  std::vector<int> widths;
  for (std::size_t i = kor9::kHeaderSize; i < bytes.size() && widths.size() < 100; ++i)
    widths.push_back(static_cast<signed char>(bytes[i]));
  const std::string_view record = bytes.substr(std::min(bytes.size(), std::size_t{kor9::kHeaderSize}));
  const auto values = kor9::unpack_record(record, widths);
  if (values.size() != widths.size()) std::abort();
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (values[i].size() != static_cast<std::size_t>(std::max(widths[i], 0))) std::abort();
  }
  const std::string packed = kor9::pack_record(values, widths, header.record_length);
  if (packed.size() != static_cast<std::size_t>(header.record_length)) std::abort();
  std::string record1 = kor9::header_record(bytes, header.record_length);
  kor9::store_last_record_number(record1, last + 1);
  if (kor9::parse_data_file_header(record1).last_record_number != last + 1) std::abort();
  return 0;
}
