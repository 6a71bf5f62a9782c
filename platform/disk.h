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
#include "platform/file.h"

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
  int open(char drive, std::string_view name, OpenMode mode, File& file);
  // The programs' own files (color.dat), in the current folder.
  int open_own(std::string_view name, OpenMode mode, File& file);
  int remove(char drive, std::string_view name);
  // Puts bytes in place of the whole file, or makes it, so that at every
  // moment the file is either the old one or the new one, never a part: the
  // bytes go to a temporary host file in the same folder (its name is no 8.3
  // name, so it is never listed or named), are flushed, and the temporary
  // file is renamed over the file, which keeps its host name's letter case.
  // On any failure the temporary file is removed and the old file is as it
  // was. On disk when it returns 0.
  int replace(char drive, std::string_view name, std::string_view bytes);
  int replace_own(std::string_view name, std::string_view bytes);
  // The error an open for writing of the file would meet (not ready, bad
  // name, write-protected), reported, or 0; creates nothing.
  int check_writable(char drive, std::string_view name);
  // Whether the file exists; reports nothing.
  bool exists(char drive, std::string_view name) const;
  // Names on the drive whose extension matches (".ADA", or "*" for all),
  // in capitals, in name order. An empty list is not an error.
  int list(char drive, std::string_view extension, std::vector<std::string>& names);

  // The host folder of a drive (empty path when the drive is not given);
  // two letters naming one folder are one drive.
  std::filesystem::path folder(char drive) const;

 private:
  // The host path of an existing file (case-insensitive), or where a new one
  // goes; returns a DOS error.
  int resolve(char drive, std::string_view name, bool must_exist, std::filesystem::path& path) const;

  std::filesystem::path base_;
  const Config& config_;
  ErrorSink*& errors_;
  char current_;
};

}  // namespace kor9
