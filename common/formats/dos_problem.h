#pragma once
// The disk's error numbers in words for someone outside the programs' own
// screens: at a shell, or in another program's error message.
#include <string>

#include "platform/dos_error.h"
#include "platform/file_failures.h"

namespace kor9 {

std::string dos_problem(DosStatus error);
// The same with the host's own words for it, when cause (the disk's last
// failure) is where error came from: "not found (no such folder)".
std::string dos_problem(DosStatus error, const HostCause& cause);

}  // namespace kor9
