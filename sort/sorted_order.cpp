/*
 * Delivers chosen records in sorted order in two passes: build_sort_list scans the file into the
 * list, and sorted_records_pass fetches each listed record again by its number. The list holds no
 * record bytes, so the file must keep its records in place between the passes.
 */
#include "sort/sorted_order.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos_error.h"

namespace kor9 {

DosStatus build_sort_list(DataFileReader& file, const Criteria& criteria, SortList& list) {
  const std::size_t sort_field = criteria.sort_field.value_or(0);
  const DosStatus error = selection_scan(file, criteria, [&](const ChosenRecord& record) {
    list.add(record.number, record.values[sort_field]);
    return true;
  });
  if (error != dos::ok) return error;
  list.sort();
  return dos::ok;
}

DosStatus sorted_records_pass(DataFileReader& file, const SortList& list, bool ascending,
                              const ChosenRecordAction& action) {
  const auto length = static_cast<std::size_t>(std::max(file.record_length(), 1));
  const int data_records = std::max(file.last_record_number() - 1, 0);
  // The limit is 2,097,152 bytes: at 128 bytes a record, up to 16,384 records are read in one go.
  const bool at_once = static_cast<std::size_t>(data_records) * length <= kRecordsReadAtOnce;
  std::string records;
  if (at_once) {
    if (const DosStatus error = file.read_records(2, data_records, records); error != dos::ok) return error;
  }
  std::string one;
  std::vector<std::string_view> values;
  const std::size_t n = list.size();
  for (std::size_t step = 0; step < n; ++step) {
    const int number = list.record_number(ascending ? step : n - 1 - step);
    std::string_view bytes;
    if (at_once) {
      // Data records start at number 2, so with length 100 record 5 begins at byte 300 of the
      // buffer.
      bytes = std::string_view(records).substr(static_cast<std::size_t>(number - 2) * length, length);
    } else {
      if (const DosStatus error = file.read_records(number, 1, one); error != dos::ok) return error;
      bytes = one;
    }
    file.values(bytes, values);
    // An early end also returns ok; the status tells only of reads.
    if (!action(ChosenRecord{number, bytes, values})) return dos::ok;
  }
  return dos::ok;
}

}  // namespace kor9
