#pragma once
// Where the disk and its files send every failure: the fault plan is asked
// before each operation reaches the host, the host's cause of a failure (the
// call, the path, errno) is kept with the DOS number it became, and the
// failure goes to the running program's error handler. With KOR9_TRACE=1 in
// the environment each reported failure's cause is written to standard error,
// so that a user's report can say what the system refused.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/fault_plan.h"

namespace kor9 {

struct HostCause {
  DosStatus error = dos::ok;  // the DOS error it became
  std::string call;           // the host call ("open", "pwrite", "rename" ...)
  std::string path;           // the host path it was made on
  int host_errno = 0;         // 0 when the host was not asked (a fault planned, a check of our own)
  std::string reason;         // the host's words for errno, or ours
};

class FileFailures {
 public:
  // trace: where causes are written (standard error when KOR9_TRACE=1 is
  // set), or none.
  FileFailures(ErrorSink*& errors, std::ostream* trace);

  void set_fault_plan(FaultPlan* plan) { plan_ = plan; }

  // Before operation is made on path: the planned fault's error (its cause
  // kept) or ok.
  DosStatus planned(FileOperation operation, const std::filesystem::path& path);
  // A host call that failed with host_errno: its DOS error, the cause kept.
  DosStatus host(std::string_view call, const std::filesystem::path& path, int host_errno);
  // A failure found before asking the host (no folder, a bad name, a file
  // nobody may write): error, the cause kept.
  DosStatus found(DosStatus error, std::string_view call, const std::filesystem::path& path,
                  std::string_view reason);

  // Hands error to the handler (ok passes unreported) after tracing its
  // cause, and returns it.
  DosStatus report(DosStatus error);

  // The cause of the last failure kept.
  const HostCause& last() const { return last_; }

 private:
  DosStatus keep(HostCause cause);

  ErrorSink*& errors_;
  std::ostream* trace_;
  FaultPlan* plan_ = nullptr;
  HostCause last_;
  bool traced_ = true;  // whether last_ has been written already
};

// Standard error when KOR9_TRACE=1 is set, else none.
std::ostream* trace_from_environment();

}  // namespace kor9
