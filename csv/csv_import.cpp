#include "csv/csv_import.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/formats/column_names.h"
#include "common/formats/data_file_format.h"
#include "common/formats/text.h"
#include "csv/import_header.h"
#include "platform/cp437.h"
#include "platform/shown_text.h"

namespace kor9 {

namespace {

// The problems of one import: the first ones said, the rest counted.
class Problems {
 public:
  Problems(ImportResult& result, std::string_view source)
      : result_(result), where_(shown_text(source) + " ") {}

  void add(int line, const std::string& problem) {
    add_said("line " + std::to_string(line) + ": " + problem);
  }
  // A problem that names its line itself, or none.
  void add_said(const std::string& problem) {
    if (result_.problems.size() < kReportedProblems)
      result_.problems.push_back(where_ + problem);
    else
      ++result_.unreported;
  }
  bool any() const { return !result_.problems.empty(); }

 private:
  ImportResult& result_;
  std::string where_;
};

// A character as a message names it: its code, and itself when it shows.
std::string character_named(char32_t character) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  std::string named = code;
  if (character >= 0xA0) {
    std::string utf8;
    append_utf8(utf8, character);
    named += " (" + shown_text(utf8) + ")";
  }
  return named;
}

// Why a character cannot go into a field.
std::string fault_problem(const PcText& text) {
  switch (text.fault) {
    case PcText::Fault::line_end:
      return "a line break inside the value: a field holds one line (--join-lines=TEXT writes TEXT for it)";
    case PcText::Fault::tab:
      return "a tab inside the value, which has no place in a field (--substitute writes a blank for it)";
    default:
      break;
  }
  return "the character " + character_named(text.character) + ", at byte " + std::to_string(text.at + 1) +
         " of the value, has no code in the PC character set (--substitute writes the nearest one, "
         "--replace CHAR writes CHAR)";
}

// A count in words: once, twice, 3 times.
std::string times(int count) {
  return count == 1 ? "once" : count == 2 ? "twice" : std::to_string(count) + " times";
}

// A count of things: 1 value, 2 values.
std::string counted(int count, std::string_view thing) {
  return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

enum class ValueCheck { ok, not_text, refused };

// The records of an import, read after its header row.
class RecordImport {
 public:
  RecordImport(const DisplayScreen& screen, const ImportSource& source, const std::vector<int>& columns,
               ImportResult& result)
      : screen_(screen),
        source_(source),
        columns_(columns),
        names_(column_names(screen)),
        widths_(screen.widths()),
        record_length_(record_length_for(screen)),
        result_(result),
        values_(screen.fields.size()),
        converted_(screen.fields.size()) {}

  int record_length() const { return record_length_; }
  // Each row's record, packed after records; the problems added.
  int read(CsvReader& reader, std::size_t column_count, std::string& records, Problems& problems);
  void add_notices();

 private:
  ValueCheck field_value(std::size_t f, std::string_view bytes, std::string& problem);
  std::string row_problem(const std::vector<std::string>& row, int line);

  const DisplayScreen& screen_;
  const ImportSource& source_;
  const std::vector<int>& columns_;
  const std::vector<std::string> names_;
  const std::vector<int> widths_;
  const int record_length_;
  ImportResult& result_;
  // Views of the row's values (or of their conversions), packed before the
  // next row is read.
  std::vector<std::string_view> values_;
  std::vector<std::string> converted_;
  int line_ = 0;
  int leading_blanks_ = 0;  // values whose leading blanks the record drops
  std::string first_leading_blanks_;
};

// The value's bytes in the PC set, leading blanks dropped as the record
// drops them: a view of bytes itself when it is plain ASCII, else of its
// conversion; refused, with the problem, when it cannot go into its field.
ValueCheck RecordImport::field_value(std::size_t f, std::string_view bytes, std::string& problem) {
  // Most values are plain ASCII, whose bytes are the PC set's in every
  // encoding.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte < 127;
  });
  if (!ascii) {
    converted_[f].clear();
    const PcText text = append_in_pc_set(converted_[f], bytes, source_.conversion, result_.substituted);
    if (text.fault == PcText::Fault::not_text) return ValueCheck::not_text;
    if (text.fault != PcText::Fault::none) {
      problem = fault_problem(text);
      return ValueCheck::refused;
    }
  }
  std::string_view pc = ascii ? bytes : std::string_view(converted_[f]);
  const std::size_t first = pc.find_first_not_of(' ');
  pc = first == std::string_view::npos ? std::string_view() : pc.substr(first);
  const std::size_t length = pc.find_last_not_of(' ') + 1;  // npos + 1 is 0: all blank
  if (length > static_cast<std::size_t>(screen_.fields[f].width)) {
    problem =
        std::to_string(length) + " characters, the field holds " + std::to_string(screen_.fields[f].width);
    return ValueCheck::refused;
  }
  if (first > 0 && first != std::string_view::npos && leading_blanks_++ == 0)
    first_leading_blanks_ = "line " + std::to_string(line_) + ", field " + quoted_pc_text(names_[f]);
  values_[f] = pc;
  return ValueCheck::ok;
}

