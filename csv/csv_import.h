#pragma once
// A new data file from a display screen and comma- or tab-separated UTF-8
// text whose header row names the screen's fields (in any order): the bytes
// are those the main program writes when the same records are keyed in.
#include <string>
#include <string_view>

#include "common/formats/display_screen_file.h"
#include "common/formats/read_result.h"
#include "csv/csv_reader.h"

namespace kor9 {

struct ImportSource {
  std::string_view text;  // the CSV or TSV bytes
  std::string_view name;  // of the text, for the messages
  ValueSeparator separator = ValueSeparator::comma;
};

struct NewDataFile {
  std::string_view screen_name;    // goes into the header, as typed
  std::string_view creation_date;  // "mm-dd-yyyy"
};

// The whole data file, or why the text was refused (naming the line and the
// field): a header row that is missing, names a field twice, names no field
// or a label, or leaves a field out; a row with another number of values
// than the header; a value that is no UTF-8, holds a character the PC set
// has no byte for, or is longer than its field (its leading blanks, which
// the record drops, and its trailing blanks, which are the padding, not
// counted); more records than a data file holds.
ReadResult<std::string> import_data_file(const DisplayScreen& screen, const ImportSource& source,
                                         const NewDataFile& file);

}  // namespace kor9
