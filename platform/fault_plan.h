#pragma once
// A plan of file operations that fail on purpose, for tests: the n-th
// operation counted from when the plan is set fails with a chosen DOS error,
// once or from then on. The real machine has none.
#include <optional>
#include <string_view>

#include "platform/dos_error.h"

namespace kor9 {

enum class FileOperation { open, read, write, flush, rename, remove, lock };

// "open", "read", ... as a trace or a test names the operation.
std::string_view operation_name(FileOperation operation);

class FaultPlan {
 public:
  enum class Repeat { once, from_then_on };

  // Operation n (1 is the next one) and, with from_then_on, every one after
  // it fails with error. Counting starts again from here.
  void fail(int n, DosStatus error, Repeat repeat = Repeat::once);
  // No more faults; counting goes on.
  void clear();

  // Counts one operation: the error it is to fail with, or ok.
  DosStatus next(FileOperation operation);

  // Operations counted since fail() (or since the plan was made).
  int counted() const { return counted_; }
  // Faults injected since fail(), and the first one's operation.
  int fired() const { return fired_; }
  std::optional<FileOperation> first_fired() const { return first_fired_; }

 private:
  int n_ = 0;  // 0: none planned
  DosStatus error_ = dos::ok;
  Repeat repeat_ = Repeat::once;
  int counted_ = 0;
  int fired_ = 0;
  std::optional<FileOperation> first_fired_;
};

}  // namespace kor9
