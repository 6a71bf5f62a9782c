#pragma once
// A step tried again while it meets a fault the user can put right.
#include <algorithm>
#include <functional>
#include <initializer_list>

#include "platform/dos_error.h"

namespace kor9 {

// How a step that failed is met: tried again as the program decides (a
// drive that is not ready asked for again after the error handler's
// message), answering the last try's status. Without one each step is
// tried once.
using StepRetry = std::function<DosStatus(const std::function<DosStatus()>& step)>;

// Tries step (which answers a DOS status) again as long as it meets one of
// errors: faults the user can put right while the error handler's message
// waits for a key, such as a drive door left open. Answers the last try's
// status.
template <typename Step>
DosStatus retry_on(std::initializer_list<DosStatus> errors, Step step) {
  for (;;) {
    const DosStatus error = step();
    if (std::find(errors.begin(), errors.end(), error) == errors.end()) return error;
  }
}

}  // namespace kor9
