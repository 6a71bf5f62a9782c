#include "platform/file.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dos_error.h"
#include "platform/file_failures.h"

namespace kor9 {

namespace {

// A file that is not open answers as a drive that lost it would.
constexpr DosStatus not_open = dos::device_io_error;

}  // namespace

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      failures_(std::exchange(other.failures_, nullptr)),
      path_(std::exchange(other.path_, {})),
      writable_(std::exchange(other.writable_, true)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    failures_ = std::exchange(other.failures_, nullptr);
    path_ = std::exchange(other.path_, {});
    writable_ = std::exchange(other.writable_, true);
  }
  return *this;
}

File::~File() { close(); }

void File::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  writable_ = true;
}

DosStatus File::report(DosStatus error) { return failures_ != nullptr ? failures_->report(error) : error; }

DosStatus File::planned(FileOperation operation) { return report(failures_->planned(operation, path_)); }

DosStatus File::host_failure(const char* call, int host_errno) {
  return report(failures_->host(call, path_, host_errno));
}

DosStatus File::read_at(std::uint64_t offset, std::size_t length, std::string& out) {
  if (fd_ < 0) {
    out.clear();
    return report(not_open);
  }
  if (const DosStatus error = planned(FileOperation::read); error != dos::ok) {
    out.clear();
    return error;
  }
  // Not cleared first: a buffer of that length already (a scan's block,
  // read again and again) is not filled with zero bytes only to be read over.
  out.resize(length);
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n = ::pread(fd_, out.data() + got, length - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int host_errno = errno;
      out.clear();
      return host_failure("pread", host_errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return dos::ok;
}

DosStatus File::read_all(std::string& out, std::size_t max_bytes) {
  // The buffer is sized to the file (and a byte more, to see one that grew),
  // not to the limit: filling a buffer of the limit costs a small file's
  // reader more than its reading does, in time and in memory.
  struct stat st {};
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
      static_cast<std::uint64_t>(st.st_size) < max_bytes) {
    const std::size_t length = static_cast<std::size_t>(st.st_size) + 1;
    if (const DosStatus error = read_at(0, length, out); error != dos::ok || out.size() < length)
      return error;
  }
  return read_at(0, max_bytes, out);
}

DosStatus File::write_at(std::uint64_t offset, std::string_view bytes) {
  if (fd_ < 0) return report(not_open);
  if (!writable_) return report(failures_->found(dos::write_protected, "pwrite", path_, "opened read-only"));
  if (const DosStatus error = planned(FileOperation::write); error != dos::ok) return error;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return host_failure("pwrite", errno);
    if (n == 0) return report(failures_->found(dos::disk_full, "pwrite", path_, "nothing written"));
    done += static_cast<std::size_t>(n);
  }
  return dos::ok;
}

DosStatus File::write(std::string_view bytes) {
  std::uint64_t end = 0;
  if (const DosStatus error = size(end); error != dos::ok) return error;
  return write_at(end, bytes);
}

DosStatus File::size(std::uint64_t& bytes) {
  bytes = 0;
  if (fd_ < 0) return report(not_open);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return host_failure("fstat", errno);
  bytes = static_cast<std::uint64_t>(st.st_size);
  return dos::ok;
}

DosStatus File::truncate(std::uint64_t bytes) {
  if (fd_ < 0) return report(not_open);
  if (!writable_)
    return report(failures_->found(dos::write_protected, "ftruncate", path_, "opened read-only"));
  if (const DosStatus error = planned(FileOperation::write); error != dos::ok) return error;
  while (::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) {
    if (errno != EINTR) return host_failure("ftruncate", errno);
  }
  return dos::ok;
}

DosStatus File::sync() {
  if (fd_ < 0) return report(not_open);
  if (const DosStatus error = planned(FileOperation::flush); error != dos::ok) return error;
  while (::fdatasync(fd_) != 0) {
    // A pipe or terminal cannot be synced and needs no syncing.
    if (errno == EINVAL || errno == EROFS) return dos::ok;
    if (errno != EINTR) return host_failure("fdatasync", errno);
  }
  return dos::ok;
}

FileIdentity File::identity() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return {};
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

FileVersion File::version() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return {};
  return FileVersion{static_cast<std::uint64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     static_cast<std::uint64_t>(st.st_nlink)};
}

File::Lock::Lock(File& file, bool wait) : fd_(file.fd_) {
  if (fd_ < 0) return;
  if ((error_ = file.planned(FileOperation::lock)) != dos::ok) {
    fd_ = -1;
    return;
  }
  while (::flock(fd_, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Another holds it: no lock to give back, and nothing went wrong.
    if (errno != EWOULDBLOCK) error_ = file.host_failure("flock", errno);
    fd_ = -1;
    return;
  }
}

File::Lock::~Lock() {
  if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

}  // namespace kor9
