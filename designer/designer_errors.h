#pragma once
// The designer's own messages for the errors its error handler shows.
#include <optional>
#include <string>

#include "platform/dos_error.h"

namespace kor9 {

// The message for error, or nullopt when it has none.
std::optional<std::string> designer_error_message(DosStatus error);

}  // namespace kor9
