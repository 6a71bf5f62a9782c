/*
 * Keeps the cause of the latest file failure until the DOS error it led to is reported. planned,
 * host and found record a cause through keep and return its error without telling the sink, so a
 * caller can still retry. report then passes the error to the sink and, given a trace stream,
 * writes the kept cause beside it.
 */
#include "platform/file_failures.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/core/standard_streams.h"
#include "platform/shown_text.h"

namespace kor9 {

FileFailures::FileFailures(ErrorSink*& errors, std::ostream* trace) : errors_(errors), trace_(trace) {}

DosStatus FileFailures::planned(FileOperation operation, const std::filesystem::path& path) {
  const DosStatus error = plan_ != nullptr ? plan_->next(operation) : dos::ok;
  if (error == dos::ok) return error;
  return keep(
      {error, std::string(operation_name(operation)), path.string(), 0, "a fault planned by the test"});
}

DosStatus FileFailures::host(std::string_view call, const std::filesystem::path& path, int host_errno) {
  return keep({dos_error_from_errno(host_errno), std::string(call), path.string(), host_errno,
               std::strerror(host_errno)});
}

DosStatus FileFailures::found(DosStatus error, std::string_view call, const std::filesystem::path& path,
                              std::string_view reason) {
  return keep({error, std::string(call), path.string(), 0, std::string(reason)});
}

DosStatus FileFailures::keep(HostCause cause) {
  last_ = std::move(cause);
  // A new cause has not been shown yet, so the next report of its error may print it.
  traced_ = false;
  return last_.error;
}

DosStatus FileFailures::report(DosStatus error) {
  if (error == dos::ok) return error;
  if (trace_ != nullptr) {
    *trace_ << "kor9: DOS error " << error.number();
    // A cause kept for another error belongs to an earlier failure that was
    // retried or put right; this one came without a host call of its own.
    if (!traced_ && last_.error == error) {
      *trace_ << ": " << last_.call << " " << shown_text(last_.path) << ": " << last_.reason;
      // Only host stores an errno; planned and found leave it 0.
      if (last_.host_errno != 0) *trace_ << " (errno " << last_.host_errno << ")";
    }
    *trace_ << '\n' << std::flush;
  }
  // A second report of the same error without a new cause prints just the number, not the old
  // cause again.
  traced_ = true;
  return kor9::report(errors_, error);
}

std::ostream* trace_from_environment() {
  const char* value = std::getenv("KOR9_TRACE");
  return value != nullptr && std::string_view(value) == "1" ? &standard_error() : nullptr;
}

}  // namespace kor9
