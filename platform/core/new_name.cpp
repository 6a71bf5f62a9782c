#include "platform/core/new_name.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kor9 {

int rename_without_replacing(const std::filesystem::path& temporary, const std::filesystem::path& target) {
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // An older kernel (ENOSYS) or a file system that takes no rename flags
  // (EINVAL).
  if (errno != EINVAL && errno != ENOSYS) return errno;
  return link_without_replacing(temporary, target);
}

int link_without_replacing(const std::filesystem::path& temporary, const std::filesystem::path& target) {
  if (::link(temporary.c_str(), target.c_str()) == 0) {
    // The file has its name; the temporary one only goes.
    ::unlink(temporary.c_str());
    return 0;
  }
  if (errno != EPERM && errno != EOPNOTSUPP) return errno;
  // No links: the narrowest check left, a rename onto a name just found free
  // (a symbolic link that points nowhere holds its name too).
  if (struct stat st{}; ::lstat(target.c_str(), &st) == 0) return EEXIST;
  return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
}

}  // namespace kor9
