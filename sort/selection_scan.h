#pragma once
// The selection scan: every data record of the open data file, first to
// last, read in blocks; a record of blanks only is passed over, every other
// one is unpacked and put to the record test, and each chosen record is
// handed on.
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "common/data_file.h"
#include "sort/criteria.h"

namespace kor9 {

// A record the criteria chose, as read from the data file.
struct ChosenRecord {
  int number = 0;                            // its record number (2 onwards)
  std::string_view bytes;                    // the record length bytes as stored
  std::span<const std::string_view> values;  // field i's bytes, trailing blanks kept
};

// What the scan does with a chosen record; false ends the scan (a restart).
using ChosenRecordAction = std::function<bool(const ChosenRecord&)>;

// Scans records 2 to last_record_number of file (records of record_length
// bytes laid out as fields gives them). Returns 0, or the DOS error of a read
// that failed after the error handler (a not-ready drive is asked again).
int selection_scan(File& file, int record_length, int last_record_number,
                   const std::vector<DataField>& fields, const Criteria& criteria,
                   const ChosenRecordAction& chosen);

// The fields' values in a record: views into bytes, each its field's width
// or what the record holds of it.
void unpack_views(std::string_view bytes, const std::vector<DataField>& fields,
                  std::vector<std::string_view>& values);

}  // namespace kor9