// What is wrong with the values of a row; empty when they all go into
// their fields.
std::string RecordImport::row_problem(const std::vector<std::string>& row, int line) {
  line_ = line;
  std::string problems;
  for (std::size_t f = 0; f < screen_.fields.size(); ++f) {
    if (columns_[f] < 0) continue;  // a label, or a field left blank
    std::string problem;
    const ValueCheck check = field_value(f, row[static_cast<std::size_t>(columns_[f])], problem);
    // A row with bytes that are no text of the encoding is said as that alone.
    if (check == ValueCheck::not_text) return std::string(not_utf8_problem);
    if (check == ValueCheck::refused)
      problems += (problems.empty() ? "field " : "; field ") + quoted_pc_text(names_[f]) + ": " + problem;
  }
  return problems;
}

int RecordImport::read(CsvReader& reader, std::size_t column_count, std::string& records,
                       Problems& problems) {
  std::vector<std::string> row;
  int count = 0;
  while (reader.next(row)) {
    const int line = reader.line();
    ++count;
    if (row.size() != column_count) {
      problems.add(line, std::to_string(row.size()) + " values, the first line names " +
                             std::to_string(column_count) + " fields");
      continue;
    }
    if (count > kMaxRecordNumber - 1) {
      problems.add(line, "a data file holds at most " + std::to_string(kMaxRecordNumber - 1) + " records");
      break;
    }
    if (const std::string problem = row_problem(row, line); !problem.empty()) {
      problems.add(line, problem);
      continue;
    }
    if (!problems.any()) append_packed_record(records, values_, widths_, record_length_);
  }
  if (!reader.problem().empty()) problems.add_said(reader.problem());
  return count;
}

void RecordImport::add_notices() {
  const std::string where = shown_text(source_.name) + ": ";
  const Substitutions& substituted = result_.substituted;
  if (substituted.line_breaks > 0)
    result_.notices.push_back(where + counted(substituted.line_breaks, "line break") +
                              " inside values written as '" +
                              shown_text(in_utf8(*source_.conversion.join_lines, TextEncoding::cp437)) + "'");
  if (!substituted.characters.empty()) {
    int total = 0;
    std::string kinds;
    for (const auto& [character, count] : substituted.characters) {
      total += count;
      const std::string_view written = written_for(character, source_.conversion).value_or("?");
      // What is written is printable, a blank the only one that does not show.
      const std::string shown =
          written == " " ? "a blank" : shown_text(in_utf8(written, TextEncoding::cp437));
      kinds += (kinds.empty() ? "" : ", ") + character_named(character) + " as " + shown + " " + times(count);
    }
    result_.notices.push_back(where + counted(total, "character") +
                              " without a PC code written as others: " + kinds);
  }
  if (leading_blanks_ > 0)
    result_.notices.push_back(
        where + "the leading blanks of " + counted(leading_blanks_, "value") +
        " dropped, as every record of a data file drops them (the first: " + first_leading_blanks_ + ")");
}

