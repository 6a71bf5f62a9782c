/*
 * Turns the raw bytes of a data file's header and records into values and back. Record 1 holds the
 * header, and its number, length and stamp sit at fixed offsets, so reading and writing must agree
 * on them. Parsing never refuses; a separate check says in words what is wrong, and the decoding
 * function joins the two. Records are plain runs of fields without separators, so packing,
 * unpacking and the offsets all depend on the same list of widths, where a width of 0 or less
 * takes no room.
 */
#include "common/formats/data_file_format.h"

#include <algorithm>
#include <cmath>

#include "common/formats/mbf.h"
#include "common/formats/text.h"

namespace kor9 {

namespace {

constexpr std::size_t kLengthAt = 8;
constexpr std::size_t kLastRecordAt = 11;
constexpr std::size_t kStampAt = 15;

// Gives exactly size bytes: a longer text loses its end, a shorter one is filled up. With size 4
// and a blank filler, "AB" gets two blanks and "ABCDE" becomes "ABCD".
std::string fitted(std::string_view text, std::size_t size, char filler) {
  std::string out(text.substr(0, size));
  out.resize(size, filler);
  return out;
}

}  // namespace

// The limits are tested before the cast, because converting a double outside int's range is
// undefined. With the default rounding a half goes to the even number: 2.5 gives 2 and 3.5 gives
// 4.
int nearest_record_number(double stored) {
  if (!(stored > 0)) return 0;  // NaN too
  if (stored >= kMaxRecordNumber) return kMaxRecordNumber;
  return static_cast<int>(std::nearbyint(stored));
}

DataFileHeader parse_data_file_header(std::string_view first_bytes) {
  // Filling up with zero bytes keeps every offset below within the string, however few bytes came
  // in.
  const std::string bytes = fitted(first_bytes, kHeaderSize, '\0');
  DataFileHeader header;
  header.display_screen_name = without_trailing_blanks(std::string_view(bytes).substr(0, kScreenNameSize));
  const auto low = static_cast<unsigned char>(bytes[kLengthAt]);
  const auto high = static_cast<unsigned char>(bytes[kLengthAt + 1]);
  // Low byte first and signed: bytes 2C 01 give 300, FF FF give -1. The way through unsigned char
  // keeps a byte above 127 from spreading its sign into the other one.
  header.record_length = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  header.last_record_number = decode_mbf_single(std::string_view(bytes).substr(kLastRecordAt, kMbfSize));
  header.creation_stamp = bytes.substr(kStampAt, kStampSize);
  return header;
}

std::string data_file_header_problem(const DataFileHeader& header, std::uint64_t file_size) {
  const int length = header.record_length;
  if (length == 0) return "the record length is 0";
  if (length < 0) return "the record length " + std::to_string(length) + " is negative";
  if (length > kMaxRecordLength)
    return "the record length " + std::to_string(length) + " is above " + std::to_string(kMaxRecordLength);
  const double last = header.last_record_number;
  // Must come before the range checks, since NaN compares false with everything and would pass
  // both.
  if (!std::isfinite(last)) return "the last record number is not a number";
  // Read as the nearest whole number, as the header is always read.
  const double nearest = std::nearbyint(last);
  if (nearest < 1) return "the last record number is below 1";
  if (nearest > kMaxRecordNumber)
    return "the last record number is above " + std::to_string(kMaxRecordNumber);
  // Records the file does not hold read as blank records, as a read past
  // the end of a random-access file gives them; only the header itself must
  // be there.
  if (file_size < kHeaderSize) return "the file is shorter than its header";
  return {};
}

ReadResult<DataFileHeader> decode_data_file_header(std::string_view first_bytes, std::uint64_t file_size) {
  // Tested before parsing, which would fill a short header with zero bytes and so report a record
  // length of 0 instead.
  if (first_bytes.size() < kHeaderSize || file_size < kHeaderSize)
    return ReadResult<DataFileHeader>::refuse("the file is shorter than its header");
  DataFileHeader header = parse_data_file_header(first_bytes);
  if (std::string problem = data_file_header_problem(header, file_size); !problem.empty())
    return ReadResult<DataFileHeader>::refuse(std::move(problem));
  return ReadResult<DataFileHeader>::accept(std::move(header));
}

std::string missing_records_problem(int last, int record_length, std::uint64_t file_size) {
  // The offset of the record after the last is the size needed: 10 records of 100 bytes need 1000.
  // Extra bytes at the end are accepted, and with last below 2 there are no records after the
  // header to miss.
  if (last < 2 || record_offset(last + 1, record_length) <= file_size) return {};
  return "shorter than its header says";
}

std::string creation_stamp(std::string_view date_mm_dd_yyyy) {
  // The date is cut or filled with blanks so that the marker always ends the stamp at its full
  // size.
  return fitted(date_mm_dd_yyyy, kStampSize - kStampMarker.size(), ' ') + std::string(kStampMarker);
}

std::string encode_data_file_header(const DataFileHeader& header) {
  std::string bytes = fitted(header.display_screen_name, kScreenNameSize, ' ');
  const auto length = static_cast<std::uint16_t>(static_cast<std::int16_t>(header.record_length));
  bytes += static_cast<char>(length & 0xFF);
  bytes += static_cast<char>(length >> 8);
  // This blank takes byte 10, so that the number that follows lands at byte 11, where parsing
  // looks for it.
  bytes += ' ';
  bytes += encode_mbf_single(header.last_record_number);
  bytes += fitted(header.creation_stamp, kStampSize, ' ');
  return bytes;
}

// Record 1 at its full length, filled with zero bytes and never shorter than the header, even when
// record_length is.
std::string header_record(std::string_view record1, int record_length) {
  return fitted(record1, static_cast<std::size_t>(std::max(record_length, kHeaderSize)), '\0');
}

void store_last_record_number(std::string& record1, double last_record_number) {
  // A record too short for the number is lengthened first, as replace throws when its start lies
  // past the end. The bytes around the number stay as they are.
  if (record1.size() < kLastRecordAt + kMbfSize) record1.resize(kLastRecordAt + kMbfSize, '\0');
  record1.replace(kLastRecordAt, kMbfSize, encode_mbf_single(last_record_number));
}

int record_length_for(const DisplayScreen& screen) { return std::max(screen.sum_of_widths(), kHeaderSize); }

std::uint64_t record_offset(int record_number, int record_length) {
  // An invalid number or length gives 0, the same answer as for record 1, so a caller cannot tell
  // them apart.
  if (record_number < 1 || record_length < 1) return 0;
  // Widened before multiplying, because the product can exceed an int.
  return static_cast<std::uint64_t>(record_number - 1) * static_cast<std::uint64_t>(record_length);
}

// Counts from the first to the last character that is not a blank, blanks between them included: "
// AB C " gives 4, and blanks alone give 0.
std::size_t packed_length(std::string_view value) {
  const std::size_t first = value.find_first_not_of(' ');
  return first == std::string_view::npos ? 0 : value.find_last_not_of(' ') + 1 - first;
}

// The values must not point into out, whose storage can move when it grows. With widths 5 and 3
// and a record length of 6, " ab" and "wxyz" append "ab   w": leading blanks go, and the second
// field has only one byte left.
void append_packed_record(std::string& out, const std::vector<std::string_view>& values,
                          const std::vector<int>& widths, int record_length) {
  // Blanks first, each value then copied over its field's: one growth of
  // out for the record, however many fields. What lies past the record
  // length is cut.
  const std::size_t end = out.size() + static_cast<std::size_t>(std::max(record_length, 0));
  std::size_t at = out.size();
  out.resize(end, ' ');
  for (std::size_t i = 0; i < widths.size() && at < end; ++i) {
    if (widths[i] <= 0) continue;
    // A field without a value keeps its blanks but still takes its width, so the fields after it
    // stay in place.
    std::string_view value = i < values.size() ? values[i] : std::string_view();
    const std::size_t first = value.find_first_not_of(' ');
    value = first == std::string_view::npos ? std::string_view() : value.substr(first);
    const auto width = static_cast<std::size_t>(widths[i]);
    value.copy(out.data() + at, std::min(width, end - at));
    at += width;
  }
}

std::string pack_record(const std::vector<std::string>& values, const std::vector<int>& widths,
                        int record_length) {
  std::string record;
  // The views borrow the strings of values, which outlive this call.
  append_packed_record(record, std::vector<std::string_view>(values.begin(), values.end()), widths,
                       record_length);
  return record;
}

std::vector<std::size_t> field_offsets(const std::vector<int>& widths) {
  std::vector<std::size_t> offsets;
  offsets.reserve(widths.size());
  std::size_t offset = 0;
  for (const int width : widths) {
    offsets.push_back(offset);
    // Negative widths count as 0, in step with packing: widths 5, 0 and 3 start at 0, 5 and 5.
    offset += static_cast<std::size_t>(std::max(width, 0));
  }
  return offsets;
}

// Gives one view for each width, pointing into record, so record's storage must outlive them. A
// field cut off by the record's end gives a shorter view, and one wholly past it an empty view.
void record_values(std::string_view record, const std::vector<int>& widths,
                   std::vector<std::string_view>& values) {
  values.clear();
  std::size_t pos = 0;
  for (const int width : widths) {
    if (width <= 0 || pos >= record.size()) {
      values.emplace_back();
      continue;
    }
    values.push_back(record.substr(pos, static_cast<std::size_t>(width)));
    pos += static_cast<std::size_t>(width);
  }
}

std::vector<std::string> unpack_record(std::string_view record, const std::vector<int>& widths) {
  std::vector<std::string_view> views;
  views.reserve(widths.size());
  record_values(record, widths, views);
  std::vector<std::string> values;
  values.reserve(views.size());
  // A field the record does not reach reads as blanks.
  for (std::size_t i = 0; i < views.size(); ++i) {
    // Each value gets its full width here, trailing blanks included; a width of 0 or less gives an
    // empty string.
    values.push_back(fitted(views[i], static_cast<std::size_t>(std::max(widths[i], 0)), ' '));
  }
  return values;
}

}  // namespace kor9
