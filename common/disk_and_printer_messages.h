#pragma once
// The messages the sort program and the designer give alike for the errors
// of diskettes and the printer; each program puts its own in front.
#include <optional>
#include <string>

#include "platform/dos_error.h"

namespace kor9 {

// The message for error, or nullopt when it is none of these.
std::optional<std::string> disk_and_printer_message(DosStatus error);

}  // namespace kor9
