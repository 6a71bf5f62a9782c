/*
 * Reads and writes a host file at explicit offsets through one owned descriptor, turning a failed
 * transfer, size query or sync into a DOS error that goes to the error sink and back to the
 * caller. No file position is kept between calls. A negative fd_ means no file is held, and the
 * I/O methods then answer dos::device_io_error.
 */
#include "platform/file.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dos_error.h"

namespace kor9 {

// The source is left with fd_ at -1, so the descriptor is closed once, by its new owner.
File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      errors_(std::exchange(other.errors_, nullptr)),
      writable_(std::exchange(other.writable_, true)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    errors_ = std::exchange(other.errors_, nullptr);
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

int File::read_at(std::uint64_t offset, std::size_t length, std::string& out) {
  out.clear();
  if (fd_ < 0) return report(errors_, dos::device_io_error);
  out.resize(length);
  std::size_t got = 0;
  while (got < length) {
    // A read may bring fewer bytes than asked: for 100 bytes at offset 50 with 60 got, the next
    // pread asks for 40 at offset 110.
    const ssize_t n = ::pread(fd_, out.data() + got, length - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = dos_error_from_errno(errno);
      out.clear();
      return report(errors_, error);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Reaching the end of the file early is not an error: 100 bytes asked of a 30-byte file give 30
  // bytes and dos::ok.
  out.resize(got);
  return dos::ok;
}

int File::read_all(std::string& out, std::size_t max_bytes) { return read_at(0, max_bytes, out); }

int File::write_at(std::uint64_t offset, std::string_view bytes) {
  if (fd_ < 0) return report(errors_, dos::device_io_error);
  if (!writable_) return report(errors_, dos::write_protected);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return report(errors_, dos_error_from_errno(errno));
    // A pwrite that takes nothing would keep this loop going for ever, so it ends as a full disk.
    if (n == 0) return report(errors_, dos::disk_full);
    done += static_cast<std::size_t>(n);
  }
  return dos::ok;
}

int File::write(std::string_view bytes) {
  std::uint64_t end = 0;
  // size has already reported its failure, so the error is only passed back.
  if (const int error = size(end); error != dos::ok) return error;
  return write_at(end, bytes);
}

int File::size(std::uint64_t& bytes) {
  bytes = 0;
  if (fd_ < 0) return report(errors_, dos::device_io_error);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return report(errors_, dos_error_from_errno(errno));
  bytes = static_cast<std::uint64_t>(st.st_size);
  return dos::ok;
}

int File::sync() {
  if (fd_ < 0) return report(errors_, dos::device_io_error);
  while (::fdatasync(fd_) != 0) {
    // A pipe or terminal cannot be synced and needs no syncing.
    if (errno == EINVAL || errno == EROFS) return dos::ok;
    if (errno != EINTR) return report(errors_, dos_error_from_errno(errno));
  }
  return dos::ok;
}

File::Lock::Lock(int fd) : fd_(fd) {
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      fd_ = -1;  // no lock to give back
      return;
    }
  }
}

File::Lock::~Lock() {
  if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

}  // namespace kor9
