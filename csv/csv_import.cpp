#include "csv/csv_import.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/column_names.h"
#include "common/data_file_format.h"
#include "common/text.h"
#include "platform/cp437.h"

namespace kor9 {

namespace {

constexpr std::string_view not_utf8 = "not UTF-8; use --encoding latin1 or cp437";

std::string quoted(std::string_view cp437) {
  std::string out = "\"";
  append_cp437_as_utf8(out, cp437);
  return out + "\"";
}

// The problems of one import: the first ones said, the rest counted.
class Problems {
 public:
  Problems(ImportResult& result, std::string_view source)
      : result_(result), where_(std::string(source) + " ") {}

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

// The column of each field the header names, or -1; the header's problems
// added.
std::vector<int> columns_of_fields(const DisplayScreen& screen, const std::vector<std::string>& header,
                                   const ImportSource& source, const std::vector<std::string>& names,
                                   Problems& problems) {
  std::vector<int> column(screen.fields.size(), -1);
  for (std::size_t c = 0; c < header.size(); ++c) {
    std::string name;
    const PcText text = append_in_pc_set(name, header[c], source.encoding, std::nullopt);
    if (text.fault == PcText::Fault::not_utf8) {
      problems.add(1, std::string(not_utf8));
      return column;
    }
    const bool read = text.fault == PcText::Fault::none;
    const std::string shown = read ? quoted(name) : "\"" + header[c] + "\"";
    const std::string numbered = "column " + std::to_string(c + 1) + " " + shown;
    const std::vector<std::size_t> found = read ? fields_named(screen, name) : std::vector<std::size_t>();
    if (found.empty()) {
      problems.add(1, numbered + " names no field of the display screen");
      continue;
    }
    if (found.size() > 1) {
      std::string candidates;
      for (const std::size_t f : found)
        candidates += (candidates.empty() ? "" : " or ") + quoted(screen.fields[f].name);
      problems.add(1, numbered + " could name the field " + candidates + ": name it whole");
      continue;
    }
    const std::size_t f = found.front();
    if (screen.fields[f].width < 1) {
      problems.add(1, numbered + " names a label, which holds no data");
      continue;
    }
    if (column[f] >= 0) {
      problems.add(1, "columns " + std::to_string(column[f] + 1) + " and " + std::to_string(c + 1) +
                          " both name the field " + quoted(names[f]));
      continue;
    }
    column[f] = static_cast<int>(c);
  }
  if (source.allow_missing) return column;
  std::string missing;
  int count = 0;
  for (std::size_t f = 0; f < screen.fields.size(); ++f) {
    if (screen.fields[f].width < 1 || column[f] >= 0) continue;
    missing += (count++ == 0 ? "" : ", ") + quoted(names[f]);
  }
  if (count > 0)
    problems.add(1, std::string("no column for the field") + (count > 1 ? "s " : " ") + missing +
                        " (--allow-missing leaves " + (count > 1 ? "them" : "it") + " blank)");
  return column;
}

enum class ValueCheck { ok, not_text, refused };

// Why a character cannot go into a field.
std::string fault_problem(const PcText& text) {
  switch (text.fault) {
    case PcText::Fault::line_end:
      return "a line end inside the value: a field holds one line";
    case PcText::Fault::tab:
      return "a tab inside the value, which has no place in a field";
    default:
      break;
  }
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(text.character));
  std::string character = code;
  // Control characters are named by their code alone.
  if (text.character >= 0xA0) {
    character += " (";
    append_utf8(character, text.character);
    character += ")";
  }
  return "the character " + character + ", at byte " + std::to_string(text.at + 1) +
         " of the value, has no code in the PC character set (--replace CHAR writes CHAR for it)";
}

// The value's bytes in the PC set, leading blanks dropped as the record
// drops them: a view of bytes itself when it is plain ASCII, else of
// converted; refused, with the problem, when it cannot go into its field.
ValueCheck field_value(std::string_view bytes, const ScreenField& field, const ImportSource& source,
                       std::string& converted, std::string_view& value, int& replaced, std::string& problem) {
  // Most values are plain ASCII, whose bytes are the PC set's in every
  // encoding.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte < 127;
  });
  if (!ascii) {
    converted.clear();
    const PcText text = append_in_pc_set(converted, bytes, source.encoding, source.replacement);
    replaced += text.replaced;
    if (text.fault == PcText::Fault::not_utf8) return ValueCheck::not_text;
    if (text.fault != PcText::Fault::none) {
      problem = fault_problem(text);
      return ValueCheck::refused;
    }
  }
  std::string_view pc = ascii ? bytes : std::string_view(converted);
  const std::size_t first = pc.find_first_not_of(' ');
  pc = first == std::string_view::npos ? std::string_view() : pc.substr(first);
  const std::size_t length = pc.find_last_not_of(' ') + 1;  // npos + 1 is 0: all blank
  if (length > static_cast<std::size_t>(field.width)) {
    problem = std::to_string(length) + " characters, the field holds " + std::to_string(field.width);
    return ValueCheck::refused;
  }
  value = pc;
  return ValueCheck::ok;
}

}  // namespace

ImportResult import_data_file(const DisplayScreen& screen, const ImportSource& source,
                              const NewDataFile& file) {
  ImportResult result;
  Problems problems(result, source.name);
  // A text file of the PC's own programs ends at the byte 26 after its last
  // line.
  const std::string_view text =
      source.encoding == TextEncoding::cp437 ? source.text.substr(0, source.text.find('\x1A')) : source.text;
  CsvReader reader(text, source.separator);
  std::vector<std::string> row;
  if (!reader.next(row)) {
    problems.add_said(reader.problem().empty() ? "is empty: the first line names the fields"
                                               : reader.problem());
    return result;
  }
  const std::vector<std::string> names = column_names(screen);
  const std::vector<int> columns = columns_of_fields(screen, row, source, names, problems);
  if (problems.any()) return result;
  const std::size_t column_count = row.size();

  const int record_length = std::max(screen.sum_of_widths(), kHeaderSize);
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
    std::string line_problem;
    bool not_text = false;
    for (std::size_t f = 0; f < screen.fields.size() && !not_text; ++f) {
      if (columns[f] < 0) continue;  // a label, or a field left blank
      std::string problem;
      const ValueCheck check = field_value(row[static_cast<std::size_t>(columns[f])], screen.fields[f],
                                           source, converted[f], values[f], result.replaced, problem);
      not_text = check == ValueCheck::not_text;
      if (check == ValueCheck::refused)
        line_problem += (line_problem.empty() ? "field " : "; field ") + quoted(names[f]) + ": " + problem;
    }
    if (not_text) line_problem = not_utf8;
    if (!line_problem.empty()) {
      problems.add(line, line_problem);
      continue;
    }
    if (!problems.any()) append_packed_record(records, values, widths, record_length);
  }
  if (!reader.problem().empty()) problems.add_said(reader.problem());
  if (problems.any()) return result;

  header.last_record_number = count + 1;
  const std::string first = encode_data_file_header(header);
  if (count == 0) {
    result.bytes = first;
    return result;
  }
  records.replace(0, static_cast<std::size_t>(record_length), header_record(first, record_length));
  result.bytes = std::move(records);
  return result;
}

}  // namespace kor9
