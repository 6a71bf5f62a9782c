#pragma once
// The last look at a record (" ANY CHANGES? y/n   ") and the record writer
// that stores it: appended in mode ADD, rewritten in place in mode CHANGE.
#include "common/data_file.h"
#include "main/main_program.h"
#include "main/maintenance_mode.h"

namespace kor9 {

// On entry the current values hold the record. Lets the user change fields
// until the answer is n, then runs the record writer; true when the record
// is on disk. record_number: the record to rewrite in mode CHANGE (ignored
// in mode ADD).
bool change_loop(MainProgram& program, DataFile& file, MaintenanceMode mode, int record_number = 0);

// ADD: redraws the empty data areas, appends the record and updates the
// header (a full file is error 6, "Maximum records -- ", and the file is
// closed). CHANGE: rewrites record_number. True when the record is on disk.
bool record_writer(MainProgram& program, DataFile& file, MaintenanceMode mode, int record_number = 0);

}  // namespace kor9
