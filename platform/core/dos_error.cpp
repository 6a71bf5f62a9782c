#include "platform/dos_error.h"

#include <cerrno>

namespace kor9 {

int report(ErrorSink* errors, int error) {
  if (error != dos::ok && errors != nullptr) errors->on_error(error);
  return error;
}

int dos_error_from_errno(int error_number) {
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

}  // namespace kor9
