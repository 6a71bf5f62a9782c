#pragma once
// Reading rows of comma-separated (RFC 4180) or tab-separated values from
// outside bytes. A row ends at LF or CR LF. With commas a value may be
// quoted: it then runs to the closing quote, separators and line ends
// included, and a doubled quote stands for one. Tab-separated values know no
// quoting: a quote is a character like any other. A UTF-8 byte-order mark at
// the start is skipped. The values keep their bytes; what they mean is the
// caller's business.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kor9 {

enum class ValueSeparator { comma, tab };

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
