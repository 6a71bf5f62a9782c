#include "common/disk_and_printer_messages.h"

#include "platform/dos_error.h"

namespace kor9 {

std::optional<std::string> disk_and_printer_message(DosStatus error) {
  switch (error.number()) {
    case dos::file_not_found.number():
      return "File(s) not found on this diskette - ";
    case dos::disk_not_ready.number():
      return "Disk door is open or diskette is not in drive - ";
    case dos::disk_media_error.number():
      return "Diskette is probably bad - ";
    case dos::out_of_paper.number():
      return "Printer is off or out of paper. Please correct and ";
    case dos::disk_full.number():
    case dos::too_many_files.number():
    // A new file's name another program took meanwhile: the file cannot be
    // made, as when a diskette's folder had no entry left for it.
    case dos::file_already_exists.number():
      return "The diskette is full. ";
    case dos::device_unavailable.number():
      return "Printer Port LPT1 not installed - ";
    case dos::device_timeout.number():
      return "Printer Timeout - ";
    case dos::device_fault.number():
      return "Printer is not on line. Please correct and ";
    default:
      return std::nullopt;
  }
}

}  // namespace kor9
