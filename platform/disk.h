#pragma once
// Drives A to J as host folders, files by 8.3 name. Names are matched without
// regard to letter case (an exact match first); new files get the name as
// the program writes it. Every failure goes to the error handler and comes
// back as a DOS error number.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config.h"
#include "platform/fault_plan.h"
#include "platform/file.h"
#include "platform/file_failures.h"
#include "platform/replacement.h"

namespace kor9 {

struct DriveCounts {
  int diskettes = 1;
  int logical = 1;
};

class Disk {
 public:
  // base: the current folder, where relative drive folders and the
  // programs' own files are.
  Disk(std::filesystem::path base, const Config& config, ErrorSink*& errors);

  DriveCounts drive_counts() const;
  char current_drive() const { return current_; }

  // The characters a file name may hold, as the system has always listed
  // them ('#' twice; the field input matches longer texts against the list
  // as a whole).
  static constexpr std::string_view file_name_characters =
      "$&#@!%'()-{}_^~`1234567890#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

  // True when name is 1 to 8 file-name characters, optionally a point and
  // up to 3 more.
  static bool valid_name(std::string_view name);

  // drive: 'A'..'J' (either case); name: an 8.3 name without a drive.
  DosStatus open(char drive, std::string_view name, OpenMode mode, File& file);
  // The programs' own files (color.dat), in the current drive's folder (the
  // folder started in when that drive has none), so that a user's own
  // set-up keeps one color.dat wherever a program is started.
  DosStatus open_own(std::string_view name, OpenMode mode, File& file);
  // A file of the folder the program was started in: the demonstration's
  // scripts, played from their folder.
  DosStatus open_started_in(std::string_view name, OpenMode mode, File& file);
  // Whether the folder started in holds the file; reports nothing.
  bool started_in_holds(std::string_view name) const;
  // A file of a folder of the programs' own: the installed demonstration's.
  DosStatus open_in_folder(const std::filesystem::path& folder, std::string_view name, OpenMode mode,
                           File& file);
  DosStatus remove(char drive, std::string_view name);
  // A companion is a file that goes with the existing file drive:name: it
  // lies beside the host file (the one a link points to) and is named as
  // that file with suffix added ("CONTACTS.ADA.kor9-journal"). Such a name is
  // no 8.3 name, so no list shows it and no program can name it. A link of
  // that name is no companion: it is never followed.
  bool companion_exists(char drive, std::string_view name, std::string_view suffix) const;
  DosStatus read_companion(char drive, std::string_view name, std::string_view suffix, std::string& bytes,
                           std::size_t max_bytes);
  // Writes the companion, with the permissions of the file it goes with,
  // under a temporary name renamed to its own; on disk when it returns ok.
  // It is named before it is flushed, so a machine that stops before it
  // returns may leave it in part under its name: its reader checks it whole.
  // With NameTaken::keep it takes the name only while no file has it (58).
  DosStatus replace_companion(char drive, std::string_view name, std::string_view suffix,
                              std::string_view bytes, NameTaken if_taken);
  // Removes the companion (none there is ok); on disk when it returns ok.
  DosStatus remove_companion(char drive, std::string_view name, std::string_view suffix);
  // Puts bytes in place of the whole file, or makes it, so that at every
  // moment the file is either the old one or the new one, never a part: the
  // bytes go to a temporary host file in the same folder (its name is no 8.3
  // name, so it is never listed or named), are flushed, and the temporary
  // file is renamed over the file, which keeps its host name's letter case.
  // On any failure the temporary file is removed and the old file is as it
  // was. On disk when it returns ok. A name that is a symbolic link keeps
  // the link: the file it points to is the one replaced. With
  // NameTaken::keep the file takes only a free name (see NameTaken).
  DosStatus replace(char drive, std::string_view name, std::string_view bytes,
                    NameTaken if_taken = NameTaken::replace);
  DosStatus replace_own(std::string_view name, std::string_view bytes);
  // Makes a new file of the bytes as replace does, but never in place of
  // one: a name that is taken, before or while the bytes are written, is
  // error 58 and the file there stays as it is.
  DosStatus create_new(char drive, std::string_view name, std::string_view bytes);
  // Starts a Replacement of drive:name: an empty temporary file in the
  // drive's folder, where the file may be written; if_taken is what its
  // commit does where the name holds a file by then.
  DosStatus begin_replace(char drive, std::string_view name, Replacement& replacement,
                          NameTaken if_taken = NameTaken::replace);
  // The error an open for writing of the file would meet (not ready, bad
  // name, write-protected), reported, or ok; creates nothing.
  DosStatus check_writable(char drive, std::string_view name);
  // Whether the file exists; reports nothing.
  bool exists(char drive, std::string_view name) const;
  // Names on the drive whose extension matches (".ADA", or "*" for all),
  // in capitals, in name order. An empty list is not an error.
  DosStatus list(char drive, std::string_view extension, std::vector<std::string>& names);

  // The host folder of a drive (empty path when the drive is not given);
  // two letters naming one folder are one drive.
  std::filesystem::path folder(char drive) const;
  // Whether two drive letters name one folder (a drive without a folder is
  // only ever itself).
  bool same_drive(char a, char b) const;

  // Removes the temporary files that a program killed while writing left in
  // the drives' folders and the current folder: only those written on this
  // host by a process that is gone, never another file. Each program does
  // this once as it starts.
  void remove_leftover_temporaries() const;

  // Tests plan file operations that fail (none: every operation is tried).
  void set_fault_plan(FaultPlan* plan) { failures_.set_fault_plan(plan); }
  // The host's cause of the last failure.
  const HostCause& last_failure() const { return failures_.last(); }

 private:
  // The host path of an existing file (case-insensitive), or where a new one
  // goes; returns a DOS error.
  DosStatus resolve(char drive, std::string_view name, bool must_exist, std::filesystem::path& path) const;
  std::filesystem::path own_folder() const;

  std::filesystem::path base_;
  const Config& config_;
  // Mutable: looking a name up keeps the cause of a miss, as every lookup does.
  mutable FileFailures failures_;
  char current_;
};

}  // namespace kor9
