#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "platform/files/host_paths.h"
#include "platform/files/new_name.h"
#include "platform/files/open_retrying.h"
#include "platform/files/temporary_names.h"

namespace kor9 {

namespace {

// A descriptor that is closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, where a failing close means the data may not be written.
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

// Gives the written temporary file the name target: over a file there, or
// only while the name is free.
DosStatus give_name(const std::filesystem::path& temporary, const std::filesystem::path& target,
                    NameTaken if_taken, FileFailures& failures) {
  if (const DosStatus error = failures.planned(FileOperation::rename, target); error != dos::ok) return error;
  if (if_taken == NameTaken::replace) {
    return ::rename(temporary.c_str(), target.c_str()) == 0 ? dos::ok
                                                            : failures.host("rename", target, errno);
  }
  const int failure = rename_without_replacing(temporary, target);
  if (failure == 0) return dos::ok;
  if (failure == EEXIST) return name_taken(target, failures);
  return failures.host("rename", target, failure);
}

DosStatus write_fully_at(int fd, std::uint64_t offset, std::string_view bytes,
                         const std::filesystem::path& path, FileFailures& failures) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failures.host("pwrite", path, errno);
    if (n == 0) return failures.found(dos::disk_full, "pwrite", path, "nothing written");
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
  }
  return dos::ok;
}

DosStatus flush_and_close(Descriptor& file, const std::filesystem::path& path, FileFailures& failures) {
  if (const DosStatus error = failures.planned(FileOperation::flush, path); error != dos::ok) return error;
  if (::fdatasync(file.get()) != 0) return failures.host("fdatasync", path, errno);
  if (file.close() != 0) return failures.host("close", path, errno);
  return dos::ok;
}

// The temporary file of a replace, written and flushed, then renamed over
// its target; removed when it goes unless the rename took it.
class TemporaryFile {
 public:
  TemporaryFile(const std::filesystem::path& folder, FileFailures& failures)
      : folder_(folder), failures_(failures) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  // A new, empty host file whose name is no 8.3 name: it starts with a
  // point, which no file-name character is.
  DosStatus create() {
    if (const DosStatus error = failures_.planned(FileOperation::open, folder_); error != dos::ok)
      return error;
    // One replace at a time per program, so the first name is nearly always
    // free; the others step past one a writer of this process left.
    const TemporaryWriter self = this_writer();
    for (int attempt = 1; attempt <= 100; ++attempt) {
      const std::filesystem::path path = folder_ / temporary_name(self, std::to_string(attempt));
      const int fd = open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
      if (fd >= 0) {
        path_ = path;
        descriptor_ = std::make_unique<Descriptor>(fd);
        return dos::ok;
      }
      if (errno != EEXIST) return failures_.host("open", path, errno);
    }
    return failures_.found(dos::device_io_error, "open", folder_, "no free temporary name");
  }

  // The bytes, with the permissions of the file at permissions_of (a new
  // name gets the usual ones), on disk and closed.
  DosStatus write(const std::filesystem::path& permissions_of, std::string_view bytes) {
    if (const DosStatus error = write_unflushed(permissions_of, bytes); error != dos::ok) return error;
    return flush(path_);
  }

  // The same, the file left open and not yet flushed.
  DosStatus write_unflushed(const std::filesystem::path& permissions_of, std::string_view bytes) {
    if (const DosStatus error = take_permissions(permissions_of); error != dos::ok) return error;
    if (const DosStatus error = failures_.planned(FileOperation::write, path_); error != dos::ok)
      return error;
    // The file was made empty: its bytes go from its start.
    return write_fully_at(descriptor_->get(), 0, bytes, path_, failures_);
  }

  // The bytes written on disk, and the file closed; path is its name now.
  DosStatus flush(const std::filesystem::path& path) {
    return flush_and_close(*descriptor_, path, failures_);
  }

  // Gives the empty file, with the target's permissions, to a Replacement,
  // which writes it later; the path, or empty after a failure.
  DosStatus hand_over(const std::filesystem::path& target, std::filesystem::path& path) {
    if (const DosStatus error = take_permissions(target); error != dos::ok) return error;
    if (descriptor_->close() != 0) return failures_.host("close", path_, errno);
    path = std::exchange(path_, {});
    return dos::ok;
  }

