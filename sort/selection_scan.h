#pragma once
// The selection scan: every data record of the open data file, first to
// last, read in blocks; a record of blanks only is passed over, every other
// one is unpacked and put to the record test, and each chosen record is
// handed on.
#include <functional>
#include <span>
#include <string_view>

#include "common/formats/data_file_reader.h"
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

// Scans the data records of file. Answers ok, or the DOS error of a read
// that failed after the error handler (a not-ready drive is asked again).
DosStatus selection_scan(DataFileReader& file, const Criteria& criteria, const ChosenRecordAction& chosen);

}  // namespace kor9
