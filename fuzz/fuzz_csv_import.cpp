// Any bytes as the CSV (or, by the first byte, TSV) of an import, read in
// one of its encodings, with or without a replacement character and missing
// columns: the reader must end, and an accepted import must be a data file
// whose records, taken out again as UTF-8 and imported once more, give the
// same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/data_file_format.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t options = data[0];
  const auto separator = (options & 1) ? kor9::ValueSeparator::tab : kor9::ValueSeparator::comma;
  const bool allow_missing = (options & 32) != 0;
  // Most inputs should get past the header row to the values; with missing
  // columns allowed, the header leaves A out.
  const std::string names = allow_missing ? "C,B b" : "C,B b,A";
  std::string header = names + "\n";
  if (separator == kor9::ValueSeparator::tab) std::replace(header.begin(), header.end(), ',', '\t');
  const std::string text = ((options & 2) ? header : std::string()) +
                           std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  const kor9::DisplayScreen screen = fuzz_screen();

  kor9::CsvReader reader(text, separator);
  std::vector<std::string> row;
  std::size_t rows = 0;
  while (reader.next(row)) {
    if (++rows > text.size() + 1) std::abort();  // every row takes at least one byte
  }

  constexpr kor9::TextEncoding encodings[] = {kor9::TextEncoding::utf8, kor9::TextEncoding::latin1,
                                              kor9::TextEncoding::cp437, kor9::TextEncoding::utf8};
  kor9::ImportSource source{.text = text, .name = "fuzz", .separator = separator};
  source.encoding = encodings[(options >> 2) & 3];
  if (options & 16) source.replacement = '\xFE';
  source.allow_missing = allow_missing;
  const kor9::ImportResult file = kor9::import_data_file(screen, source, {"FUZZ", "01-02-2003"});
  if (!file) {
    if (file.problems.size() > kor9::kReportedProblems || file.problems.front().empty()) std::abort();
    return 0;
  }
  if (file.replaced > 0 && !source.replacement) std::abort();
  const auto header_read = kor9::decode_data_file_header(file.bytes, file.bytes.size());
  if (!header_read || header_read->record_length != 32) std::abort();
  const int last = kor9::nearest_record_number(header_read->last_record_number);
  const kor9::CsvExport out(screen, {.separator = separator});
  std::string again;
  out.append_header(again);
  for (int n = 2; n <= last; ++n)
    out.append_record(again, std::string_view(file.bytes).substr(kor9::record_offset(n, 32), 32));
  const kor9::ImportResult second = kor9::import_data_file(
      screen, {.text = again, .name = "again", .separator = separator}, {"FUZZ", "01-02-2003"});
  if (!second || second.bytes != file.bytes) std::abort();
  return 0;
}
