// The sort program's messages for the errors it knows; any other error only
// sounds the tones.
#include "common/disk_and_printer_messages.h"
#include "platform/dos_error.h"
#include "sort/sort_program.h"

namespace kor9 {

std::optional<std::string> sort_error_message(DosStatus error) {
  if (error == dos::write_protected) return "Check disk for write protect tab -- ";
  return disk_and_printer_message(error);
}

}  // namespace kor9
