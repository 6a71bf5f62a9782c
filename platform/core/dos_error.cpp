#include "platform/dos_error.h"

#include <cerrno>

namespace kor9 {

DosStatus report(ErrorSink* errors, DosStatus error) {
  if (error != dos::ok && errors != nullptr) errors->on_error(error);
  return error;
}

DosStatus dos_error_from_errno(int error_number) {
  switch (error_number) {
    case ENOENT:
      return dos::file_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
      return dos::write_protected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // larger than this process may write: as full as the disk gets for us
      return dos::disk_full;
    case EMFILE:
    case ENFILE:
      return dos::too_many_files;
    case ENAMETOOLONG:
    case EINVAL:
      return dos::bad_file_name;
    case ENOTDIR:
      return dos::disk_not_ready;
    default:
      return dos::device_io_error;
  }
}

DosStatus dos_printer_error_from_errno(int error_number) {
  switch (error_number) {
    // Not there, or not ours to write: the port is not installed.
    case ENOENT:
    case ENXIO:  // also a named pipe nobody reads
    case ENODEV:
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
    case EXDEV:  // a printer file whose path leads out of its folder
    case ENAMETOOLONG:
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOEXEC:
      return dos::device_unavailable;
    // Waited for and not ready.
    case EAGAIN:
    case EBUSY:
    case ETIMEDOUT:
      return dos::device_timeout;
    // The printer went off line: the parallel port driver says EIO, and a
    // command that no longer reads its input says EPIPE.
    case EIO:
    case EPIPE:
      return dos::device_fault;
    // The parallel port driver's "out of paper" is ENOSPC; a full disk under
    // a printer file is as much an end of the paper.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return dos::out_of_paper;
    default:
      return dos::device_io_error;
  }
}

}  // namespace kor9
