// The main program's messages for the errors it knows.
#include "main/main_program.h"

namespace kor9 {

std::optional<std::string> main_error_message(DosStatus error, bool opening_serial_port) {
  // Every test is made and the last one that matches decides, so an error of
  // a disk kind keeps its own message even while the serial port opens.
  std::optional<std::string> message;
  if (error == dos::file_not_found) message = "File(s) not found on this diskette -- ";
  if (error == dos::overflow) message = "Maximum records -- ";
  if (error == dos::device_timeout || error == dos::device_io_error || error == dos::device_unavailable ||
      opening_serial_port) {
    message = "Com: device not present or invalid setup -- ";
  }
  if (error == dos::write_protected) message = "Check disk for write protect tab -- ";
  if (error == dos::disk_not_ready) message = "Disk door is open or diskette is not in drive -- ";
  if (error == dos::disk_media_error) message = "Diskette is probably bad -- ";
  if (error == dos::out_of_paper) message = "Printer is off or out of paper. Please correct and ";
  // A new file's name another program took meanwhile: the file cannot be
  // made, as when a diskette's folder had no entry left for it.
  if (error == dos::disk_full || error == dos::too_many_files || error == dos::file_already_exists) {
    message = "The diskette is full. ";
  }
  return message;
}

}  // namespace kor9
