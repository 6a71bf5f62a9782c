#pragma once
// The criteria entry: on the data file's display screen the user names the
// sort field, the select fields and the search fields, with their marks, then
// the order, the ranges and the search texts, each part with a question that
// lets the user start it over.
#include <vector>

#include "common/data_file.h"
#include "sort/criteria.h"
#include "sort/sort_program.h"

namespace kor9 {

// Fills criteria from nothing. False when the user typed F1 at a field
// question: back to the data file screen.
bool criteria_entry(SortProgram& program, const std::vector<DataField>& fields, Criteria& criteria);

// The character a field's data area shows for its roles: 1 sort, 2 select, 4
// search, summed; all three (7, which the screen cannot show) is 14.
unsigned char criteria_mark(unsigned char shown, int role);

// Whether a select range may stand: an empty to text always; a to text that
// starts like a number when the from text's number value is not above its
// own; any other when the from text does not come after it.
bool acceptable_range(const std::string& from, const std::string& to);

}  // namespace kor9
