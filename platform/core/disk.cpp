#include "platform/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/core/folder_entries.h"
#include "platform/dos_error.h"

namespace kor9 {

namespace {

bool name_part(std::string_view part, std::size_t min, std::size_t max) {
  return part.size() >= min && part.size() <= max &&
         part.find_first_not_of(Disk::file_name_characters) == std::string_view::npos;
}

// "NAME." is the file NAME, as it was under DOS.
std::string_view without_final_point(std::string_view name) {
  if (!name.empty() && name.back() == '.') name.remove_suffix(1);
  return name;
}

bool folder_exists(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The permission bits as well as access(): a process running as root is let
// through by access(), but a folder or file nobody may write is the
// write-protected diskette, for root too.
bool writable(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;  // a missing file is created, the folder decides
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

int open_flags(OpenMode mode) {
  switch (mode) {
    case OpenMode::read:
      return O_RDONLY;
    case OpenMode::create:
      return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::append:
      return O_WRONLY | O_CREAT | O_APPEND;
    case OpenMode::random:
      return O_RDWR | O_CREAT;
  }
  return O_RDONLY;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The host path of an existing file, or where a new one goes.
int locate_in(const std::filesystem::path& folder, std::string_view name, bool must_exist,
              std::filesystem::path& path) {
  if (folder.empty() || !folder_exists(folder)) return dos::disk_not_ready;
  if (!Disk::valid_name(name)) return dos::bad_file_name;
  name = without_final_point(name);
  path = find_entry(folder, name);
  if (!path.empty()) return dos::ok;
  if (must_exist) return dos::file_not_found;
  path = folder / std::string(name);
  return dos::ok;
}

int open_retrying(const char* path, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Where a file to be written goes, when it may be written there.
int locate_for_writing(const std::filesystem::path& folder, std::string_view name,
                       std::filesystem::path& path) {
  if (const int error = locate_in(folder, name, false, path); error != dos::ok) return error;
  return writable(folder) && writable(path) ? dos::ok : dos::write_protected;
}

bool file_exists(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

int open_path(const std::filesystem::path& path, OpenMode mode, bool writable, File& file,
              ErrorSink* errors) {
  const int fd = open_retrying(path.c_str(), writable ? open_flags(mode) : O_RDONLY, 0666);
  if (fd < 0) return dos_error_from_errno(errno);
  file = File(fd, errors, writable);
  return dos::ok;
}

int open_in(const std::filesystem::path& folder, std::string_view name, OpenMode mode, File& file,
            ErrorSink* errors) {
  file = File{};
  std::filesystem::path path;
  if (mode == OpenMode::read) {
    if (const int error = locate_in(folder, name, true, path); error != dos::ok) return error;
    return open_path(path, mode, false, file, errors);
  }
  if (const int error = locate_in(folder, name, false, path); error != dos::ok) return error;
  if (writable(folder) && writable(path)) return open_path(path, mode, true, file, errors);
  // A file on a write-protected diskette could still be opened for random
  // access and read; only a write failed. Creating a file there cannot be.
  if (mode == OpenMode::random && file_exists(path)) return open_path(path, mode, false, file, errors);
  return dos::write_protected;
}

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

int write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return dos_error_from_errno(errno);
    if (n == 0) return dos::disk_full;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return dos::ok;
}

// A new, empty host file in folder whose name is no 8.3 name: it starts
// with a point, which no file-name character is.
int create_temporary(const std::filesystem::path& folder, std::filesystem::path& path, int& fd) {
  // One replace at a time per program, so the first name is nearly always
  // free; the others step past what a program that died left behind.
  for (int attempt = 1; attempt <= 100; ++attempt) {
    path = folder / (".kor9-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp");
    fd = open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) return dos::ok;
    if (errno != EEXIST) return dos_error_from_errno(errno);
  }
  return dos::device_io_error;
}

// The new file gets the old one's permissions; a new name gets the usual ones.
int keep_permissions(int fd, const std::filesystem::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return dos::ok;
  return ::fchmod(fd, st.st_mode & 07777) == 0 ? dos::ok : dos_error_from_errno(errno);
}

int write_temporary(int fd, const std::filesystem::path& target, std::string_view bytes) {
  if (const int error = keep_permissions(fd, target); error != dos::ok) return error;
  if (const int error = write_fully(fd, bytes); error != dos::ok) return error;
  return ::fdatasync(fd) == 0 ? dos::ok : dos_error_from_errno(errno);
}

// The rename is on disk only when the folder is.
int sync_folder(const std::filesystem::path& folder) {
  Descriptor dir(open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (dir.get() < 0) return dos_error_from_errno(errno);
  // Some file systems cannot sync a folder and say so with EINVAL; they
  // have nothing more to flush.
  if (::fsync(dir.get()) != 0 && errno != EINVAL) return dos_error_from_errno(errno);
  return dos::ok;
}

int replace_in(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) {
  std::filesystem::path target;
  if (const int error = locate_for_writing(folder, name, target); error != dos::ok) return error;
  std::filesystem::path temporary;
  int fd = -1;
  if (const int error = create_temporary(folder, temporary, fd); error != dos::ok) return error;
  Descriptor file(fd);
  int error = write_temporary(file.get(), target, bytes);
  if (file.close() != 0 && error == dos::ok) error = dos_error_from_errno(errno);
  if (error == dos::ok && ::rename(temporary.c_str(), target.c_str()) != 0)
    error = dos_error_from_errno(errno);
  if (error != dos::ok) {
    ::unlink(temporary.c_str());
    return error;
  }
  return sync_folder(folder);
}

}  // namespace

Disk::Disk(std::filesystem::path base, const Config& config, ErrorSink*& errors)
    : base_(std::move(base)),
      config_(config),
      errors_(errors),
      current_(static_cast<char>(std::toupper(static_cast<unsigned char>(config.current)))) {}

DriveCounts Disk::drive_counts() const {
  return DriveCounts{std::max(1, config_.diskettes), std::max(1, config_.logical_drives())};
}

bool Disk::valid_name(std::string_view name) {
  const auto point = name.find('.');
  if (point == std::string_view::npos) return name_part(name, 1, 8);
  return name_part(name.substr(0, point), 1, 8) && name_part(name.substr(point + 1), 0, 3);
}

std::filesystem::path Disk::folder(char drive) const {
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
  if (letter < 'A' || letter > 'J') return {};
  const std::string& given = config_.drive_folder[static_cast<std::size_t>(letter - 'A')];
  if (given.empty()) return {};
  const std::filesystem::path path(given);
  return path.is_absolute() ? path : base_ / path;
}

int Disk::resolve(char drive, std::string_view name, bool must_exist, std::filesystem::path& path) const {
  return locate_in(folder(drive), name, must_exist, path);
}

int Disk::open(char drive, std::string_view name, OpenMode mode, File& file) {
  return report(errors_, open_in(folder(drive), name, mode, file, errors_));
}

int Disk::open_own(std::string_view name, OpenMode mode, File& file) {
  return report(errors_, open_in(base_, name, mode, file, errors_));
}

int Disk::remove(char drive, std::string_view name) {
  std::filesystem::path path;
  if (const int error = resolve(drive, name, true, path); error != dos::ok) return report(errors_, error);
  if (!writable(folder(drive)) || !writable(path)) return report(errors_, dos::write_protected);
  if (::unlink(path.c_str()) != 0) return report(errors_, dos_error_from_errno(errno));
  return dos::ok;
}

int Disk::replace(char drive, std::string_view name, std::string_view bytes) {
  return report(errors_, replace_in(folder(drive), name, bytes));
}

int Disk::replace_own(std::string_view name, std::string_view bytes) {
  return report(errors_, replace_in(base_, name, bytes));
}

int Disk::check_writable(char drive, std::string_view name) {
  std::filesystem::path path;
  return report(errors_, locate_for_writing(folder(drive), name, path));
}

bool Disk::exists(char drive, std::string_view name) const {
  std::filesystem::path path;
  return resolve(drive, name, true, path) == dos::ok;
}

int Disk::list(char drive, std::string_view extension, std::vector<std::string>& names) {
  names.clear();
  const std::filesystem::path where = folder(drive);
  if (where.empty() || !folder_exists(where)) return report(errors_, dos::disk_not_ready);
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  const bool all = extension == "*";
  const std::string wanted = upper(extension);

  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(where, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!valid_name(name) || name.back() == '.') continue;
    const auto point = name.find('.');
    const std::string_view ext =
        point == std::string::npos ? std::string_view{} : std::string_view(name).substr(point + 1);
    if (!all && upper(ext) != wanted) continue;
    if (std::error_code type_error; !it->is_regular_file(type_error)) continue;
    names.push_back(upper(name));
  }
  if (ec) {
    names.clear();
    return report(errors_, dos_error_from_errno(ec.value()));
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return dos::ok;
}

}  // namespace kor9
