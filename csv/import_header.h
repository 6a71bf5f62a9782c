#pragma once
// The first line of an import: which of its columns holds each field of the
// display screen, and which byte separates them when the line is to tell.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/display_screen_file.h"
#include "csv/csv_import.h"
#include "csv/csv_reader.h"
#include "csv/text_encoding.h"

namespace kor9 {

// Said of a line with bytes that are no UTF-8, with the encodings to try.
inline constexpr std::string_view not_utf8_problem =
    "not UTF-8; use --encoding cp1252, latin1, iso-8859-15 or cp437";

// A text of the PC set (a field's name) in quotes, for a message.
std::string quoted_pc_text(std::string_view cp437);

// The items one after another: a, b, c.
std::string listed(const std::vector<std::string>& items);

struct HeaderColumns {
  std::vector<int> of_field;          // the column of each field, or -1
  std::vector<std::string> problems;  // of line 1, in the order said
  std::vector<std::string> skipped;   // the columns skipped: 4 "E-mail Address"
  bool unknown = false;               // a column names no field
};

// The header row's columns for the screen's fields (names: the fields'
// column names). A column that names no field is a problem, or skipped
// with source.ignore_unknown; one that names a label or a field of another
// column, or could name several fields, is a problem; so is a field left
// without a column, unless source.allow_missing.
HeaderColumns header_columns(const DisplayScreen& screen, const std::vector<std::string>& header,
                             const ImportSource& source, const std::vector<std::string>& names);

// The separator of ',', ';' and tab (each with quotes, as CSV has them) that
// splits the first line of text into the most column names of the screen,
// when exactly one of them does; else why none is chosen.
struct SeparatorChoice {
  std::optional<ValueSeparator> separator;
  std::string problem;
  int names = 0;  // the column names it splits the line into
};
SeparatorChoice separator_from_header(const DisplayScreen& screen, std::string_view text,
                                      TextEncoding encoding);

// How the option that gives separator is written: --delimiter=';'.
std::string delimiter_option(ValueSeparator separator);

}  // namespace kor9
