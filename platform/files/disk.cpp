/*
 * Finds the host file behind a drive letter and an 8.3 name, then opens, replaces, removes or
 * lists it. The functions without a class work on a folder and keep the cause of a failure in
 * FileFailures; the Disk methods choose the folder and hand the result to failures_.report, so the
 * error handler is called at that outer level. The questions answered by a bool leave that report
 * out. To open or remove a file, the path is located first, then tested for writing where that
 * matters, then the fault plan is asked, and the host call comes last.
 */
#include "platform/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "platform/dos_error.h"
#include "platform/file_failures.h"
#include "platform/files/folder_entries.h"
#include "platform/files/host_paths.h"
#include "platform/files/open_retrying.h"
#include "platform/files/temporary_names.h"
#include "platform/files/whole_file.h"

namespace kor9 {

namespace {

// The allowed characters hold neither '.' nor '/', so a name that passes has no second point and
// cannot lead out of its folder. An empty part passes when min is 0.
bool name_part(std::string_view part, std::size_t min, std::size_t max) {
  return part.size() >= min && part.size() <= max &&
         part.find_first_not_of(Disk::file_name_characters) == std::string_view::npos;
}

// "NAME." is the file NAME, as it was under DOS.
std::string_view without_final_point(std::string_view name) {
  if (!name.empty() && name.back() == '.') name.remove_suffix(1);
  return name;
}

int open_flags(OpenMode mode) {
  switch (mode) {
    case OpenMode::read:
      return O_RDONLY;
    case OpenMode::create:
      // O_TRUNC empties an existing file at the open itself: its old content is gone even if
      // nothing is written afterwards.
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
  // toupper is defined only for unsigned char values and EOF; without the inner cast a byte above
  // 127 could reach it as a negative number.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The host path of an existing file, or where a new one goes.
DosStatus locate_in(const std::filesystem::path& folder, std::string_view name, bool must_exist,
                    std::filesystem::path& path, FileFailures& failures) {
  // The folder is tested before the name, so a bad name on a drive without a folder answers 71,
  // not 64.
  if (folder.empty() || !folder_exists(folder)) {
    return failures.found(dos::disk_not_ready, "stat", folder, "the drive has no folder");
  }
  if (!Disk::valid_name(name))
    return failures.found(dos::bad_file_name, "open", folder / name, "no 8.3 name");
  name = without_final_point(name);
  // An entry that is found keeps the host's spelling: "contacts.ada" may answer for
  // "CONTACTS.ADA". The name goes in without its final point, so "NAME." finds NAME.
  path = find_entry(folder, name);
  if (!path.empty()) return dos::ok;
  if (must_exist) return failures.found(dos::file_not_found, "open", folder / name, "no such file");
  // With must_exist false, ok does not tell whether the file is there: path is either the entry
  // found or the place for a new one, and a caller that cares must look for itself.
  path = folder / std::string(name);
  return dos::ok;
}

// Where a file to be written goes, when it may be written there.
DosStatus locate_for_writing(const std::filesystem::path& folder, std::string_view name,
                             std::filesystem::path& path, FileFailures& failures) {
  if (const DosStatus error = locate_in(folder, name, false, path, failures); error != dos::ok) return error;
  return writable(folder) && writable(path) ? dos::ok : write_protected(path, failures);
}

// stat follows links, so a link whose target is gone counts as no file here.
bool file_exists(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

DosStatus open_path(const std::filesystem::path& path, OpenMode mode, bool writable, File& file,
                    FileFailures& failures) {
  // The plan is asked before the host, so a planned fault neither creates nor empties the file.
  if (const DosStatus error = failures.planned(FileOperation::open, path); error != dos::ok) return error;
  // Without writable the mode's flags are dropped altogether: O_RDONLY alone can neither create
  // nor truncate. The 0666 is for a file made here, and the process's umask takes its bits away
  // from it.
  const int fd = open_retrying(path.c_str(), writable ? open_flags(mode) : O_RDONLY, 0666);
  if (fd < 0) return failures.host("open", path, errno);
  file = File(fd, &failures, path, writable);
  return dos::ok;
}

DosStatus open_in(const std::filesystem::path& folder, std::string_view name, OpenMode mode, File& file,
                  FileFailures& failures) {
  // Emptied before anything can fail, so after an error the caller holds a file that is not open
  // instead of the one it passed in.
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

// Where a replace of drive_folder's file name writes: the drive's folder
// must be writable too, as a write-protected diskette is all of it.
DosStatus locate_replaced(const std::filesystem::path& drive_folder, std::string_view name,
                          std::filesystem::path& target, FileFailures& failures) {
  std::filesystem::path named;
  if (const DosStatus error = locate_in(drive_folder, name, false, named, failures); error != dos::ok)
    return error;
  // The name may be a link into another folder, so the target can lie outside the drive's folder.
  // That is why the drive's folder gets a test of its own below.
  if (const DosStatus error = replaced_file(named, target, failures); error != dos::ok) return error;
  return writable(drive_folder) ? dos::ok : write_protected(target, failures);
}

DosStatus replace_in(const std::filesystem::path& drive_folder, std::string_view name, std::string_view bytes,
                     NameTaken if_taken, FileFailures& failures) {
  std::filesystem::path target;
  if (const DosStatus error = locate_replaced(drive_folder, name, target, failures); error != dos::ok)
    return error;
  return write_whole_file(target, bytes, if_taken, failures, target);
}

// The host path of the companion of drive_folder's file name (see Disk),
// and the host file it goes with.
DosStatus locate_companion(const std::filesystem::path& drive_folder, std::string_view name,
                           std::string_view suffix, std::filesystem::path& companion,
                           std::filesystem::path& file, FileFailures& failures) {
  std::filesystem::path named;
  // The file itself must exist: once it is gone, its companion can no longer be reached through
  // these functions and the answer is 53.
  if (const DosStatus error = locate_in(drive_folder, name, true, named, failures); error != dos::ok)
    return error;
  file = through_links(named);
  companion = file;
  // += adds to the file name where / would start a new path component. It builds on the host's
  // spelling: for a file stored as "contacts.ada", the suffix ".kor9-journal" gives
  // "contacts.ada.kor9-journal".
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
  // Asked only after the lookup, so a name that is not found does not use up an operation of the
  // plan.
  return failures.planned(operation, companion);
}

DosStatus replace_companion_in(const std::filesystem::path& drive_folder, std::string_view name,
                               std::string_view suffix, std::string_view bytes, NameTaken if_taken,
                               FileFailures& failures) {
  std::filesystem::path companion;
  std::filesystem::path file;
  if (const DosStatus error = locate_companion(drive_folder, name, suffix, companion, file, failures);
      error != dos::ok)
    return error;
  // The folder tested is the one the companion lies in, which for a linked file is the target's
  // folder and not the drive's.
  if (!writable(companion.parent_path())) return write_protected(companion, failures);
  // The file's permissions: a companion may hold the file's own bytes.
  return write_file_named_before_flush(companion, bytes, if_taken, failures, file);
}

DosStatus create_in(const std::filesystem::path& drive_folder, std::string_view name, std::string_view bytes,
                    FileFailures& failures) {
  std::filesystem::path target;
  if (const DosStatus error = locate_for_writing(drive_folder, name, target, failures); error != dos::ok)
    return error;
  // lstat does not follow links, so even a link that points nowhere takes the name. This look
  // spares writing bytes for a name already taken; NameTaken::keep below covers one that is taken
  // in the meantime.
  if (struct stat st{}; ::lstat(target.c_str(), &st) == 0) return name_taken(target, failures);
  return write_whole_file(target, bytes, NameTaken::keep, failures, target);
}

}  // namespace

// config is kept by reference: it must outlive the Disk, and folders changed in it count from the
// next call on. The current drive is copied here and does not follow it.
Disk::Disk(std::filesystem::path base, const Config& config, ErrorSink*& errors)
    : base_(std::move(base)),
      config_(config),
      failures_(errors, trace_from_environment()),
      current_(static_cast<char>(std::toupper(static_cast<unsigned char>(config.current)))) {}

DriveCounts Disk::drive_counts() const {
  // A configuration that gives 0 drives still answers 1 for each count.
  return DriveCounts{std::max(1, config_.diskettes), std::max(1, config_.logical_drives())};
}

// Splits at the first point: "A.B.C" leaves "B.C" as the extension, which the point in it rules
// out. "NAME." passes with an empty extension, ".ADA" fails for want of a name, and "ABCDEFGHI"
// fails with 9 characters.
bool Disk::valid_name(std::string_view name) {
  const auto point = name.find('.');
  if (point == std::string_view::npos) return name_part(name, 1, 8);
  return name_part(name.substr(0, point), 1, 8) && name_part(name.substr(point + 1), 0, 3);
}

std::filesystem::path Disk::folder(char drive) const {
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
  // Keeps the index below within 0 to 9: 'c' becomes 'C' and takes entry 2, 'J' takes entry 9, and
  // any other character has no folder.
  if (letter < 'A' || letter > 'J') return {};
  const std::string& given = config_.drive_folder[static_cast<std::size_t>(letter - 'A')];
  if (given.empty()) return {};
  const std::filesystem::path path(given);
  return path.is_absolute() ? path : base_ / path;
}

bool Disk::same_drive(char a, char b) const {
  if (std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b))) return true;
  const std::filesystem::path first = folder(a);
  const std::filesystem::path second = folder(b);
  // Without this test two drives that have no folder would compare as two empty paths and pass for
  // one drive.
  if (first.empty() || second.empty()) return false;
  std::error_code ec;
  if (std::filesystem::equivalent(first, second, ec)) return true;
  // Folders that are not there yet (a diskette drive without its diskette)
  // are compared by their names.
  return std::filesystem::weakly_canonical(first, ec) == std::filesystem::weakly_canonical(second, ec);
}

DosStatus Disk::resolve(char drive, std::string_view name, bool must_exist,
                        std::filesystem::path& path) const {
  return locate_in(folder(drive), name, must_exist, path, failures_);
}

DosStatus Disk::open(char drive, std::string_view name, OpenMode mode, File& file) {
  return failures_.report(open_in(folder(drive), name, mode, file, failures_));
}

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
  // The host's unlink asks only for write permission on the folder, so the test of the file itself
  // is what protects a read-only file in a writable folder.
  if (!writable(folder(drive)) || !writable(path)) return failures_.report(write_protected(path, failures_));
  if (const DosStatus error = failures_.planned(FileOperation::remove, path); error != dos::ok) {
    return failures_.report(error);
  }
  // unlink takes away the name: where it is a symbolic link, the link goes and the file it points
  // to stays.
  if (::unlink(path.c_str()) != 0) return failures_.report(failures_.host("unlink", path, errno));
  return dos::ok;
}

bool Disk::companion_exists(char drive, std::string_view name, std::string_view suffix) const {
  std::filesystem::path companion;
  std::filesystem::path file;
  // A lookup that misses keeps its cause and reports nothing, as exists does.
  if (locate_companion(folder(drive), name, suffix, companion, file, failures_) != dos::ok) return false;
  struct stat st {};
  // lstat sees a link as a link, so S_ISREG refuses it even when it points to a regular file.
  // O_NOFOLLOW in read_companion keeps the same rule.
  return ::lstat(companion.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

DosStatus Disk::read_companion(char drive, std::string_view name, std::string_view suffix, std::string& bytes,
                               std::size_t max_bytes) {
  bytes.clear();
  std::filesystem::path companion;
  if (const DosStatus error =
          companion_for(folder(drive), name, suffix, FileOperation::open, companion, failures_);
      error != dos::ok)
    return failures_.report(error);
  const int fd = open_retrying(companion.c_str(), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return failures_.report(failures_.host("open", companion, errno));
  File opened(fd, &failures_, companion, false);
  // Returned as it is, because File reports its own failures: a second report here would call the
  // error handler twice. opened closes the descriptor as it goes out of scope.
  return opened.read_all(bytes, max_bytes);
}

DosStatus Disk::replace_companion(char drive, std::string_view name, std::string_view suffix,
                                  std::string_view bytes, NameTaken if_taken) {
  return failures_.report(replace_companion_in(folder(drive), name, suffix, bytes, if_taken, failures_));
}

DosStatus Disk::remove_companion(char drive, std::string_view name, std::string_view suffix) {
  std::filesystem::path companion;
  if (const DosStatus error =
          companion_for(folder(drive), name, suffix, FileOperation::remove, companion, failures_);
      error != dos::ok)
    return failures_.report(error);
  // The folder is flushed even when there was nothing to remove: an earlier removal may not have
  // reached the disk yet, and ok promises that it has.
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

DosStatus Disk::begin_replace(char drive, std::string_view name, Replacement& replacement,
                              NameTaken if_taken) {
  // Comes before the lookup, so a replacement still pending in the object is given up even when
  // the new one cannot begin.
  replacement.discard();
  std::filesystem::path target;
  if (const DosStatus error = locate_replaced(folder(drive), name, target, failures_); error != dos::ok) {
    return failures_.report(error);
  }
  return failures_.report(begin_replacement(target, if_taken, failures_, replacement));
}

DosStatus Disk::check_writable(char drive, std::string_view name) {
  std::filesystem::path path;
  // Only looks: for a name that may be written, no operation is counted by the fault plan and the
  // path found is dropped.
  return failures_.report(locate_for_writing(folder(drive), name, path, failures_));
}

bool Disk::exists(char drive, std::string_view name) const {
  std::filesystem::path path;
  // A drive without a folder and a bad name answer false like a missing file. The miss becomes
  // last_failure(), so a caller that wants the cause of an earlier failure reads it before asking
  // here.
  return resolve(drive, name, true, path) == dos::ok;
}

void Disk::remove_leftover_temporaries() const {
  // Two letters may name one folder ("." is the start folder itself): each
  // folder is looked through once.
  const auto one_form = [](const std::filesystem::path& where) { return (where / "").lexically_normal(); };
  // The added "" gives each path a final '/', and normalizing removes "." parts: with base
  // "/home/u", a drive folder "." becomes "/home/u/./" and then "/home/u/", the same entry. Only
  // the text is compared, so a folder also named through a link is looked through twice.
  std::set<std::filesystem::path> folders{one_form(base_)};
  for (char drive = 'A'; drive <= 'J'; ++drive) {
    if (const std::filesystem::path where = folder(drive); !where.empty()) folders.insert(one_form(where));
  }
  // The qualification is needed: the plain name would find this member, which takes no argument.
  kor9::remove_leftover_temporaries(folders);
}

DosStatus Disk::list(char drive, std::string_view extension, std::vector<std::string>& names) {
  names.clear();
  const std::filesystem::path where = folder(drive);
  if (where.empty() || !folder_exists(where)) {
    return failures_.report(failures_.found(dos::disk_not_ready, "stat", where, "the drive has no folder"));
  }
  // ".ADA" and "ADA" ask for the same. An empty extension selects the names that have none, such
  // as README.
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  const bool all = extension == "*";
  const std::string wanted = upper(extension);

  std::error_code ec;
  // Both the constructor and increment report through ec instead of throwing; an error ends the
  // loop and is told from the plain end of the folder after it.
  for (auto it = std::filesystem::directory_iterator(where, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A host file "NAME." is left out because a lookup drops the final point and would search for
    // NAME. valid_name goes first and rules out an empty name, for which back() is undefined.
    if (!valid_name(name) || name.back() == '.') continue;
    const auto point = name.find('.');
    const std::string_view ext =
        point == std::string::npos ? std::string_view{} : std::string_view(name).substr(point + 1);
    if (!all && upper(ext) != wanted) continue;
    // Follows links: one to a regular file is listed, one to a folder or to nothing is not. The
    // error has a variable of its own, so an entry that cannot be examined is skipped and does not
    // end the loop through ec.
    if (std::error_code type_error; !it->is_regular_file(type_error)) continue;
    names.push_back(upper(name));
  }
  if (ec) {
    // A folder read only in part gives no list at all, so the caller cannot take the names so far
    // for the whole.
    names.clear();
    return failures_.report(failures_.host("readdir", where, ec.value()));
  }
  // unique drops only equal neighbours, so the sort must come first. Host files "a.dat" and
  // "A.DAT" both became "A.DAT" above and are listed once.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return dos::ok;
}

}  // namespace kor9
