#include "platform/core/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/core/open_retrying.h"

namespace kor9 {

namespace {

// The most numbered names tried before giving up (the folder is then full
// of runs).
constexpr int most_numbers = 9999;

// Writes and flushes bytes; 0 or an errno.
int write_and_flush(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return ::fdatasync(fd) == 0 ? 0 : errno;
}

// Gives the temporary file the first free name; 0 or an errno.
int link_under_free_name(const std::filesystem::path& temporary, const std::filesystem::path& path,
                         std::filesystem::path& written) {
  for (int n = 1; n <= most_numbers; ++n) {
    written = n == 1 ? path : numbered_name(path, n);
    // link never replaces a file: an existing name fails with EEXIST.
    if (::link(temporary.c_str(), written.c_str()) == 0) return 0;
    if (errno == EEXIST) continue;
    // A file system without links: a rename onto a name that is free.
    if (errno != EPERM && errno != EOPNOTSUPP) return errno;
    if (::access(written.c_str(), F_OK) == 0) continue;
    return ::rename(temporary.c_str(), written.c_str()) == 0 ? 0 : errno;
  }
  return EEXIST;
}

}  // namespace

std::filesystem::path numbered_name(const std::filesystem::path& path, int n) {
  const std::string suffix = "-" + std::to_string(n);
  std::filesystem::path named = path;
  named.replace_filename(path.stem().string() + suffix + path.extension().string());
  return named;
}

int write_new_file(const std::filesystem::path& path, std::string_view bytes,
                   std::filesystem::path& written) {
  written.clear();
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  // A name of our own beginning with a point, so that no list shows it.
  const std::filesystem::path temporary = folder / (".kor9-" + std::to_string(::getpid()) + "-print.tmp");
  const int fd = open_retrying(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return errno;
  int error = write_and_flush(fd, bytes);
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0) error = link_under_free_name(temporary, path, written);
  ::unlink(temporary.c_str());
  if (error != 0) {
    written.clear();
    return error;
  }
  const int dir = open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0) return errno;
  if (::fsync(dir) != 0 && errno != EINVAL) error = errno;
  ::close(dir);
  return error;
}

}  // namespace kor9
