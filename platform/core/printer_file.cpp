/*
 * Opens a printer's file through open_from and turns a failure into a DOS printer error. How the
 * cause is told depends on its kind: a path refused for leading out of the folder is noted for
 * after the screen, while other failures are written to the trace, if there is one.
 */
#include "platform/core/printer_file.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "platform/file_failures.h"
#include "platform/notes_after_screen.h"
#include "platform/shown_text.h"

namespace kor9 {

DosStatus open_printer_file(const PrinterFile& file, const std::filesystem::path& what, int flags,
                            mode_t mode, int& fd) {
  fd = open_from(file.folder, what, flags, mode, file.reach);
  if (fd >= 0) return dos::ok;
  // Kept at once, since the calls that build the message may change errno before it is tested and
  // printed.
  const int error = errno;
  const DosStatus status = dos_printer_error_from_errno(error);
  const std::string failed =
      "kor9: DOS error " + std::to_string(status.number()) + ": open " + shown_text(what.string()) + ": ";
  // The screen says only that the printer is not installed: why is told
  // once the screen has ended (at once under KOR9_TRACE=1).
  if (file.reach == Reach::beneath && (error == EXDEV || error == ELOOP)) {
    note_after_screen(failed + "it leads out of " + shown_text(file.folder.string()) +
                      " (through a link, a \"..\" or as an absolute path); a printer file outside the folder "
                      "is named in your own kor9.conf or in a kor9.conf you trust");
  } else if (std::ostream* trace = trace_from_environment()) {
    *trace << failed << std::strerror(error) << " (errno " << error << ")\n" << std::flush;
  }
  return status;
}

}  // namespace kor9
