/*
 * Maps an error to a fixed phrase by its number; the two-argument form starts from that phrase and
 * may append the host's reason.
 */
#include "common/formats/dos_problem.h"

#include "platform/dos_error.h"

namespace kor9 {

std::string dos_problem(DosStatus error) {
  switch (error.number()) {
    // Case labels must be distinct constants, so two errors sharing a number would not compile.
    case dos::file_not_found.number():
      return "not found";
    case dos::disk_not_ready.number():
      return "the drive's folder is missing or kor9.conf gives the drive none";
    case dos::write_protected.number():
      return "write-protected";
    case dos::disk_full.number():
      return "the disk is full";
    case dos::bad_file_name.number():
      return "not a file name the programs can use";
    case dos::too_many_files.number():
      return "too many files open";
    case dos::file_already_exists.number():
      return "made by another program meanwhile; nothing written";
    default:
      // Keeps the number, since the remaining errors share this wording.
      return "an input/output error (" + std::to_string(error.number()) + ")";
  }
}

std::string dos_problem(DosStatus error, const HostCause& cause) {
  std::string text = dos_problem(error);
  // An empty reason would leave bare parentheses.
  if (cause.error == error && !cause.reason.empty()) text += " (" + cause.reason + ")";
  return text;
}

}  // namespace kor9
