#pragma once
// Finding the next record that holds a search text. A search may run through
// every record of a large file, so the file is read in blocks of many whole
// records and each block is scanned at once, instead of one read per record.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/formats/data_file_reader.h"

namespace kor9 {

// The bytes of every record that must hold the text: from begin (counted from
// 0) up to, not including, end. An occurrence counts only when it lies wholly
// inside.
struct SearchSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The span of a field: its first byte up to the byte after its last.
SearchSpan field_span(std::size_t offset, std::size_t width);
// The span of the whole record: the last byte of a record is never part of a
// match, so an occurrence must end one byte before the record does.
SearchSpan whole_record_span(std::size_t record_length);

// The first position of needle in haystack, or npos; case and blanks count.
std::size_t find_text(std::string_view haystack, std::string_view needle);

// Searches an open data file for records whose span holds a text.
class RecordFinder {
 public:
  // file must outlive the finder.
  explicit RecordFinder(DataFileReader& file);

  // Looks at records first to last (record numbers, counted from 1) in order
  // and sets found to the first whose span holds text, or to 0 when none does.
  // An empty text is held by every record. Bytes missing at the end of a
  // short file read as blanks. Returns ok, or the DOS error of a failed read
  // after the error handler (a not-ready drive is asked again first).
  DosStatus find(int first, int last, SearchSpan span, std::string_view text, int& found);

 private:
  DataFileReader& file_;
};

}  // namespace kor9
