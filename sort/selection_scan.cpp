/*
 * Runs the record test over a file's data records, refilling one values vector each time, so the
 * chosen action must copy whatever field views it wants to keep after it returns.
 */
#include "sort/selection_scan.h"

#include <vector>

#include "common/formats/text.h"
#include "sort/record_test.h"

namespace kor9 {

DosStatus selection_scan(DataFileReader& file, const Criteria& criteria, const ChosenRecordAction& chosen) {
  std::vector<std::string_view> values;
  values.reserve(file.widths().size());
  const RecordTest chosen_by(criteria);
  return file.for_each_data_record([&](int number, std::string_view bytes) {
    if (all_blank(bytes)) return true;
    file.values(bytes, values);
    if (!chosen_by(values)) return true;
    return chosen(ChosenRecord{number, bytes, values});
  });
}

}  // namespace kor9
