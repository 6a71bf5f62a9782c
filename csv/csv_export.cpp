/*
 * Turns fixed-width records into lines of separated UTF-8 text. The constructor settles the data
 * columns, separator and line end; the header and the rows then walk the same column list, so
 * names and values line up. Each value goes through append_value, which converts and quotes it at
 * the end of the caller's string.
 */
#include "csv/csv_export.h"

#include <algorithm>

#include "common/formats/column_names.h"
#include "common/formats/data_file_format.h"
#include "common/formats/text.h"
#include "platform/cp437.h"

namespace kor9 {

CsvExport::CsvExport(const DisplayScreen& screen, ExportOptions options)
    : widths_(screen.widths()),
      names_(column_names(screen)),
      options_(options),
      separator_(options.separator.byte),
      line_end_(options.separator.quoting ? "\r\n" : "\n") {
  for (std::size_t i = 0; i < screen.fields.size(); ++i) {
    if (screen.fields[i].width > 0) columns_.push_back(i);  // a label holds no bytes
  }
}

void CsvExport::append_value(std::string& out, std::string_view cp437) const {
  // Most values are plain ASCII that needs no quotes: they go as they are.
  const bool quoting = options_.separator.quoting;
  bool plain = true;
  for (const char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    plain = plain && byte >= 32 && byte < 127 && !(quoting && (c == separator_ || c == '"'));
  }
  if (plain) {
    out.append(cp437);
    return;
  }
  // out already holds earlier values, so the quote check and the replacement start here.
  const std::size_t start = out.size();
  append_cp437_as_utf8(out, cp437);
  if (!quoting) return;
  const std::string_view written = std::string_view(out).substr(start);
  // The closing zero ends the set when it becomes a string_view; it is not searched for.
  const char needs_quotes[] = {separator_, '"', '\r', '\n', '\0'};
  if (written.find_first_of(needs_quotes) == std::string_view::npos) return;
  std::string quoted = "\"";
  // A quote inside is doubled: 5" disk becomes "5"" disk".
  for (const char c : written) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  out.replace(start, std::string::npos, quoted);
}

void CsvExport::append_header(std::string& out) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) out += separator_;
    append_value(out, names_[columns_[i]]);
  }
  out += line_end_;
}

void CsvExport::append_record(std::string& out, std::string_view record) const {
  // Overwrites the shared values_ although the method is const, so calls on one object must not
  // overlap.
  record_values(record, widths_, values_);
  if (options_.skip_blank &&
      std::all_of(values_.begin(), values_.end(), [](std::string_view v) { return all_blank(v); }))
    return;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) out += separator_;
    const std::string_view value = values_[columns_[i]];
    // Leading blanks stay.
    append_value(out, value.substr(0, value.find_last_not_of(' ') + 1));  // npos + 1 is 0: all blank
  }
  out += line_end_;
}

}  // namespace kor9
