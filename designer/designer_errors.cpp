/*
 * Gives write protection and lack of memory the designer's own wording; every other error takes
 * the shared disk and printer message, if any.
 */
#include "designer/designer_errors.h"

#include "common/disk_and_printer_messages.h"
#include "platform/dos_error.h"

namespace kor9 {

std::optional<std::string> designer_error_message(DosStatus error) {
  switch (error.number()) {
    case dos::write_protected.number():
      return "Check diskette for write protect tab -- ";
    case dos::out_of_memory.number():
      return "Insufficient Memory - ";
    default:
      return disk_and_printer_message(error);
  }
}

}  // namespace kor9
