#pragma once
// Reading rows of comma-separated (RFC 4180) values, or of values separated
// by another byte, or of tab-separated values from outside bytes. A row ends
// at LF or CR LF. A value may be quoted but in tab-separated values: it then
// runs to the closing quote, separators and line ends included, and a
// doubled quote stands for one. Tab-separated values know no quoting: a
// quote is a character like any other. A UTF-8 byte-order mark at the start
// is skipped. The values keep their bytes; what they mean is the caller's
// business.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kor9 {

// The byte between the values of a row, and whether a value may be quoted.
struct ValueSeparator {
  char byte = ',';
  bool quoting = true;
  bool operator==(const ValueSeparator&) const = default;

  static const ValueSeparator comma;  // CSV
  static const ValueSeparator tab;    // tab-separated values, without quotes
};
inline constexpr ValueSeparator ValueSeparator::comma{',', true};
inline constexpr ValueSeparator ValueSeparator::tab{'\t', false};

class CsvReader {
 public:
  CsvReader(std::string_view bytes, ValueSeparator separator);

  // The next row's values; false at the end of the bytes, or on a fault
  // (problem() then says what, naming the line).
  bool next(std::vector<std::string>& values);
  // The line on which the row last read starts, counted from 1.
  int line() const { return row_line_; }
  const std::string& problem() const { return problem_; }

 private:
  bool quoted_value(std::string& value);
  void plain_value(std::string& value);
  bool fail(std::string problem);

  std::string_view bytes_;
  std::size_t at_ = 0;
  char separator_;
  bool quoting_;
  int line_ = 1;
  int row_line_ = 0;
  std::string problem_;
};

}  // namespace kor9
