#include "platform/core/new_name.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kor9 {

namespace {

int link_without_replacing_in(int folder, const std::filesystem::path& temporary,
                              const std::filesystem::path& target) {
  if (::linkat(folder, temporary.c_str(), folder, target.c_str(), 0) == 0) {
    // The file has its name; the temporary one only goes.
    ::unlinkat(folder, temporary.c_str(), 0);
    return 0;
  }
  if (errno != EPERM && errno != EOPNOTSUPP) return errno;
  // No links: the narrowest check left, a rename onto a name just found free
  // (a symbolic link that points nowhere holds its name too).
  if (struct stat st{}; ::fstatat(folder, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return ::renameat(folder, temporary.c_str(), folder, target.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int rename_without_replacing_in(int folder, const std::filesystem::path& temporary,
                                const std::filesystem::path& target) {
  if (::renameat2(folder, temporary.c_str(), folder, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // An older kernel (ENOSYS) or a file system that takes no rename flags
  // (EINVAL).
  if (errno != EINVAL && errno != ENOSYS) return errno;
  return link_without_replacing_in(folder, temporary, target);
}

int rename_without_replacing(const std::filesystem::path& temporary, const std::filesystem::path& target) {
  return rename_without_replacing_in(AT_FDCWD, temporary, target);
}

int link_without_replacing(const std::filesystem::path& temporary, const std::filesystem::path& target) {
  return link_without_replacing_in(AT_FDCWD, temporary, target);
}

}  // namespace kor9
