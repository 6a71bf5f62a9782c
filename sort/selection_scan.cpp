#include "sort/selection_scan.h"

#include <algorithm>
#include <string>

#include "common/formats/record_block.h"
#include "common/formats/text.h"
#include "platform/dos_error.h"
#include "sort/record_test.h"

namespace kor9 {

void unpack_views(std::string_view bytes, const std::vector<DataField>& fields,
                  std::vector<std::string_view>& values) {
  values.clear();
  for (const DataField& field : fields) {
    const std::size_t width = static_cast<std::size_t>(std::max(field.width, 0));
    values.push_back(field.offset < bytes.size() ? bytes.substr(field.offset, width) : std::string_view());
  }
}

int selection_scan(File& file, int record_length, int last_record_number,
                   const std::vector<DataField>& fields, const Criteria& criteria,
                   const ChosenRecordAction& chosen) {
  if (record_length < 1) return dos::ok;
  const auto length = static_cast<std::size_t>(record_length);
  const int per_block = records_per_block(record_length);
  std::string block;
  std::vector<std::string_view> values;
  values.reserve(fields.size());
  const RecordTest chosen_by(criteria);
  for (int first = 2; first <= last_record_number; first += per_block) {
    const int count = std::min(per_block, last_record_number - first + 1);
    if (const int error = read_record_block(file, first, count, record_length, block); error != dos::ok)
      return error;
    for (int i = 0; i < count; ++i) {
      const std::string_view bytes =
          std::string_view(block).substr(static_cast<std::size_t>(i) * length, length);
      if (all_blank(bytes)) continue;
      unpack_views(bytes, fields, values);
      if (!chosen_by(values)) continue;
      if (!chosen(ChosenRecord{first + i, bytes, values})) return dos::ok;
    }
  }
  return dos::ok;
}

}  // namespace kor9
