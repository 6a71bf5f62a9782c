#pragma once
// kor9sort, the sort, select and print program.
#include "platform/machine.h"

namespace kor9 {

// The whole program: start-up, then the data file screen until the user goes
// back to the main program.
void run_kor9sort(Machine& machine);

}  // namespace kor9
