#pragma once
// Reviewing (F2 of the Data File Maintenance Menu) and changing (F3) the
// records of a data file: search by a field or the whole record, step
// through the records, and in the change activity rewrite the one shown.
#include "main/main_program.h"

namespace kor9 {

// The data file selection, then the search screen, over and over until the
// user goes back to the Data File Maintenance Menu (which the caller shows).
// change_allowed: the change activity (mode CHANGE), else the review.
void review_records(MainProgram& program, bool change_allowed);

}  // namespace kor9
