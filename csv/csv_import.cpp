#include "csv/csv_import.h"

#include <algorithm>
#include <vector>

#include "common/formats/data_file_format.h"
#include "common/formats/text.h"
#include "platform/cp437.h"

namespace kor9 {

namespace {

using Result = ReadResult<std::string>;

// The header's names as UTF-8 texts of the screen's names: the column of
// each data field (or -1 while none names it).
ReadResult<std::vector<int>> columns_of_fields(const DisplayScreen& screen,
                                               const std::vector<std::string>& header,
                                               const std::string& where) {
  using Result = ReadResult<std::vector<int>>;
  std::vector<int> column(screen.fields.size(), -1);
  for (std::size_t c = 0; c < header.size(); ++c) {
    const std::optional<std::string> name = utf8_to_cp437(header[c]);
    std::size_t found = screen.fields.size();
    // The exact name first; an exported name lost no blanks, but one typed
    // by hand may lack the trailing blanks an edited name keeps.
    for (std::size_t f = 0; name && f < screen.fields.size() && found == screen.fields.size(); ++f)
      if (screen.fields[f].name == *name) found = f;
    for (std::size_t f = 0; name && f < screen.fields.size() && found == screen.fields.size(); ++f)
      if (without_trailing_blanks(screen.fields[f].name) == without_trailing_blanks(*name)) found = f;
    const std::string quoted = "\"" + header[c] + "\"";
    if (found == screen.fields.size())
      return Result::refuse(where + "column " + std::to_string(c + 1) + " " + quoted +
                            " names no field of the display screen");
    if (screen.fields[found].width < 1)
      return Result::refuse(where + "column " + quoted + " names a label, which holds no data");
    if (column[found] >= 0) return Result::refuse(where + "field " + quoted + " is named twice");
    column[found] = static_cast<int>(c);
  }
  for (std::size_t f = 0; f < screen.fields.size(); ++f) {
    if (screen.fields[f].width > 0 && column[f] < 0) {
      std::string name;
      append_cp437_as_utf8(name, screen.fields[f].name);
      return Result::refuse(where + "no column for the field \"" + name + "\"");
    }
  }
  return Result::accept(std::move(column));
}

// The value's bytes in the PC set, leading blanks dropped as the record
// drops them: a view of utf8 itself when it is plain ASCII, else of
// converted; false, with the reason, when it cannot go into its field.
bool field_value(std::string_view utf8, const ScreenField& field, std::string& converted,
                 std::string_view& value, std::string& problem) {
  // Most values are plain ASCII: their bytes are the PC set's.
  const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte < 127;
  });
  std::optional<std::string> in_pc;
  std::size_t bad_at = 0;
  if (!ascii && !(in_pc = utf8_to_cp437(utf8, &bad_at))) {
    const char c = utf8[bad_at];
    problem = c == '\n' || c == '\r' ? "a line end inside the value: a field holds one line"
              : c == '\t'            ? "a tab inside the value, which has no place in a field"
                                     : "a character without a code in the PC character set, at byte " +
                                std::to_string(bad_at + 1) + " of the value";
    return false;
  }
  if (!ascii) converted = std::move(*in_pc);
  std::string_view pc = ascii ? utf8 : std::string_view(converted);
  const std::size_t first = pc.find_first_not_of(' ');
  pc = first == std::string_view::npos ? std::string_view() : pc.substr(first);
  const std::size_t length = pc.find_last_not_of(' ') + 1;  // npos + 1 is 0: all blank
  if (length > static_cast<std::size_t>(field.width)) {
    problem = std::to_string(length) + " characters, the field holds " + std::to_string(field.width);
    return false;
  }
  value = pc;
  return true;
}

}  // namespace

ReadResult<std::string> import_data_file(const DisplayScreen& screen, const ImportSource& source,
                                         const NewDataFile& file) {
  const std::string where = std::string(source.name) + " ";
  CsvReader reader(source.text, source.separator);
  std::vector<std::string> row;
  if (!reader.next(row)) {
    if (!reader.problem().empty()) return Result::refuse(where + reader.problem());
    return Result::refuse(where + "is empty: the first line names the fields");
  }
  const ReadResult<std::vector<int>> columns = columns_of_fields(screen, row, where + "line 1: ");
  if (!columns) return Result::refuse(columns.reason);
  const std::size_t column_count = row.size();

  const int record_length = record_length_for(screen);
  const std::vector<int> widths = screen.widths();
  DataFileHeader header;
  header.display_screen_name = std::string(file.screen_name);
  header.record_length = record_length;
  header.creation_stamp = creation_stamp(file.creation_date);

  // Record 1 first, at its full length as adding the first record leaves it;
  // the bare header when no record follows.
  // Room for all of them at once: a row takes at least one line, so the
  // records never outgrow it and are never copied to a larger buffer.
  const auto lines = static_cast<std::size_t>(std::count(source.text.begin(), source.text.end(), '\n')) + 1;
  const std::size_t most_records = std::min(lines, static_cast<std::size_t>(kMaxRecordNumber));
  std::string records;
  records.reserve(most_records * static_cast<std::size_t>(record_length));
  records.assign(static_cast<std::size_t>(record_length), '\0');
  // Views of the row's values (or of their conversions), packed before the
  // next row is read.
  std::vector<std::string_view> values(screen.fields.size());
  std::vector<std::string> converted(screen.fields.size());
  int count = 0;
  while (reader.next(row)) {
    const auto line = [&] { return where + "line " + std::to_string(reader.line()) + ": "; };
    if (row.size() != column_count)
      return Result::refuse(line() + std::to_string(row.size()) + " values, the first line names " +
                            std::to_string(column_count) + " fields");
    if (++count > kMaxRecordNumber - 1)
      return Result::refuse(line() + "a data file holds at most " + std::to_string(kMaxRecordNumber - 1) +
                            " records");
    for (std::size_t f = 0; f < screen.fields.size(); ++f) {
      if ((*columns)[f] < 0) continue;
      std::string problem;
      if (!field_value(row[static_cast<std::size_t>((*columns)[f])], screen.fields[f], converted[f],
                       values[f], problem)) {
        std::string name;
        append_cp437_as_utf8(name, screen.fields[f].name);
        return Result::refuse(line() + "field \"" + name + "\": " + problem);
      }
    }
    append_packed_record(records, values, widths, record_length);
  }
  if (!reader.problem().empty()) return Result::refuse(where + reader.problem());

  header.last_record_number = count + 1;
  const std::string first = encode_data_file_header(header);
  if (count == 0) return Result::accept(first);
  records.replace(0, static_cast<std::size_t>(record_length), header_record(first, record_length));
  return Result::accept(std::move(records));
}

}  // namespace kor9
