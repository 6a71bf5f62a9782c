#pragma once
// The chosen records in the order of the sort field: the sort list is built
// by a selection scan and sorted, then the records are read again in its
// order, forwards for ascending order and backwards for descending order.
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
// error of a failed read. The list is taken a stretch of records at a time:
// the records of a stretch are read in the order of the file, a run of them
// that lie close together in one read, and then handed on in the order of
// the list. Memory stays the same whatever the file's size.
DosStatus sorted_records_pass(DataFileReader& file, const SortList& list, bool ascending,
                              const ChosenRecordAction& action);

}  // namespace kor9
