/*
 * Matches the columns of a header row to the fields of a display screen, and finds the separator
 * by counting how many columns name a field under each candidate. Both jobs look names up through
 * fields_of_column(), so they agree on what counts as a field name. header_columns() gathers its
 * problems instead of stopping at the first, except for bytes that are no text of the encoding.
 */
#include "csv/import_header.h"

#include "common/formats/column_names.h"
#include "platform/shown_text.h"

namespace kor9 {

namespace {

// A text of the file, read in its encoding, in quotes, for a message.
std::string quoted_file_text(std::string_view text, TextEncoding encoding) {
  return "\"" + shown_text(in_utf8(text, encoding)) + "\"";
}

// The column's name in the PC set; nothing when it has a character the set
// has no code for (it then names no field).
std::optional<std::string> name_in_pc_set(std::string_view column, TextEncoding encoding, bool& not_text) {
  std::string name;
  Substitutions none;
  // The encoding alone is passed on, so the import's choices for substituting or replacing
  // characters have no say in which field a name means.
  const PcText text = append_in_pc_set(name, column, {.encoding = encoding}, none);
  // Both faults give no name, but the caller must tell them apart: one is about the encoding of
  // the text, the other just makes the column unknown.
  not_text = text.fault == PcText::Fault::not_text;
  if (text.fault != PcText::Fault::none) return std::nullopt;
  return name;
}

// The fields a column could name; none when its name cannot be one.
std::vector<std::size_t> fields_of_column(const DisplayScreen& screen, std::string_view column,
                                          TextEncoding encoding, bool& not_text) {
  const std::optional<std::string> name = name_in_pc_set(column, encoding, not_text);
  return name ? fields_named(screen, *name) : std::vector<std::size_t>();
}

// The fields that hold data but have no column, said as a problem.
void add_missing(const DisplayScreen& screen, const std::vector<std::string>& names, HeaderColumns& columns) {
  std::vector<std::string> missing;
  for (std::size_t f = 0; f < screen.fields.size(); ++f) {
    // A field of width 0 is a label and needs no column. A field whose column was refused as
    // ambiguous is still at -1 and is listed here too.
    if (screen.fields[f].width > 0 && columns.of_field[f] < 0) missing.push_back(quoted_pc_text(names[f]));
  }
  if (missing.empty()) return;
  const bool one = missing.size() == 1;
  columns.problems.push_back(std::string("no column for the field") + (one ? " " : "s ") + listed(missing) +
                             " (--allow-missing leaves " + (one ? "it" : "them") + " blank)");
}

int column_names_in(const DisplayScreen& screen, std::string_view text, ValueSeparator separator,
                    TextEncoding encoding) {
  CsvReader reader(text, separator);
  std::vector<std::string> header;
  // A first row that cannot be read, for example with an unclosed quote under this separator,
  // counts as no names.
  if (!reader.next(header)) return 0;
  int names = 0;
  bool not_text = false;
  for (const std::string& column : header)
    names += !fields_of_column(screen, column, encoding, not_text).empty();
  return names;
}

}  // namespace

std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

std::string quoted_pc_text(std::string_view cp437) { return quoted_file_text(cp437, TextEncoding::cp437); }

// The quotes round the byte keep a shell from taking ; or | for itself. Whether the separator
// allows quoted values is not looked at, so both kinds of tab are written alike.
std::string delimiter_option(ValueSeparator separator) {
  if (separator.byte == '\t') return "--delimiter=tab";
  return "--delimiter='" + shown_text(std::string_view(&separator.byte, 1)) + "'";
}

HeaderColumns header_columns(const DisplayScreen& screen, const std::vector<std::string>& header,
                             const ImportSource& source, const std::vector<std::string>& names) {
  const TextEncoding encoding = source.conversion.encoding;
  HeaderColumns columns;
  columns.of_field.assign(screen.fields.size(), -1);
  std::vector<std::string> unknown;
  for (std::size_t c = 0; c < header.size(); ++c) {
    bool not_text = false;
    const std::vector<std::size_t> found = fields_of_column(screen, header[c], encoding, not_text);
    if (not_text) {
      // This replaces the problems found so far and skips the search for missing fields.
      columns.problems = {std::string(not_utf8_problem)};
      return columns;
    }
    const std::string numbered = std::to_string(c + 1) + " " + quoted_file_text(header[c], encoding);
    if (found.empty()) {
      unknown.push_back(numbered);
      continue;
    }
    if (found.size() > 1) {
      std::string candidates;
      for (const std::size_t f : found)
        candidates += (candidates.empty() ? "" : " or ") + quoted_pc_text(screen.fields[f].name);
      columns.problems.push_back("column " + numbered + " could name the field " + candidates +
                                 ": name it whole");
      continue;
    }
    const std::size_t f = found.front();
    if (screen.fields[f].width < 1) {
      columns.problems.push_back("column " + numbered + " names a label, which holds no data");
    } else if (columns.of_field[f] >= 0) {
      // of_field counts columns from 0 and the messages from 1: a field held by column 0 and named
      // again at c = 2 is said as columns 1 and 3. The first column keeps the field.
      columns.problems.push_back("columns " + std::to_string(columns.of_field[f] + 1) + " and " +
                                 std::to_string(c + 1) + " both name the field " + quoted_pc_text(names[f]));
    } else {
      columns.of_field[f] = static_cast<int>(c);
    }
  }
  // Set before the list is moved away below, and also when the columns are merely skipped.
  columns.unknown = !unknown.empty();
  const bool one = unknown.size() == 1;
  if (source.ignore_unknown) {
    columns.skipped = std::move(unknown);
  } else if (columns.unknown) {
    // Unknown columns go in front of the problems the loop has already added.
    columns.problems.insert(columns.problems.begin(),
                            (one ? "column " : "columns ") + listed(unknown) + (one ? " names" : " name") +
                                " no field of the display screen (--ignore-unknown skips " +
                                (one ? "it)" : "them)"));
  }
  if (!source.allow_missing) add_missing(screen, names, columns);
  return columns;
}

SeparatorChoice separator_from_header(const DisplayScreen& screen, std::string_view text,
                                      TextEncoding encoding) {
  // The tab here allows quoted values, unlike ValueSeparator::tab.
  constexpr ValueSeparator candidates[] = {{',', true}, {';', true}, {'\t', true}};
  SeparatorChoice choice;
  int ties = 0;
  for (const ValueSeparator candidate : candidates) {
    const int names = column_names_in(screen, text, candidate, encoding);
    // names starts at 0, so a candidate must find at least one name to lead. A new leader clears
    // earlier ties: with counts of 1, 1 and 4 the semicolon ties with the comma, then the tab
    // takes over and is chosen.
    if (names > choice.names) {
      choice.separator = candidate;
      choice.names = names;
      ties = 0;
    } else if (names == choice.names && names > 0) {
      ++ties;
    }
  }
  if (choice.names == 0) {
    choice.problem =
        "--delimiter=auto: neither ',' nor ';' nor a tab splits the first line into a column "
        "name of the display screen";
  } else if (ties > 0) {
    choice.problem = "--delimiter=auto: more than one of ',', ';' and a tab split the first line into " +
                     std::to_string(choice.names) + " column names; --delimiter=C names the one";
    // The tied leader was stored above and must not be used; an empty separator tells the caller
    // that none was chosen.
    choice.separator.reset();
  }
  return choice;
}

}  // namespace kor9
