#pragma once
// open(2) as the platform's files use it: closed in programs started from
// here, and tried again when a signal interrupts it.
#include <fcntl.h>

#include <cerrno>

namespace kor9 {

// path taken in the folder open as folder (AT_FDCWD: the current folder).
inline int openat_retrying(int folder, const char* path, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::openat(folder, path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

inline int open_retrying(const char* path, int flags, mode_t mode = 0) {
  return openat_retrying(AT_FDCWD, path, flags, mode);
}

}  // namespace kor9
