#pragma once
// open(2) as the platform's files use it: closed in programs started from
// here, and tried again when a signal interrupts it.
#include <fcntl.h>

#include <cerrno>

namespace kor9 {

inline int open_retrying(const char* path, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace kor9
