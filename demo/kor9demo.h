#pragma once
// kor9demo, the self-running demonstration.
#include "platform/machine.h"

namespace kor9 {

// The whole program: the credits, then the menu and the sections it plays
// until F1 ends it.
[[noreturn]] void run_kor9demo(Machine& machine);

}  // namespace kor9
