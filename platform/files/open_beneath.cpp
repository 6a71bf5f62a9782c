#include "platform/files/open_beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files/open_retrying.h"

namespace kor9 {

namespace {

namespace fs = std::filesystem;

// path as seen from folder: itself when relative; when absolute, the part of
// it past folder, or nothing when it lies elsewhere.
std::optional<fs::path> inside_part(const fs::path& folder, const fs::path& path) {
  if (path.is_relative()) return path;
  std::error_code error;
  fs::path base = fs::absolute(folder, error).lexically_normal();
  if (!base.has_filename()) base = base.parent_path();  // "/data/" is "/data"
  const fs::path part = path.lexically_normal().lexically_relative(base);
  if (part.empty() || *part.begin() == "..") return std::nullopt;
  return part;
}

int failed_with(int error) {
  errno = error;
  return -1;
}

int openat2_beneath(int folder, const fs::path& part, int flags, mode_t mode) {
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
  // openat2 takes a mode only where a file may be made.
  how.mode = (flags & O_CREAT) != 0 ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  // EAGAIN: a rename somewhere on the system while ".." was resolved kept
  // the kernel from being sure the path stays beneath; it asks to be tried
  // again.
  constexpr int renames_waited_out = 64;
  long fd = -1;
  int tries = 0;
  do {
    fd = ::syscall(SYS_openat2, folder, part.c_str(), &how, sizeof how);
  } while (fd < 0 && (errno == EINTR || (errno == EAGAIN && ++tries < renames_waited_out)));
  return static_cast<int>(fd);
}

// The folders a walk has passed through, the innermost last; each is closed
// when the walk ends.
class FolderChain {
 public:
  explicit FolderChain(int first) : folders_{first} {}
  FolderChain(const FolderChain&) = delete;
  FolderChain& operator=(const FolderChain&) = delete;
  ~FolderChain() {
    // The first is the caller's.
    for (std::size_t i = 1; i < folders_.size(); ++i) ::close(folders_[i]);
  }
  int innermost() const { return folders_.back(); }
  // Steps into name, never through a link; false with errno when it cannot.
  bool enter(const std::string& name) {
    const int fd = openat_retrying(innermost(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) {
      // A link is refused as ELOOP, as the file itself is.
      struct stat st {};
      if (errno == ENOTDIR && ::fstatat(innermost(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(st.st_mode))
        errno = ELOOP;
      return false;
    }
    folders_.push_back(fd);
    return true;
  }
  // Steps back out; false (EXDEV) past the first folder.
  bool leave() {
    if (folders_.size() == 1) {
      errno = EXDEV;
      return false;
    }
    ::close(folders_.back());
    folders_.pop_back();
    return true;
  }

 private:
  std::vector<int> folders_;
};

int walk_beneath(int folder, const fs::path& part, int flags, mode_t mode) {
  std::vector<std::string> names;
  for (const fs::path& name : part) names.push_back(name.string());
  std::string last = names.empty() ? "." : names.back();
  if (!names.empty()) names.pop_back();
  FolderChain chain(folder);
  for (const std::string& name : names) {
    if (name.empty() || name == ".") continue;
    if (!(name == ".." ? chain.leave() : chain.enter(name))) return -1;
  }
  if (last == "..") {
    if (!chain.leave()) return -1;
    last = ".";
  }
  if (last.empty()) last = ".";
  const int fd = openat_retrying(chain.innermost(), last.c_str(), flags | O_NOFOLLOW, mode);
  // O_PATH opens the link itself rather than refusing it.
  struct stat st {};
  if (fd >= 0 && (flags & O_PATH) != 0 && ::fstat(fd, &st) == 0 && S_ISLNK(st.st_mode)) {
    ::close(fd);
    return failed_with(ELOOP);
  }
  return fd;
}

// Opens path beneath folder with open_in (given the folder's descriptor and
// path's part inside it).
template <typename OpenIn>
int in_folder(const fs::path& folder, const fs::path& path, OpenIn open_in) {
  const std::optional<fs::path> part = inside_part(folder, path);
  if (!part) return failed_with(EXDEV);
  const int dir = open_retrying(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY);
  if (dir < 0) return -1;
  const int fd = open_in(dir, *part);
  const int error = errno;
  ::close(dir);
  errno = error;
  return fd;
}

}  // namespace

int open_from(const fs::path& folder, const fs::path& path, int flags, mode_t mode, Reach reach) {
  if (reach == Reach::anywhere) return open_retrying((folder / path).c_str(), flags, mode);
  return in_folder(folder, path, [&](int dir, const fs::path& part) {
    const int fd = openat2_beneath(dir, part, flags, mode);
    // A kernel without openat2 says ENOSYS; some container sandboxes refuse
    // a system call they do not know with EPERM; renames without end leave
    // EAGAIN. The walk is stricter, and an opening the file itself refuses
    // is refused there again.
    return fd < 0 && (errno == ENOSYS || errno == EPERM || errno == EAGAIN)
               ? walk_beneath(dir, part, flags, mode)
               : fd;
  });
}

int open_beneath_by_components(const fs::path& folder, const fs::path& path, int flags, mode_t mode) {
  return in_folder(folder, path,
                   [&](int dir, const fs::path& part) { return walk_beneath(dir, part, flags, mode); });
}

bool leads_out_of(const fs::path& folder, const fs::path& path) {
  const int fd = open_from(folder, path, O_PATH, 0, Reach::beneath);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return errno == EXDEV || errno == ELOOP;
}

}  // namespace kor9
