#pragma once
// kor9data, the main program: data files, copying, erasing, settings.
#include "platform/machine.h"

namespace kor9 {

// The whole program: start-up, then the main menu until the program ends.
void run_kor9data(Machine& machine);

}  // namespace kor9
