#pragma once
// The add activity: records keyed in on the form, one after another.
#include "main/main_program.h"

namespace kor9 {

// From the data file selection in mode ADD until the user is done or an
// error ends it; the caller then shows the Data File Maintenance Menu.
void add_records(MainProgram& program);

}  // namespace kor9