// The separator the text is read with; nothing when the first line is to
// tell and cannot.
std::optional<ValueSeparator> separator_of(const DisplayScreen& screen, const ImportSource& source,
                                           std::string_view text, Problems& problems) {
  if (!source.separator_from_header) return source.separator;
  const SeparatorChoice choice = separator_from_header(screen, text, source.conversion.encoding);
  if (!choice.separator) problems.add(1, choice.problem);
  return choice.separator;
}

// The header's problems; when a column names no field, the text may be
// separated by another byte than the one it is read with.
void add_header_problems(const DisplayScreen& screen, const ImportSource& source, std::string_view text,
                         ValueSeparator separator, const HeaderColumns& header, Problems& problems) {
  for (const std::string& problem : header.problems) problems.add(1, problem);
  if (!header.unknown) return;
  const SeparatorChoice other = separator_from_header(screen, text, source.conversion.encoding);
  const auto named = static_cast<int>(
      std::count_if(header.of_field.begin(), header.of_field.end(), [](int column) { return column >= 0; }));
  if (other.separator && other.separator->byte != separator.byte && other.names > named)
    problems.add(1, "with " + delimiter_option(*other.separator) + " the first line names " +
                        std::to_string(other.names) + " fields");
  else if (named == 0 && source.ignore_unknown)
    problems.add(1, "the first line names no field of the display screen");
}

// The data file of count records, record 1 of records left for its header.
std::string data_file_bytes(std::string records, int count, const NewDataFile& file, int record_length) {
  DataFileHeader header;
  header.display_screen_name = std::string(file.screen_name);
  header.record_length = record_length;
  header.creation_stamp = creation_stamp(file.creation_date);
  header.last_record_number = count + 1;
  const std::string first = encode_data_file_header(header);
  // The bare header when no record follows; else record 1 at its full
  // length, as adding the first record leaves it.
  if (count == 0) return first;
  records.replace(0, static_cast<std::size_t>(record_length), header_record(first, record_length));
  return records;
}

}  // namespace

ImportResult import_data_file(const DisplayScreen& screen, const ImportSource& source,
                              const NewDataFile& file) {
  ImportResult result;
  Problems problems(result, source.name);
  // A text file of the PC's own programs ends at the byte 26 after its last
  // line.
  const std::string_view text = source.conversion.encoding == TextEncoding::cp437
                                    ? source.text.substr(0, source.text.find('\x1A'))
                                    : source.text;
  const std::optional<ValueSeparator> separator = separator_of(screen, source, text, problems);
  if (!separator) return result;
  CsvReader reader(text, *separator);
  std::vector<std::string> row;
  if (!reader.next(row)) {
    problems.add_said(reader.problem().empty() ? "is empty: the first line names the fields"
                                               : reader.problem());
    return result;
  }
  const HeaderColumns header = header_columns(screen, row, source, column_names(screen));
  add_header_problems(screen, source, text, *separator, header, problems);
  if (problems.any()) return result;
  RecordImport import(screen, source, header.of_field, result);
  const auto record_length = static_cast<std::size_t>(import.record_length());
  // Room for all records at once: a row takes at least one line, so the
  // records never outgrow it and are never copied to a larger buffer.
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  std::string records;
  records.reserve(std::min(lines, static_cast<std::size_t>(kMaxRecordNumber)) * record_length);
  records.assign(record_length, '\0');
  const int count = import.read(reader, row.size(), records, problems);
  if (problems.any()) return result;
  if (!header.skipped.empty())
    result.notices.push_back(
        shown_text(source.name) +
        ": skipped the columns that name no field of the display screen: " + listed(header.skipped));
  import.add_notices();
  result.bytes = data_file_bytes(std::move(records), count, file, import.record_length());
  return result;
}

}  // namespace kor9
