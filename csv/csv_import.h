#pragma once
// A new data file from a display screen and comma- or tab-separated text
// whose header row names the screen's fields (in any order, as
// column_names() names them or by their whole names): the bytes are those
// the main program writes when the same records are keyed in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/display_screen_file.h"
#include "common/formats/read_result.h"
#include "csv/csv_reader.h"
#include "csv/text_encoding.h"

namespace kor9 {

struct ImportSource {
  std::string_view text{};  // the CSV or TSV bytes
  std::string_view name{};  // of the text, for the messages
  ValueSeparator separator = ValueSeparator::comma;
  // The separator is the one of ',', ';' and tab that splits the first line
  // into the most column names, when exactly one does.
  bool separator_from_header = false;
  PcConversion conversion{};
  // Fields the header names no column for are left blank, not refused.
  bool allow_missing = false;
  // Columns whose name names no field are skipped, not refused.
  bool ignore_unknown = false;
};

struct NewDataFile {
  std::string_view screen_name;    // goes into the header, as typed
  std::string_view creation_date;  // "mm-dd-yyyy"
};

// The most problems an import says; the lines past them are counted.
inline constexpr std::size_t kReportedProblems = 20;

struct ImportResult {
  std::string bytes;                  // the whole data file, when there is no problem
  std::vector<std::string> problems;  // each naming its line
  int unreported = 0;                 // bad lines past the problems said
  // What the file holds other than the text said, for the user to know
  // when it is written: columns skipped, line breaks joined, characters
  // substituted, leading blanks dropped; a line each.
  std::vector<std::string> notices;
  Substitutions substituted;
  explicit operator bool() const { return problems.empty(); }
};

// The whole data file, or every reason the text was refused, each naming the
// line and the field, and the option that would take it where there is one:
// a header row that is missing, is no text of its encoding, names a field
// twice, names no field, a label, or one of several fields, or leaves a
// field out; then each row with another number of values than the header,
// or with a value that is no text of its encoding, holds a character the PC
// set has no byte for, a tab or a line break (as the conversion has them),
// or is longer than its field (its leading blanks, which the record drops,
// and its trailing blanks, which are the padding, not counted); more records
// than a data file holds. A header that is refused, or a broken quote, ends
// the reading.
ImportResult import_data_file(const DisplayScreen& screen, const ImportSource& source,
                              const NewDataFile& file);

}  // namespace kor9
