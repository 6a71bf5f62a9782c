#pragma once
// An error handler for tests of the machine: it keeps every error it is
// handed, in order.
#include <vector>

#include "platform/dos_error.h"

namespace kor9 {

struct RecordingSink : ErrorSink {
  void on_error(DosStatus error) override { errors.push_back(error.number()); }
  std::vector<int> errors;
};

}  // namespace kor9
