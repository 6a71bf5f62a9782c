#include "common/disk_and_printer_messages.h"

#include "platform/dos_error.h"

namespace kor9 {

std::optional<std::string> disk_and_printer_message(int& error) {
  switch (error) {
    case dos::file_not_found:
      return "File(s) not found on this diskette - ";
    case dos::disk_not_ready:
      return "Disk door is open or diskette is not in drive - ";
    case dos::disk_media_error:
      return "Diskette is probably bad - ";
    case dos::out_of_paper:
      return "Printer is off or out of paper. Please correct and ";
    case dos::disk_full:
    case dos::too_many_files:
    // A new file's name another program took meanwhile: the file cannot be
    // made, as when a diskette's folder had no entry left for it.
    case dos::file_already_exists:
      error = dos::disk_full;
      return "The diskette is full. ";
    case dos::device_unavailable:
      return "Printer Port LPT1 not installed - ";
    case dos::device_timeout:
      return "Printer Timeout - ";
    case dos::device_fault:
      return "Printer is not on line. Please correct and ";
    default:
      return std::nullopt;
  }
}

}  // namespace kor9
