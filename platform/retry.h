#pragma once
// A step tried again while it meets a fault the user can put right.
#include <algorithm>
#include <functional>
#include <initializer_list>

namespace kor9 {

// How a step that failed is met: tried again as the program decides (a
// drive that is not ready asked for again after the error handler's
// message), answering the last try's DOS error. Without one each step is
// tried once.
using StepRetry = std::function<int(const std::function<int()>& step)>;

// Tries step (which answers a DOS error number, 0 for success) again as long
// as it meets one of errors: faults the user can put right while the error
// handler's message waits for a key, such as a drive door left open.
// Answers the last try's error.
template <typename Step>
int retry_on(std::initializer_list<int> errors, Step step) {
  for (;;) {
    const int error = step();
    if (std::find(errors.begin(), errors.end(), error) == errors.end()) return error;
  }
}

}  // namespace kor9
