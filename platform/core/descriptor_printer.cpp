#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/core/host_printers.h"
#include "platform/core/patient_write.h"
#include "platform/dos_error.h"

namespace kor9 {

DescriptorPrinter::DescriptorPrinter(PrinterFile file, Kind kind, std::chrono::milliseconds patience,
                                     ErrorSink*& errors)
    : Printer(errors), file_(std::move(file)), kind_(kind), patience_(patience) {}

DescriptorPrinter::~DescriptorPrinter() {
  if (fd_ >= 0) ::close(fd_);
}

DosStatus DescriptorPrinter::start_run(std::string_view) {
  // Appending, also to a device path that is a plain file, so that no
  // earlier print is written over. Non-blocking, so that a device that takes
  // nothing is a time-out rather than a hang; no controlling terminal from
  // a device that happens to be one.
  int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY;
  if (kind_ == Kind::file) flags |= O_CREAT;
  return open_printer_file(file_, file_.path, flags, 0666, fd_);
}

DosStatus DescriptorPrinter::send(std::string_view bytes, std::size_t& sent) {
  const int error = write_patiently(fd_, bytes, patience_, sent);
  return error == 0 ? dos::ok : dos_printer_error_from_errno(error);
}

DosStatus DescriptorPrinter::end_run() {
  const int fd = std::exchange(fd_, -1);
  int error = 0;
  // A printer file is on disk when the run is done; a device or pipe cannot
  // be synced and needs no syncing (EINVAL).
  if (kind_ == Kind::file && ::fdatasync(fd) != 0 && errno != EINVAL) error = errno;
  // A device may report a failed last transfer only here.
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error == 0 ? dos::ok : dos_printer_error_from_errno(error);
}

}  // namespace kor9