  DosStatus rename_over(const std::filesystem::path& target, NameTaken if_taken) {
    if (const DosStatus error = give_name(path_, target, if_taken, failures_); error != dos::ok) return error;
    path_.clear();
    return dos::ok;
  }

 private:
  DosStatus take_permissions(const std::filesystem::path& of) {
    struct stat st {};
    if (::stat(of.c_str(), &st) != 0 || ::fchmod(descriptor_->get(), st.st_mode & 07777) == 0) return dos::ok;
    return failures_.host("fchmod", path_, errno);
  }

  std::filesystem::path folder_;
  FileFailures& failures_;
  std::filesystem::path path_;
  std::unique_ptr<Descriptor> descriptor_;
};

// The folder may hold another diskette now: the temporary file is opened
// for each step and never made again there.
DosStatus open_temporary(const std::filesystem::path& path, FileFailures& failures, int& fd) {
  if (const DosStatus error = failures.planned(FileOperation::open, path); error != dos::ok) return error;
  fd = open_retrying(path.c_str(), O_WRONLY);
  if (fd >= 0) return dos::ok;
  if (errno == ENOENT)
    return failures.found(dos::disk_not_ready, "open", path, "another diskette is in the drive");
  return failures.host("open", path, errno);
}

DosStatus write_temporary_at(const std::filesystem::path& path, std::uint64_t offset, std::string_view bytes,
                             FileFailures& failures, bool flush) {
  int fd = -1;
  if (const DosStatus error = open_temporary(path, failures, fd); error != dos::ok) return error;
  Descriptor file(fd);
  if (const DosStatus error = failures.planned(FileOperation::write, path); error != dos::ok) return error;
  if (const DosStatus error = write_fully_at(file.get(), offset, bytes, path, failures); error != dos::ok)
    return error;
  if (!flush) return file.close() == 0 ? dos::ok : failures.host("close", path, errno);
  return flush_and_close(file, path, failures);
}

DosStatus flush_temporary(const std::filesystem::path& path, FileFailures& failures) {
  int fd = -1;
  if (const DosStatus error = open_temporary(path, failures, fd); error != dos::ok) return error;
  Descriptor file(fd);
  return flush_and_close(file, path, failures);
}

}  // namespace

DosStatus name_taken(const std::filesystem::path& path, FileFailures& failures) {
  return failures.found(dos::file_already_exists, "link", path, "a file of that name is there");
}

std::filesystem::path through_links(std::filesystem::path path) {
  // As many links as the host follows itself before it gives up.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) return path;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return path;
}

