// Any bytes as the CSV (or, by the first byte, TSV) of an import: the reader
// must end, and an accepted import must be a data file whose records, taken
// out again and imported once more, give the same bytes.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto separator = (data[0] & 1) ? kor9::ValueSeparator::tab : kor9::ValueSeparator::comma;
  // Most inputs should get past the header row to the values.
  const std::string header = separator == kor9::ValueSeparator::tab ? "C\tB b\tA\n" : "C,B b,A\n";
  const std::string text = ((data[0] & 2) ? header : std::string()) +
                           std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  const kor9::DisplayScreen screen = fuzz_screen();

  kor9::CsvReader reader(text, separator);
  std::vector<std::string> row;
  std::size_t rows = 0;
  while (reader.next(row)) {
    if (++rows > text.size() + 1) std::abort();  // every row takes at least one byte
  }

  const auto file = kor9::import_data_file(screen, {text, "fuzz", separator}, {"FUZZ", "01-02-2003"});
  if (!file) {
    if (file.reason.empty()) std::abort();
    return 0;
  }
  const auto header_read = kor9::decode_data_file_header(*file, file->size());
  if (!header_read || header_read->record_length != 32) std::abort();
  const int last = kor9::nearest_record_number(header_read->last_record_number);
  const kor9::CsvExport out(screen, {.separator = separator});
  std::string again;
  out.append_header(again);
  for (int n = 2; n <= last; ++n)
    out.append_record(again, std::string_view(*file).substr(kor9::record_offset(n, 32), 32));
  const auto second = kor9::import_data_file(screen, {again, "again", separator}, {"FUZZ", "01-02-2003"});
  if (!second || *second != *file) std::abort();
  return 0;
}
