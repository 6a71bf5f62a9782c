// Any bytes as the text of an import, read with the options the first two
// bytes choose: separated by commas, tabs without quotes, semicolons, or
// the separator the first line tells; in one of the encodings; with or
// without a replacement character, the nearest PC characters, line breaks
// joined, missing columns and unknown ones. The reader must end; only an
// accepted import has notices, only the options asked for write anything
// in place of a character; and an accepted import must be a data file whose
// records, taken out again as UTF-8 and imported once more, give the same
// bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/formats/data_file_format.h"
#include "csv/csv_export.h"
#include "csv/csv_import.h"

namespace {

kor9::DisplayScreen fuzz_screen() {
  kor9::DisplayScreen screen;
  screen.fields = {{"A", 1, 1, 3}, {"label", 2, 1, 0}, {"B b", 3, 1, 20}, {"C", 4, 1, 1}};
  screen.total_width = 24;
  screen.header_field_count = 4;
  return screen;
}

// The import the option bytes ask for, of text.
kor9::ImportSource source_of(std::uint8_t options, std::uint8_t more, std::string_view text) {
  constexpr kor9::ValueSeparator separators[] = {
      kor9::ValueSeparator::comma, kor9::ValueSeparator::tab, {';', true}, kor9::ValueSeparator::comma};
  constexpr kor9::TextEncoding encodings[] = {kor9::TextEncoding::utf8,   kor9::TextEncoding::cp1252,
                                              kor9::TextEncoding::latin1, kor9::TextEncoding::iso8859_15,
                                              kor9::TextEncoding::cp437,  kor9::TextEncoding::utf8,
                                              kor9::TextEncoding::utf8,   kor9::TextEncoding::utf8};
  kor9::ImportSource source{.text = text, .name = "fuzz"};
  source.separator = separators[options & 3];
  source.separator_from_header = (options & 3) == 3;
  source.conversion.encoding = encodings[(options >> 2) & 7];
  if (options & 32) source.conversion.replacement = '\xFE';
  source.conversion.substitute = (options & 64) != 0;
  if (options & 128) source.conversion.join_lines = " / ";
  source.allow_missing = (more & 1) != 0;
  source.ignore_unknown = (more & 2) != 0;
  return source;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t options = data[0];
  const std::uint8_t more = data[1];
  // Most inputs should get past the header row to the values: it names the
  // fields (A left out when missing columns are allowed, an unknown one
  // added when they are skipped).
  kor9::ImportSource source = source_of(options, more, {});
  const char separator = source.separator.byte;
  std::string header = std::string(source.ignore_unknown ? "X" + std::string(1, separator) : "") + "C" +
                       separator + "B b" + (source.allow_missing ? "" : separator + std::string("A")) + "\n";
  const std::string text =
      ((more & 4) ? header : std::string()) + std::string(reinterpret_cast<const char*>(data) + 2, size - 2);
  source.text = text;
  const kor9::DisplayScreen screen = fuzz_screen();

  kor9::CsvReader reader(text, source.separator);
  std::vector<std::string> row;
  std::size_t rows = 0;
  while (reader.next(row)) {
    if (++rows > text.size() + 1) std::abort();  // every row takes at least one byte
  }

  const kor9::ImportResult file = kor9::import_data_file(screen, source, {"FUZZ", "01-02-2003"});
  if (!file) {
    if (file.problems.size() > kor9::kReportedProblems || file.problems.front().empty()) std::abort();
    if (!file.notices.empty()) std::abort();
    return 0;
  }
  const kor9::PcConversion& conversion = source.conversion;
  if (!file.substituted.characters.empty() && !conversion.substitute && !conversion.replacement) std::abort();
  if (file.substituted.line_breaks > 0 && !conversion.join_lines) std::abort();
  const auto header_read = kor9::decode_data_file_header(file.bytes, file.bytes.size());
  if (!header_read || header_read->record_length != 32) std::abort();
  const int last = kor9::nearest_record_number(header_read->last_record_number);
  const kor9::ValueSeparator back_with =
      source.separator_from_header ? kor9::ValueSeparator::comma : source.separator;
  const kor9::CsvExport out(screen, {.separator = back_with});
  std::string again;
  out.append_header(again);
  for (int n = 2; n <= last; ++n)
    out.append_record(again, std::string_view(file.bytes).substr(kor9::record_offset(n, 32), 32));
  const kor9::ImportResult second = kor9::import_data_file(
      screen, {.text = again, .name = "again", .separator = back_with}, {"FUZZ", "01-02-2003"});
  if (!second || second.bytes != file.bytes) std::abort();
  return 0;
}
