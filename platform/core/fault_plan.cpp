/*
 * Counts file operations and picks the ones that are to fail, so that a test can break a chosen
 * step. The caller asks next() ahead of the real operation.
 */
#include "platform/fault_plan.h"

namespace kor9 {

std::string_view operation_name(FileOperation operation) {
  switch (operation) {
    case FileOperation::open:
      return "open";
    case FileOperation::read:
      return "read";
    case FileOperation::write:
      return "write";
    case FileOperation::flush:
      return "flush";
    case FileOperation::rename:
      return "rename";
    case FileOperation::remove:
      return "delete";
    case FileOperation::lock:
      return "lock";
  }
  return "?";
}

void FaultPlan::fail(int n, DosStatus error, Repeat repeat) {
  n_ = n;
  error_ = error;
  repeat_ = repeat;
  counted_ = 0;
  fired_ = 0;
  first_fired_.reset();
}

// Zero disarms the plan; fired_ and first_fired_ keep their values until the next fail().
void FaultPlan::clear() { n_ = 0; }

DosStatus FaultPlan::next(FileOperation operation) {
  ++counted_;
  if (n_ <= 0) return dos::ok;
  // With n_ at 3, once fails the third call alone, otherwise the third and all later ones fail.
  const bool hit = repeat_ == Repeat::once ? counted_ == n_ : counted_ >= n_;
  if (!hit) return dos::ok;
  if (fired_++ == 0) first_fired_ = operation;
  return error_;
}

}  // namespace kor9
