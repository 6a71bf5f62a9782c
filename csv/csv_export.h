#pragma once
// The records of a data file as comma- or tab-separated UTF-8 text for other
// programs: a header row of the fields' column names (column_names()), then a
// row per record, each value without its trailing blanks; label fields are
// left out.
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/display_screen_file.h"
#include "csv/csv_reader.h"

namespace kor9 {

struct ExportOptions {
  ValueSeparator separator = ValueSeparator::comma;
  bool skip_blank = false;  // leave out records whose values are all blank
};

// Rows whose values may be quoted (CSV, with commas or another separator)
// end in CR LF, as RFC 4180 has them; tab-separated ones, without quotes,
// in LF, as the tools that cut lines into columns expect. A value of the
// former is quoted when it holds its separator, a quote or a line end; the
// PC set's bytes all have glyphs, so the texts of a record never hold a tab
// or a line end of their own.
class CsvExport {
 public:
  CsvExport(const DisplayScreen& screen, ExportOptions options);

  // The header row.
  void append_header(std::string& out) const;
  // One record of the data file (its record length of bytes).
  void append_record(std::string& out, std::string_view record) const;

 private:
  void append_value(std::string& out, std::string_view cp437) const;

  std::vector<int> widths_;
  std::vector<std::string> names_;
  std::vector<std::size_t> columns_;  // the fields that hold data, in order
  ExportOptions options_;
  char separator_;
  std::string_view line_end_;
  mutable std::vector<std::string_view> values_;
};

}  // namespace kor9
