#pragma once
// The disk's error numbers in words for someone outside the programs' own
// screens: at a shell, or in another program's error message.
#include <string>

#include "platform/dos_error.h"

namespace kor9 {

std::string dos_problem(DosStatus error);

}  // namespace kor9
