/*
 * Writes a whole file under a temporary name, flushes it, and only then gives it its final name,
 * so that other programs do not see it half written under that name. write_new_file opens the
 * folder and hands over to write_new_file_in, whose file operations are relative to that
 * descriptor. A fault plan, when given, is asked before the open, write, flush and rename steps
 * and can fail them.
 */
#include "platform/core/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/core/new_name.h"
#include "platform/core/open_retrying.h"
#include "platform/core/temporary_names.h"
#include "platform/dos_error.h"
#include "platform/fault_plan.h"

namespace kor9 {

namespace {

// The most numbered names tried before giving up (the folder is then full
// of runs).
constexpr int most_numbers = 9999;

// The step's planned fault, or ok.
DosStatus planned(FaultPlan* faults, FileOperation operation) {
  return faults == nullptr ? dos::ok : faults->next(operation);
}

// The printer's table is used, so a full disk comes back as dos::out_of_paper and a missing folder
// as dos::device_unavailable.
DosStatus host_error(int error_number) { return dos_printer_error_from_errno(error_number); }

DosStatus write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return host_error(errno);
    if (n == 0) return dos::out_of_paper;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return dos::ok;
}

DosStatus write_and_flush(int fd, std::string_view bytes, FaultPlan* faults) {
  if (const DosStatus error = planned(faults, FileOperation::write); error != dos::ok) return error;
  if (const DosStatus error = write_fully(fd, bytes); error != dos::ok) return error;
  if (const DosStatus error = planned(faults, FileOperation::flush); error != dos::ok) return error;
  return ::fdatasync(fd) == 0 ? dos::ok : host_error(errno);
}

// Gives the temporary file the first free name of the first names_tried.
DosStatus link_under_free_name(int folder, const std::filesystem::path& temporary,
                               const std::filesystem::path& path, std::filesystem::path& written,
                               FaultPlan* faults, int names_tried) {
  if (const DosStatus error = planned(faults, FileOperation::rename); error != dos::ok) return error;
  for (int n = 1; n <= names_tried; ++n) {
    written = n == 1 ? path : numbered_name(path, n);
    // Only the file name goes to the rename, since folder already fixes the place; written keeps
    // path's folder for the caller.
    const int failure = rename_without_replacing_in(folder, temporary, written.filename());
    if (failure == 0) return dos::ok;
    if (failure != EEXIST) return host_error(failure);
  }
  written.clear();
  // All the names tried were taken. A single try comes from WhenTaken::leave, where that is no
  // failure; otherwise the names up to NAME-9999 are used up.
  return names_tried == 1 ? dos::ok : dos::out_of_paper;
}

DosStatus flush_folder(int folder, FaultPlan* faults) {
  if (const DosStatus error = planned(faults, FileOperation::flush); error != dos::ok) return error;
  // EINVAL means that the file system cannot sync a folder, which does not fail the print.
  return ::fsync(folder) != 0 && errno != EINVAL ? host_error(errno) : dos::ok;
}

}  // namespace

// REPORT.PDF with 2 gives REPORT-2.PDF. Only the last extension counts, so a.tar.gz gives
// a.tar-2.gz.
std::filesystem::path numbered_name(const std::filesystem::path& path, int n) {
  std::filesystem::path named = path;
  named.replace_filename(path.stem().string() + "-" + std::to_string(n) + path.extension().string());
  return named;
}

DosStatus write_new_file(const std::filesystem::path& path, std::string_view bytes,
                         std::filesystem::path& written, FaultPlan* faults, WhenTaken when_taken) {
  written.clear();
  // A bare file name has an empty parent path, which cannot be opened, so the current folder is
  // named instead.
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  const int dir = open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0) return host_error(errno);
  const DosStatus error = write_new_file_in(dir, path, bytes, written, faults, when_taken);
  ::close(dir);
  return error;
}

DosStatus write_new_file_in(int folder, const std::filesystem::path& path, std::string_view bytes,
                            std::filesystem::path& written, FaultPlan* faults, WhenTaken when_taken) {
  written.clear();
  if (const DosStatus error = planned(faults, FileOperation::open); error != dos::ok) return error;
  // A name of our own beginning with a point, so that no list shows it; a
  // link of that name is not followed.
  const std::string temporary = temporary_name(this_writer(), "new");
  const int fd = openat_retrying(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
  if (fd < 0) return host_error(errno);
  DosStatus error = write_and_flush(fd, bytes, faults);
  // close can bring a late write error, which counts only if nothing failed before it. After EINTR
  // Linux has already released the descriptor, so close is not called again.
  if (::close(fd) != 0 && error == dos::ok && errno != EINTR) error = host_error(errno);
  if (error == dos::ok) {
    error = link_under_free_name(folder, temporary, path, written, faults,
                                 when_taken == WhenTaken::leave ? 1 : most_numbers);
  }
  ::unlinkat(folder, temporary.c_str(), 0);
  if (error != dos::ok) {
    // A failed rename leaves the last name tried in written, though no file got it.
    written.clear();
    return error;
  }
  // An empty written means that the taken name was left alone, so the folder has no new entry to
  // flush.
  return written.empty() ? dos::ok : flush_folder(folder, faults);
}

}  // namespace kor9
