#pragma once
// kor9form, the form and screen designer.
#include "platform/machine.h"

namespace kor9 {

// The whole program: start-up, then the menus until it starts the main
// program or ends.
void run_kor9form(Machine& machine);

}  // namespace kor9
