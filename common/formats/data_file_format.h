#pragma once
// The data file (".ADA") at byte level: record 1 is the header record, whose
// first 32 bytes are the display screen name, the record length, a blank, the
// last record number and the creation stamp; records 2 to the last record
// number hold the field values side by side in fixed widths. File access,
// retries and messages belong to the caller.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/display_screen_file.h"
#include "common/formats/read_result.h"

namespace kor9 {

inline constexpr int kHeaderSize = 32;
inline constexpr int kScreenNameSize = 8;
inline constexpr int kStampSize = 17;
inline constexpr int kMaxRecordLength = 9900;
inline constexpr int kMaxRecordNumber = 32767;
inline constexpr std::string_view kStampMarker = "KOR9v20";

struct DataFileHeader {
  std::string display_screen_name;  // bytes 1-8, trailing blanks removed
  int record_length = 0;            // bytes 9-10, signed 16 bits little-endian
  double last_record_number = 1;    // bytes 12-15, the single as stored
  std::string creation_stamp;       // bytes 16-32, as stored
};

// The stored last record number to the nearest whole number (halves to even),
// held within 0 to 32767.
int nearest_record_number(double stored);

// The raw fields of the first 32 bytes; nothing is checked. Fewer than 32 bytes
// are taken as padded with zero bytes.
DataFileHeader parse_data_file_header(std::string_view first_bytes);

// Why a header cannot be used with a file of file_size bytes, or empty when it
// can. A record length outside 1 to 9900 is refused (the programs write 32 or
// more, but nothing depends on that); the last record number, taken to the
// nearest whole number, must be 1 to 32767; the file must hold the 32-byte
// header. Records past the file's end read as blank records.
std::string data_file_header_problem(const DataFileHeader& header, std::uint64_t file_size);

// parse + check. first_bytes shorter than 32 bytes (a short file) is refused.
ReadResult<DataFileHeader> decode_data_file_header(std::string_view first_bytes, std::uint64_t file_size);

// Why a tool that reports data calls a file of file_size bytes damaged: it
// does not hold every record to last, which the programs read as blank
// records; empty when it holds them all.
std::string missing_records_problem(int last, int record_length, std::uint64_t file_size);

// The creation stamp of a file made now: "mm-dd-yyyy" followed by "KOR9v20".
std::string creation_stamp(std::string_view date_mm_dd_yyyy);

// The 32 header bytes: the name cut or blank-padded to 8, L, a blank, the last
// record number in the binary format, the stamp cut or blank-padded to 17.
std::string encode_data_file_header(const DataFileHeader& header);

// Record 1 at its full length: the given bytes cut or padded with zero bytes to
// max(record_length, 32).
std::string header_record(std::string_view record1, int record_length);

// Replaces bytes 12-15 of record 1 (at least 15 bytes long, else padded with
// zero bytes first) by the number in the binary format.
void store_last_record_number(std::string& record1, double last_record_number);

// The record length of a data file made from screen: the total width, at
// least 32.
int record_length_for(const DisplayScreen& screen);

// Byte offset where record n (counted from 1) starts.
std::uint64_t record_offset(int record_number, int record_length);

// The bytes value takes in its field: its leading blanks, which the record
// drops, and its trailing blanks, which merge with the padding, not counted.
// Packing cuts a value whose length is more than its width.
std::size_t packed_length(std::string_view value);

// Each value loses its leading blanks, is left-justified in its width, blank
// padded and cut to it; a width of 0 (a label) or less takes nothing; a missing
// value is empty. The result is blank padded or cut to record_length.
std::string pack_record(const std::vector<std::string>& values, const std::vector<int>& widths,
                        int record_length);
// The same, appended to out: for writers of many records at once.
void append_packed_record(std::string& out, const std::vector<std::string_view>& values,
                          const std::vector<int>& widths, int record_length);

// Where each field's bytes begin in a record, counted from 0: after the
// widths of the fields before it (a label, of width 0 or less, takes none).
std::vector<std::size_t> field_offsets(const std::vector<int>& widths);

// Field i is the next widths[i] bytes of the record, trailing padding kept.
// A field reaching past the end of the record gets what is there, padded
// with blanks to its width; a width of 0 or less gives an empty value.
std::vector<std::string> unpack_record(std::string_view record, const std::vector<int>& widths);
// The same, as views into record, into values (cleared first): for readers
// that go through many records and keep none. A field past the record's end
// is what is there, not padded.
void record_values(std::string_view record, const std::vector<int>& widths,
                   std::vector<std::string_view>& values);

}  // namespace kor9
