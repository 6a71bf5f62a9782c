/*
 * Maps drive letters and 8.3 names to host folders and files, and opens, lists, removes and
 * replaces those files with DOS error codes as the result. The helpers first settle the host path
 * and whether it may be written, then ask the fault plan, then make the system call; they record
 * the cause of a failure and leave reporting to the Disk and Replacement methods that call them. A
 * whole-file save goes through a temporary file beside its target, which is renamed into place and
 * followed by a sync of the folder. Disk::begin_replace hands such a temporary file to a
 * Replacement, which fills it in steps and gives it its final name in commit. Files and
 * Replacements keep a pointer to the Disk's failure record, so the Disk has to outlive them.
 */
#include "platform/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/folder_entries.h"
#include "platform/core/new_name.h"
#include "platform/core/open_retrying.h"
#include "platform/core/temporary_names.h"
#include "platform/dos_error.h"
#include "platform/file_failures.h"

namespace kor9 {

namespace {

// Length and characters are both checked; with min 0 an empty part passes, which is how valid_name
// accepts "NAME.".
bool name_part(std::string_view part, std::size_t min, std::size_t max) {
  return part.size() >= min && part.size() <= max &&
         part.find_first_not_of(Disk::file_name_characters) == std::string_view::npos;
}

// "NAME." is the file NAME, as it was under DOS.
std::string_view without_final_point(std::string_view name) {
  // One point goes at most. The empty check comes first because back() on an empty view is
  // undefined.
  if (!name.empty() && name.back() == '.') name.remove_suffix(1);
  return name;
}

// stat follows symbolic links, so a link to a folder counts as a folder. A path that cannot be
// looked at counts as none.
bool folder_exists(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The permission bits as well as access(): a process running as root is let
// through by access(), but a folder or file nobody may write is the
// write-protected diskette, for root too.
bool writable(const std::filesystem::path& path) {
  // With mode 0444 the three write bits give 0, so the answer is no before access() is asked. With
  // 0644 the owner's bit is set and access() decides for this process.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;  // a missing file is created, the folder decides
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// Only create empties an existing file. Random keeps the contents and makes a missing file; append
// leaves the position to the host, which writes at the end whatever the offset.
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
  // Reached only by a value outside the cases above. Reading is the choice that neither creates
  // nor changes a file.
  return O_RDONLY;
}

// toupper is undefined for negative values other than EOF, and a char above 127 may be negative,
// so each one goes through unsigned char first.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The host path of an existing file, or where a new one goes.
DosStatus locate_in(const std::filesystem::path& folder, std::string_view name, bool must_exist,
                    std::filesystem::path& path, FileFailures& failures) {
  // folder() returns an empty path for a letter without a folder. This test comes before the name
  // is looked at, so a bad name on an empty drive is still reported as a drive that is not ready.
  if (folder.empty() || !folder_exists(folder)) {
    return failures.found(dos::disk_not_ready, "stat", folder, "the drive has no folder");
  }
  if (!Disk::valid_name(name))
    return failures.found(dos::bad_file_name, "open", folder / name, "no 8.3 name");
  // Must follow valid_name, which has to see the name as given, and precede the lookup: "LETTER."
  // is searched for, and created, as LETTER.
  name = without_final_point(name);
  // The path found in the folder is used in preference to one built from name; an empty answer
  // means that no entry matches.
  path = find_entry(folder, name);
  if (!path.empty()) return dos::ok;
  if (must_exist) return failures.found(dos::file_not_found, "open", folder / name, "no such file");
  // No entry was found and the caller can do without one. The path is where the file would go;
  // nothing is created here.
  path = folder / std::string(name);
  return dos::ok;
}

// Gives the one status that callers return when writable() refuses the folder or the file, with
// path recorded as the place.
DosStatus write_protected(const std::filesystem::path& path, FileFailures& failures) {
  return failures.found(dos::write_protected, "open", path, "nobody may write the file or its folder");
}

// Where a file to be written goes, when it may be written there.
DosStatus locate_for_writing(const std::filesystem::path& folder, std::string_view name,
                             std::filesystem::path& path, FileFailures& failures) {
  // The file need not exist: a missing one passes writable(path), and then the folder alone
  // decides.
  if (const DosStatus error = locate_in(folder, name, false, path, failures); error != dos::ok) return error;
  return writable(folder) && writable(path) ? dos::ok : write_protected(path, failures);
}

// Follows links, so a link whose target is missing counts as no file. create_in uses lstat
// instead, because there the link itself already takes the name.
bool file_exists(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// When writable is false the mode is ignored and the file is opened with O_RDONLY, so nothing can
// be created or truncated. The path must have been checked by the caller.
DosStatus open_path(const std::filesystem::path& path, OpenMode mode, bool writable, File& file,
                    FileFailures& failures) {
  // The fault plan is asked before the host, so a planned failure leaves the file system
  // untouched.
  if (const DosStatus error = failures.planned(FileOperation::open, path); error != dos::ok) return error;
  const int fd = open_retrying(path.c_str(), writable ? open_flags(mode) : O_RDONLY, 0666);
  if (fd < 0) return failures.host("open", path, errno);
  // From here the File has the descriptor and the failure record it needs for later errors. The
  // record must therefore live as long as the File.
  file = File(fd, &failures, path, writable);
  return dos::ok;
}

// Reading needs an existing file and skips the write checks. The other modes accept a missing file
// but need a folder and file that may be written, apart from the random-access case below.
DosStatus open_in(const std::filesystem::path& folder, std::string_view name, OpenMode mode, File& file,
                  FileFailures& failures) {
  // Reset before anything can fail, so that after an error the caller does not still hold the file
  // from an earlier open.
  file = File{};
  std::filesystem::path path;
  if (mode == OpenMode::read) {
    if (const DosStatus error = locate_in(folder, name, true, path, failures); error != dos::ok) return error;
    return open_path(path, mode, false, file, failures);
  }
  if (const DosStatus error = locate_in(folder, name, false, path, failures); error != dos::ok) return error;
  if (writable(folder) && writable(path)) return open_path(path, mode, true, file, failures);
  // A file on a write-protected diskette could still be opened for random
  // access and read; only a write failed. Creating a file there cannot be.
  if (mode == OpenMode::random && file_exists(path)) return open_path(path, mode, false, file, failures);
  return write_protected(path, failures);
}

// Shared by the early look in create_in and the final rename in give_name, so both report a taken
// name with the same status.
DosStatus name_taken(const std::filesystem::path& path, FileFailures& failures) {
  return failures.found(dos::file_already_exists, "link", path, "a file of that name is there");
}

// A descriptor that is closed when it goes.
class Descriptor {
 public:
  // Takes over fd. A negative value is allowed, as sync_folder wraps the result of its open before
  // checking it.
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, where a failing close means the data may not be written.
  int close() {
    // The member is cleared before the call, so the destructor does not close the number a second
    // time, even after a failed close. By then another open could have been given the same number.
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
  // The plan is asked under the target's name, not the temporary one, for both kinds of rename.
  if (const DosStatus error = failures.planned(FileOperation::rename, target); error != dos::ok) return error;
  // rename swaps the name in one step: a reader of target finds either the old file or the new
  // one, not a gap between them.
  if (if_taken == NameTaken::replace) {
    return ::rename(temporary.c_str(), target.c_str()) == 0 ? dos::ok
                                                            : failures.host("rename", target, errno);
  }
  // The result is an error number, 0 for success, and is used in place of errno. EEXIST gets its
  // own status so that the caller can tell a taken name from a disk fault.
  const int failure = rename_without_replacing(temporary, target);
  if (failure == 0) return dos::ok;
  if (failure == EEXIST) return name_taken(target, failures);
  return failures.host("rename", target, failure);
}

// The temporary file of a replace, written and flushed, then renamed over
// its target; removed when it goes unless the rename took it.
class TemporaryFile {
 public:
  // Nothing is made yet: create() must succeed before the other steps, which use descriptor_
  // without a check. After that comes either hand_over, or a write followed by rename_over.
  TemporaryFile(const std::filesystem::path& folder, FileFailures& failures)
      : folder_(folder), failures_(failures) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    // path_ is set between a successful create() and the rename or hand-over, so an early return
    // in a caller removes the half-finished file without any code of its own.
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
    // If the names for 1 and 2 are taken, both opens fail with EEXIST and 3 is used. Any other
    // error ends the search at once, since another name would not help.
    for (int attempt = 1; attempt <= 100; ++attempt) {
      const std::filesystem::path path = folder_ / temporary_name(self, std::to_string(attempt));
      // O_EXCL makes the check and the creation one step: a file or link already under that name
      // is an error and is not opened or emptied.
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

  // The bytes, with the target's permissions (a new name gets the usual
  // ones), on disk and closed.
  DosStatus write(const std::filesystem::path& target, std::string_view bytes) {
    // Flushing before the caller renames matters: otherwise a crash could leave the target's name
    // on a file whose bytes had not reached the disk.
    if (const DosStatus error = write_unflushed(target, bytes); error != dos::ok) return error;
    return flush(path_);
  }

  // The same, the file left open and not yet flushed.
  DosStatus write_unflushed(const std::filesystem::path& target, std::string_view bytes) {
    // This is the descriptor from create(). It stays open afterwards, which lets
    // replace_companion_in rename first and flush later.
    const int fd = descriptor_->get();
    // Permissions are set before the first byte is written, so the contents of a private file do
    // not lie under wider ones meanwhile. A target of mode 0100600 gives 0600 after the mask; a
    // target that cannot be looked at leaves the mode from create().
    if (struct stat st{}; ::stat(target.c_str(), &st) == 0 && ::fchmod(fd, st.st_mode & 07777) != 0) {
      return failures_.host("fchmod", path_, errno);
    }
    if (const DosStatus error = failures_.planned(FileOperation::write, path_); error != dos::ok)
      return error;
    // write may take fewer bytes than it was offered: of 10 bytes with 4 taken, the remaining 6 go
    // in the next round. Empty contents skip the loop and leave an empty file.
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return failures_.host("write", path_, errno);
      // Zero bytes taken of a non-empty rest would repeat for ever, so it is treated as a full
      // disk.
      if (n == 0) return failures_.found(dos::disk_full, "write", path_, "nothing written");
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return dos::ok;
  }

  // The bytes written on disk, and the file closed; path is its name now.
  DosStatus flush(const std::filesystem::path& path) {
    // path serves the plan and the error text alone; the work is done on the descriptor, so it
    // makes no difference whether the file has been renamed already.
    if (const DosStatus error = failures_.planned(FileOperation::flush, path); error != dos::ok) return error;
    if (::fdatasync(descriptor_->get()) != 0) return failures_.host("fdatasync", path, errno);
    // Closed explicitly because the destructor drops the result of close, and a late write error
    // may appear there.
    if (descriptor_->close() != 0) return failures_.host("close", path, errno);
    return dos::ok;
  }

  // Gives the empty file, with the target's permissions, to a Replacement,
  // which writes it later; the path, or empty after a failure.
  DosStatus hand_over(const std::filesystem::path& target, std::filesystem::path& path) {
    // Takes the permissions now, as the Replacement steps later open the file by its path and do
    // not set them.
    const int fd = descriptor_->get();
    if (struct stat st{}; ::stat(target.c_str(), &st) == 0 && ::fchmod(fd, st.st_mode & 07777) != 0) {
      return failures_.host("fchmod", path_, errno);
    }
    if (descriptor_->close() != 0) return failures_.host("close", path_, errno);
    // Emptying path_ passes on the duty to remove the file. Without it the destructor would delete
    // what the Replacement is about to write.
    path = std::exchange(path_, {});
    return dos::ok;
  }

  // After a failed rename path_ is still set, so the destructor removes the temporary file. After
  // a good one it must be cleared, as the file now belongs to target.
  DosStatus rename_over(const std::filesystem::path& target, NameTaken if_taken) {
    if (const DosStatus error = give_name(path_, target, if_taken, failures_); error != dos::ok) return error;
    path_.clear();
    return dos::ok;
  }

 private:
  std::filesystem::path folder_;
  FileFailures& failures_;
  // Empty while there is no file to remove.
  std::filesystem::path path_;
  // Null until create() has succeeded. Being owned here, the descriptor is also closed when a step
  // fails half-way.
  std::unique_ptr<Descriptor> descriptor_;
};

// The rename is on disk only when the folder is.
DosStatus sync_folder(const std::filesystem::path& folder, FileFailures& failures) {
  // In the replace functions this runs after the rename, so a failure here is reported although
  // the new file already stands under its name.
  if (const DosStatus error = failures.planned(FileOperation::flush, folder); error != dos::ok) return error;
  Descriptor dir(open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (dir.get() < 0) return failures.host("open", folder, errno);
  // Some file systems cannot sync a folder and say so with EINVAL; they
  // have nothing more to flush.
  if (::fsync(dir.get()) != 0 && errno != EINVAL) return failures.host("fsync", folder, errno);
  return dos::ok;
}

// The file a name stands for: a symbolic link is followed to the file it
// points to (which need not exist yet), so that a save replaces that file
// and the link stays, as editors do.
std::filesystem::path through_links(std::filesystem::path path) {
  // As many links as the host follows itself before it gives up.
  for (int hops = 0; hops < 40; ++hops) {
    // An error while looking counts as "no link", which ends the walk with the path reached so
    // far. A missing file ends it the same way.
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) return path;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return path;
}

// Where a replace puts its temporary file and what it renames it over.
DosStatus locate_replaced(const std::filesystem::path& drive_folder, std::string_view name,
                          std::filesystem::path& target, FileFailures& failures) {
  // The name as found in the drive's folder; target may lie in quite another folder once links are
  // followed.
  std::filesystem::path named;
  if (const DosStatus error = locate_in(drive_folder, name, false, named, failures); error != dos::ok)
    return error;
  target = through_links(named);
  // The temporary file must lie beside the target for the rename to be one
  // step.
  const std::filesystem::path folder = target.parent_path();
  // The target itself may be missing, its folder may not: there would be no place for the
  // temporary file.
  if (!folder_exists(folder)) return failures.found(dos::file_not_found, "stat", folder, "no such folder");
  // The drive's folder is checked as well as the target's, so a link on a write-protected diskette
  // does not open a way to write through it.
  if (!writable(drive_folder) || !writable(folder) || !writable(target))
    return write_protected(target, failures);
  return dos::ok;
}

// Up to the rename, a failure leaves the old file as it was and the TemporaryFile cleans up. The
// folder is synced last because only then does it hold the new name.
DosStatus replace_in(const std::filesystem::path& drive_folder, std::string_view name, std::string_view bytes,
                     NameTaken if_taken, FileFailures& failures) {
  std::filesystem::path target;
  if (const DosStatus error = locate_replaced(drive_folder, name, target, failures); error != dos::ok)
    return error;
  const std::filesystem::path folder = target.parent_path();
  TemporaryFile temporary(folder, failures);
  if (const DosStatus error = temporary.create(); error != dos::ok) return error;
  if (const DosStatus error = temporary.write(target, bytes); error != dos::ok) return error;
  if (const DosStatus error = temporary.rename_over(target, if_taken); error != dos::ok) return error;
  return sync_folder(folder, failures);
}

// The host path of the companion of drive_folder's file name (see Disk),
// and the host file it goes with.
DosStatus locate_companion(const std::filesystem::path& drive_folder, std::string_view name,
                           std::string_view suffix, std::filesystem::path& companion,
                           std::filesystem::path& file, FileFailures& failures) {
  // The file must exist for its companion to be looked for, hence must_exist is true and a missing
  // file gives file_not_found.
  std::filesystem::path named;
  if (const DosStatus error = locate_in(drive_folder, name, true, named, failures); error != dos::ok)
    return error;
  file = through_links(named);
  companion = file;
  // The suffix is added to the whole host name behind any links: suffix "x" on a link to /b/Y.TXT
  // gives /b/Y.TXTx, beside the real file and not beside the link.
  companion += std::string(suffix);
  return dos::ok;
}

// The companion's host path, once the fault plan lets operation through.
DosStatus companion_for(const std::filesystem::path& drive_folder, std::string_view name,
                        std::string_view suffix, FileOperation operation, std::filesystem::path& companion,
                        FileFailures& failures) {
  std::filesystem::path file;
  if (const DosStatus error = locate_companion(drive_folder, name, suffix, companion, file, failures);
      error != dos::ok)
    return error;
  // Asked with the companion's path, so a planned fault can strike the companion and leave the
  // file alone.
  return failures.planned(operation, companion);
}

// The order differs from replace_in: write, rename, flush, folder. Once renamed, the new companion
// has replaced the old one, and a failing flush is reported but does not bring the old one back.
DosStatus replace_companion_in(const std::filesystem::path& drive_folder, std::string_view name,
                               std::string_view suffix, std::string_view bytes, FileFailures& failures) {
  std::filesystem::path companion;
  std::filesystem::path file;
  if (const DosStatus error = locate_companion(drive_folder, name, suffix, companion, file, failures);
      error != dos::ok)
    return error;
  const std::filesystem::path folder = companion.parent_path();
  if (!writable(folder)) return write_protected(companion, failures);
  TemporaryFile temporary(folder, failures);
  if (const DosStatus error = temporary.create(); error != dos::ok) return error;
  // The file's permissions: a companion may hold the file's own bytes.
  if (const DosStatus error = temporary.write_unflushed(file, bytes); error != dos::ok) return error;
  // Named before it is flushed: the file's one flush then puts its bytes
  // and its name on disk together, and the folder's finds nothing left.
  if (const DosStatus error = temporary.rename_over(companion, NameTaken::replace); error != dos::ok)
    return error;
  if (const DosStatus error = temporary.flush(companion); error != dos::ok) return error;
  return sync_folder(folder, failures);
}

// Writes a file only under a free name. The drive's own folder is used without following links,
// since an existing link already counts as a taken name.
DosStatus create_in(const std::filesystem::path& drive_folder, std::string_view name, std::string_view bytes,
                    FileFailures& failures) {
  std::filesystem::path target;
  if (const DosStatus error = locate_for_writing(drive_folder, name, target, failures); error != dos::ok)
    return error;
  // Saves writing the bytes when the name is plainly taken. It does not settle the matter: a file
  // that appears after this look is caught by the rename with NameTaken::keep.
  if (struct stat st{}; ::lstat(target.c_str(), &st) == 0) return name_taken(target, failures);
  TemporaryFile temporary(drive_folder, failures);
  if (const DosStatus error = temporary.create(); error != dos::ok) return error;
  if (const DosStatus error = temporary.write(target, bytes); error != dos::ok) return error;
  if (const DosStatus error = temporary.rename_over(target, NameTaken::keep); error != dos::ok) return error;
  return sync_folder(drive_folder, failures);
}

// Like the loop in write_unflushed, but at a given place. With offset 100 and 10 bytes of which 4
// are taken, the next call writes 6 bytes at 104; both have to move together.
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

// The folder may hold another diskette now: the temporary file is opened
// for each step and never made again there.
DosStatus open_temporary(const std::filesystem::path& path, FileFailures& failures, int& fd) {
  if (const DosStatus error = failures.planned(FileOperation::open, path); error != dos::ok) return error;
  // There is no O_CREAT here: on a changed diskette the open fails with ENOENT, where creating the
  // file would begin an incomplete one on the wrong disk.
  fd = open_retrying(path.c_str(), O_WRONLY);
  if (fd >= 0) return dos::ok;
  if (errno == ENOENT)
    return failures.found(dos::disk_not_ready, "open", path, "another diskette is in the drive");
  return failures.host("open", path, errno);
}

// fdatasync must come before close, as it needs the open descriptor. If it fails, the caller's
// Descriptor closes the file.
DosStatus flush_and_close(Descriptor& file, const std::filesystem::path& path, FileFailures& failures) {
  if (const DosStatus error = failures.planned(FileOperation::flush, path); error != dos::ok) return error;
  if (::fdatasync(file.get()) != 0) return failures.host("fdatasync", path, errno);
  if (file.close() != 0) return failures.host("close", path, errno);
  return dos::ok;
}

// Opens, writes and closes in one call, so no descriptor is held between the steps of a
// Replacement.
DosStatus write_temporary_at(const std::filesystem::path& path, std::uint64_t offset, std::string_view bytes,
                             FileFailures& failures, bool flush) {
  int fd = -1;
  if (const DosStatus error = open_temporary(path, failures, fd); error != dos::ok) return error;
  Descriptor file(fd);
  if (const DosStatus error = failures.planned(FileOperation::write, path); error != dos::ok) return error;
  if (const DosStatus error = write_fully_at(file.get(), offset, bytes, path, failures); error != dos::ok)
    return error;
  // Without a flush the bytes may still be in the host's cache; the caller has to remember this,
  // as unflushed_ does. A failing close is an error here too.
  if (!flush) return file.close() == 0 ? dos::ok : failures.host("close", path, errno);
  return flush_and_close(file, path, failures);
}

// The file is opened afresh just to be synced: fdatasync covers the file's data, including what
// earlier descriptors wrote.
DosStatus flush_temporary(const std::filesystem::path& path, FileFailures& failures) {
  int fd = -1;
  if (const DosStatus error = open_temporary(path, failures, fd); error != dos::ok) return error;
  Descriptor file(fd);
  return flush_and_close(file, path, failures);
}

}  // namespace

// exchange leaves other with an empty temporary_, which a plain move of a path does not promise.
// Otherwise both destructors could try to remove the same file.
Replacement::Replacement(Replacement&& other) noexcept
    : temporary_(std::exchange(other.temporary_, {})),
      target_(std::exchange(other.target_, {})),
      failures_(other.failures_),
      unflushed_(std::exchange(other.unflushed_, false)),
      if_taken_(other.if_taken_) {}

Replacement& Replacement::operator=(Replacement&& other) noexcept {
  if (this != &other) {
    // The temporary file held so far is removed first, as its path is about to be overwritten. The
    // self-assignment test keeps this from deleting the file being moved.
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

// Safe to call repeatedly, as the path is cleared after the first time. The target is not touched.
void Replacement::discard() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

// Each call is on disk when it returns ok. The null test covers a Replacement that no
// begin_replace has filled in.
DosStatus Replacement::write_at(std::uint64_t offset, std::string_view bytes) {
  if (failures_ == nullptr) return dos::device_io_error;
  return failures_->report(write_temporary_at(temporary_, offset, bytes, *failures_, true));
}

DosStatus Replacement::write_unflushed_at(std::uint64_t offset, std::string_view bytes) {
  if (failures_ == nullptr) return dos::device_io_error;
  // Set before the write, so that even a write that fails part-way leaves commit with the duty to
  // flush.
  unflushed_ = true;
  return failures_->report(write_temporary_at(temporary_, offset, bytes, *failures_, false));
}

// Compares device and inode, so another name or a link for the same file is recognised. A target
// that does not exist yet replaces nothing.
bool Replacement::would_replace(const FileIdentity& file) const {
  struct stat st {};
  if (::stat(target_.c_str(), &st) != 0) return false;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)} == file;
}

DosStatus Replacement::commit() {
  if (failures_ == nullptr) return dos::device_io_error;
  FileFailures& failures = *failures_;
  // The bytes must be on disk before the name points to them. The flag is cleared after success,
  // so a commit repeated after a failed rename does not flush again.
  if (unflushed_) {
    if (const DosStatus error = flush_temporary(temporary_, failures); error != dos::ok)
      return failures.report(error);
    unflushed_ = false;
  }
  // With NameTaken::replace a failure keeps the temporary file, so commit can be tried again; the
  // destructor removes it if that does not happen.
  if (const DosStatus error = give_name(temporary_, target_, if_taken_, failures); error != dos::ok) {
    // Another program's file took the name: ours goes.
    if (if_taken_ == NameTaken::keep) discard();
    return failures.report(error);
  }
  // The file now has its final name. Clearing comes before the folder sync, so that a failing sync
  // does not lead to a later unlink of the old path.
  temporary_.clear();
  return failures.report(sync_folder(target_.parent_path(), failures));
}

Disk::Disk(std::filesystem::path base, const Config& config, ErrorSink*& errors)
    : base_(std::move(base)),
      config_(config),
      failures_(errors, trace_from_environment()),
      current_(static_cast<char>(std::toupper(static_cast<unsigned char>(config.current)))) {}

// At least one of each is given even when the configuration has none.
DriveCounts Disk::drive_counts() const {
  return DriveCounts{std::max(1, config_.diskettes), std::max(1, config_.logical_drives())};
}

// The split is at the first point: "A.B.C" has the extension "B.C", refused because a point is no
// file-name character. "NAME" and "NAME." pass; ".TXT" fails for its empty first part.
bool Disk::valid_name(std::string_view name) {
  const auto point = name.find('.');
  if (point == std::string_view::npos) return name_part(name, 1, 8);
  return name_part(name.substr(0, point), 1, 8) && name_part(name.substr(point + 1), 0, 3);
}

std::filesystem::path Disk::folder(char drive) const {
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
  // Ten letters are accepted, so 'A' gives index 0 and 'J' index 9 of drive_folder. The check must
  // come before the subtraction is used as an index.
  if (letter < 'A' || letter > 'J') return {};
  const std::string& given = config_.drive_folder[static_cast<std::size_t>(letter - 'A')];
  if (given.empty()) return {};
  const std::filesystem::path path(given);
  // A relative folder counts from base_, not from the working directory at the time of the call.
  return path.is_absolute() ? path : base_ / path;
}

// Equal letters match even without a folder. Two different letters match when they lead to one
// folder, by identity on the host first; a drive without a folder matches no other letter.
bool Disk::same_drive(char a, char b) const {
  if (std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b))) return true;
  const std::filesystem::path first = folder(a);
  const std::filesystem::path second = folder(b);
  if (first.empty() || second.empty()) return false;
  std::error_code ec;
  if (std::filesystem::equivalent(first, second, ec)) return true;
  // Folders that are not there yet (a diskette drive without its diskette)
  // are compared by their names.
  return std::filesystem::weakly_canonical(first, ec) == std::filesystem::weakly_canonical(second, ec);
}

// Looks up without reporting, which lets exists() ask silently while remove() reports the result
// itself.
DosStatus Disk::resolve(char drive, std::string_view name, bool must_exist,
                        std::filesystem::path& path) const {
  return locate_in(folder(drive), name, must_exist, path, failures_);
}

DosStatus Disk::open(char drive, std::string_view name, OpenMode mode, File& file) {
  return failures_.report(open_in(folder(drive), name, mode, file, failures_));
}

// The current drive's folder, or the start folder when that drive has none, so the result is empty
// only if base_ is.
std::filesystem::path Disk::own_folder() const {
  std::filesystem::path current = folder(current_);
  return current.empty() ? base_ : current;
}

DosStatus Disk::open_own(std::string_view name, OpenMode mode, File& file) {
  return failures_.report(open_in(own_folder(), name, mode, file, failures_));
}

DosStatus Disk::open_started_in(std::string_view name, OpenMode mode, File& file) {
  return failures_.report(open_in(base_, name, mode, file, failures_));
}

// A miss is an ordinary answer here, so it is not passed to report.
bool Disk::started_in_holds(std::string_view name) const {
  std::filesystem::path path;
  return locate_in(base_, name, true, path, failures_) == dos::ok;
}

DosStatus Disk::open_in_folder(const std::filesystem::path& folder, std::string_view name, OpenMode mode,
                               File& file) {
  return failures_.report(open_in(folder, name, mode, file, failures_));
}

DosStatus Disk::remove(char drive, std::string_view name) {
  std::filesystem::path path;
  if (const DosStatus error = resolve(drive, name, true, path); error != dos::ok)
    return failures_.report(error);
  // The host needs write permission for the folder alone to unlink a file. The file's own is
  // checked too, so that a read-only file cannot be deleted.
  if (!writable(folder(drive)) || !writable(path)) return failures_.report(write_protected(path, failures_));
  if (const DosStatus error = failures_.planned(FileOperation::remove, path); error != dos::ok) {
    return failures_.report(error);
  }
  // path has not been led through links, so removing a name that is a link takes the link and
  // leaves the file behind it.
  if (::unlink(path.c_str()) != 0) return failures_.report(failures_.host("unlink", path, errno));
  return dos::ok;
}

bool Disk::companion_exists(char drive, std::string_view name, std::string_view suffix) const {
  std::filesystem::path companion;
  std::filesystem::path file;
  // A lookup that misses keeps its cause and reports nothing, as exists does.
  if (locate_companion(folder(drive), name, suffix, companion, file, failures_) != dos::ok) return false;
  struct stat st {};
  // lstat does not follow a link, so a link under the companion's name does not count, in keeping
  // with O_NOFOLLOW in read_companion.
  return ::lstat(companion.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

DosStatus Disk::read_companion(char drive, std::string_view name, std::string_view suffix, std::string& bytes,
                               std::size_t max_bytes) {
  // Emptied first, so a failure before the read does not leave the caller with the bytes of
  // another companion.
  bytes.clear();
  std::filesystem::path companion;
  if (const DosStatus error =
          companion_for(folder(drive), name, suffix, FileOperation::open, companion, failures_);
      error != dos::ok)
    return failures_.report(error);
  const int fd = open_retrying(companion.c_str(), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return failures_.report(failures_.host("open", companion, errno));
  File opened(fd, &failures_, companion, false);
  return opened.read_all(bytes, max_bytes);
}

DosStatus Disk::replace_companion(char drive, std::string_view name, std::string_view suffix,
                                  std::string_view bytes) {
  return failures_.report(replace_companion_in(folder(drive), name, suffix, bytes, failures_));
}

DosStatus Disk::remove_companion(char drive, std::string_view name, std::string_view suffix) {
  std::filesystem::path companion;
  if (const DosStatus error =
          companion_for(folder(drive), name, suffix, FileOperation::remove, companion, failures_);
      error != dos::ok)
    return failures_.report(error);
  // A companion that is already gone counts as removed, and the folder is still synced. The file
  // it goes with must exist, though, or the lookup above fails.
  if (::unlink(companion.c_str()) != 0 && errno != ENOENT)
    return failures_.report(failures_.host("unlink", companion, errno));
  return failures_.report(sync_folder(companion.parent_path(), failures_));
}

DosStatus Disk::replace(char drive, std::string_view name, std::string_view bytes, NameTaken if_taken) {
  return failures_.report(replace_in(folder(drive), name, bytes, if_taken, failures_));
}

DosStatus Disk::create_new(char drive, std::string_view name, std::string_view bytes) {
  return failures_.report(create_in(folder(drive), name, bytes, failures_));
}

DosStatus Disk::replace_own(std::string_view name, std::string_view bytes) {
  return failures_.report(replace_in(own_folder(), name, bytes, NameTaken::replace, failures_));
}

// Nothing is written under the target's name here. On failure the local TemporaryFile removes what
// it made, and replacement holds no temporary file because it was discarded at the start.
DosStatus Disk::begin_replace(char drive, std::string_view name, Replacement& replacement,
                              NameTaken if_taken) {
  replacement.discard();
  std::filesystem::path target;
  if (const DosStatus error = locate_replaced(folder(drive), name, target, failures_); error != dos::ok) {
    return failures_.report(error);
  }
  TemporaryFile temporary(target.parent_path(), failures_);
  std::filesystem::path path;
  if (const DosStatus error = temporary.create(); error != dos::ok) return failures_.report(error);
  if (const DosStatus error = temporary.hand_over(target, path); error != dos::ok)
    return failures_.report(error);
  // Filled in only when every step has succeeded, so a Replacement with a temporary path also has
  // its target and failure record.
  replacement.temporary_ = std::move(path);
  replacement.target_ = std::move(target);
  replacement.failures_ = &failures_;
  replacement.if_taken_ = if_taken;
  return dos::ok;
}

// Makes the same checks as create_in does before writing, but creates nothing. The answer holds
// for this moment; a later write can still fail.
DosStatus Disk::check_writable(char drive, std::string_view name) {
  std::filesystem::path path;
  return failures_.report(locate_for_writing(folder(drive), name, path, failures_));
}

bool Disk::exists(char drive, std::string_view name) const {
  std::filesystem::path path;
  return resolve(drive, name, true, path) == dos::ok;
}

void Disk::remove_leftover_temporaries() const {
  // Two letters may name one folder ("." is the start folder itself): each
  // folder is looked through once.
  const auto one_form = [](const std::filesystem::path& where) { return (where / "").lexically_normal(); };
  // The added empty part and the normal form bring "/d/." and "/d" both to "/d/", so the set keeps
  // one of them. base_ is included even if no drive letter names it.
  std::set<std::filesystem::path> folders{one_form(base_)};
  for (char drive = 'A'; drive <= 'J'; ++drive) {
    if (const std::filesystem::path where = folder(drive); !where.empty()) folders.insert(one_form(where));
  }
  // The qualification is needed: inside the class the plain name would find this method, not the
  // function of the namespace that takes the folders.
  kor9::remove_leftover_temporaries(folders);
}

DosStatus Disk::list(char drive, std::string_view extension, std::vector<std::string>& names) {
  names.clear();
  const std::filesystem::path where = folder(drive);
  if (where.empty() || !folder_exists(where)) {
    return failures_.report(failures_.found(dos::disk_not_ready, "stat", where, "the drive has no folder"));
  }
  // ".bas" and "bas" both ask for BAS. An empty extension, or a lone point, selects the files
  // without one; "*" selects all.
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  const bool all = extension == "*";
  const std::string wanted = upper(extension);

  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(where, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A host file really called "NAME." is left out, since locate_in would drop the point and look
    // for NAME. back() is allowed because a valid name is not empty.
    if (!valid_name(name) || name.back() == '.') continue;
    const auto point = name.find('.');
    const std::string_view ext =
        point == std::string::npos ? std::string_view{} : std::string_view(name).substr(point + 1);
    if (!all && upper(ext) != wanted) continue;
    // A separate error code, so that one entry whose type cannot be read is passed over and does
    // not end the listing through ec.
    if (std::error_code type_error; !it->is_regular_file(type_error)) continue;
    names.push_back(upper(name));
  }
  if (ec) {
    // An error in opening or reading the folder ends the loop as well, so a partial list is thrown
    // away and not taken for the whole.
    names.clear();
    return failures_.report(failures_.host("readdir", where, ec.value()));
  }
  std::sort(names.begin(), names.end());
  // Host files "a.txt" and "A.TXT" both became "A.TXT". unique drops only neighbours that are
  // equal, so the sort must come first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return dos::ok;
}

}  // namespace kor9