DosStatus sync_folder(const std::filesystem::path& folder, FileFailures& failures) {
  if (const DosStatus error = failures.planned(FileOperation::flush, folder); error != dos::ok) return error;
  Descriptor dir(open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (dir.get() < 0) return failures.host("open", folder, errno);
  // Some file systems cannot sync a folder and say so with EINVAL; they
  // have nothing more to flush.
  if (::fsync(dir.get()) != 0 && errno != EINVAL) return failures.host("fsync", folder, errno);
  return dos::ok;
}

DosStatus replaced_file(const std::filesystem::path& named, std::filesystem::path& target,
                        FileFailures& failures) {
  target = through_links(named);
  // The temporary file must lie beside the target for the rename to be one
  // step.
  const std::filesystem::path folder = target.parent_path();
  if (!folder_exists(folder)) return failures.found(dos::file_not_found, "stat", folder, "no such folder");
  if (!writable(folder) || !writable(target)) return write_protected(target, failures);
  return dos::ok;
}

DosStatus write_whole_file(const std::filesystem::path& target, std::string_view bytes, NameTaken if_taken,
                           FileFailures& failures, const std::filesystem::path& permissions_of) {
  const std::filesystem::path folder = target.parent_path();
  TemporaryFile temporary(folder, failures);
  if (const DosStatus error = temporary.create(); error != dos::ok) return error;
  if (const DosStatus error = temporary.write(permissions_of, bytes); error != dos::ok) return error;
  if (const DosStatus error = temporary.rename_over(target, if_taken); error != dos::ok) return error;
  return sync_folder(folder, failures);
}

DosStatus write_file_named_before_flush(const std::filesystem::path& target, std::string_view bytes,
                                        FileFailures& failures, const std::filesystem::path& permissions_of) {
  const std::filesystem::path folder = target.parent_path();
  TemporaryFile temporary(folder, failures);
  if (const DosStatus error = temporary.create(); error != dos::ok) return error;
  if (const DosStatus error = temporary.write_unflushed(permissions_of, bytes); error != dos::ok)
    return error;
  // Named before it is flushed: the file's one flush then puts its bytes
  // and its name on disk together, and the folder's finds nothing left.
  if (const DosStatus error = temporary.rename_over(target, NameTaken::replace); error != dos::ok)
    return error;
  if (const DosStatus error = temporary.flush(target); error != dos::ok) return error;
  return sync_folder(folder, failures);
}

DosStatus replace_host_file(const std::filesystem::path& named, std::string_view bytes,
                            FileFailures& failures) {
  std::filesystem::path target;
  if (const DosStatus error = replaced_file(named, target, failures); error != dos::ok) return error;
  return write_whole_file(target, bytes, NameTaken::replace, failures, target);
}

DosStatus begin_replacement(const std::filesystem::path& target, NameTaken if_taken, FileFailures& failures,
                            Replacement& replacement) {
  TemporaryFile temporary(target.parent_path(), failures);
  std::filesystem::path path;
  if (const DosStatus error = temporary.create(); error != dos::ok) return error;
  if (const DosStatus error = temporary.hand_over(target, path); error != dos::ok) return error;
  replacement.temporary_ = std::move(path);
  replacement.target_ = target;
  replacement.failures_ = &failures;
  replacement.if_taken_ = if_taken;
  return dos::ok;
}

Replacement::Replacement(Replacement&& other) noexcept
    : temporary_(std::exchange(other.temporary_, {})),
      target_(std::exchange(other.target_, {})),
      failures_(other.failures_),
      unflushed_(std::exchange(other.unflushed_, false)),
      if_taken_(other.if_taken_) {}

Replacement& Replacement::operator=(Replacement&& other) noexcept {
  if (this != &other) {
    discard();
    temporary_ = std::exchange(other.temporary_, {});
    target_ = std::exchange(other.target_, {});
    failures_ = other.failures_;
    unflushed_ = std::exchange(other.unflushed_, false);
    if_taken_ = other.if_taken_;
  }
  return *this;
}

Replacement::~Replacement() { discard(); }

void Replacement::discard() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

DosStatus Replacement::write_at(std::uint64_t offset, std::string_view bytes) {
  if (failures_ == nullptr) return dos::device_io_error;
  return failures_->report(write_temporary_at(temporary_, offset, bytes, *failures_, true));
}

DosStatus Replacement::write_unflushed_at(std::uint64_t offset, std::string_view bytes) {
  if (failures_ == nullptr) return dos::device_io_error;
  unflushed_ = true;
  return failures_->report(write_temporary_at(temporary_, offset, bytes, *failures_, false));
}

bool Replacement::would_replace(const FileIdentity& file) const {
  struct stat st {};
  if (::stat(target_.c_str(), &st) != 0) return false;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)} == file;
}

DosStatus Replacement::commit() {
  if (failures_ == nullptr) return dos::device_io_error;
  FileFailures& failures = *failures_;
  if (unflushed_) {
    if (const DosStatus error = flush_temporary(temporary_, failures); error != dos::ok)
      return failures.report(error);
    unflushed_ = false;
  }
  if (const DosStatus error = give_name(temporary_, target_, if_taken_, failures); error != dos::ok) {
    // Another program's file took the name: ours goes.
    if (if_taken_ == NameTaken::keep) discard();
    return failures.report(error);
  }
  temporary_.clear();
  return failures.report(sync_folder(target_.parent_path(), failures));
}

}  // namespace kor9
