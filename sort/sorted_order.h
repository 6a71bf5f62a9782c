#pragma once
// The chosen records in the order of the sort field: the sort list is built
// by a selection scan and sorted, then the records are read again in its
// order, forwards for ascending order and backwards for descending order.
#include <cstddef>

#include "common/formats/data_file_reader.h"
#include "sort/criteria.h"
#include "sort/selection_scan.h"
#include "sort/sort_list.h"

namespace kor9 {

// The sort list of every chosen record, keyed on the whole value of the
// criteria's sort field (there must be one), sorted. Answers ok or the DOS
// error of a failed read.
DosStatus build_sort_list(DataFileReader& file, const Criteria& criteria, SortList& list);

// Hands the records of the sorted list to action in its order, or in the
// reverse order; ends early when action answers false. Answers ok or the DOS
// error of a failed read.
DosStatus sorted_records_pass(DataFileReader& file, const SortList& list, bool ascending,
                              const ChosenRecordAction& action);

// The data records of a file this large or smaller are read at once for a
// sorted pass, instead of one read for each record in the order of the list.
inline constexpr std::size_t kRecordsReadAtOnce = std::size_t{2} << 20;

}  // namespace kor9
