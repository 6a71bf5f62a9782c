/*
 * Maps an error number to a phrase for a caller to build into its own message; it shows nothing
 * and keeps no state.
 */
#include "common/dos_problem.h"

#include "platform/dos_error.h"

namespace kor9 {

std::string dos_problem(int error) {
  switch (error) {
    case dos::file_not_found:
      return "not found";
    case dos::disk_not_ready:
      return "the drive's folder is missing or kor9.conf gives the drive none";
    case dos::write_protected:
      return "write-protected";
    case dos::disk_full:
      return "the disk is full";
    case dos::bad_file_name:
      return "not a file name the programs can use";
    case dos::too_many_files:
      return "too many files open";
    case dos::file_already_exists:
      return "made by another program meanwhile; nothing written";
    default:
      // The number tells apart errors that have no phrase here: 62 gives "an input/output error
      // (62)".
      return "an input/output error (" + std::to_string(error) + ")";
  }
}

}  // namespace kor9
