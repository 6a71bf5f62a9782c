#pragma once
// Action F2: every record of the data file, in file order, through the print
// form to the printer, blank records included.
#include "common/data_file.h"
#include "sort/chosen_records_run.h"

namespace kor9 {

// Every record printed, with the run's restarts and second copies; every way out
// leads back to the data file screen.
void print_all_records_run(SortProgram& program, DataFile& file, PerRecordAction& per_record);

}  // namespace kor9
