#pragma once
// A data file opened for a tool without a screen (kor9csv, the SQLite
// extension), by the steps and in the words every such tool shares: the file
// opened for reading once a change its journal tells of was settled, its
// header checked, every record the header counts there in full, its display
// screen read (the one the tool was given, or the one the header names,
// found by the one rule) and fitting the record length. The answer is the
// file ready to walk, or why not in words for the user; each tool puts its
// own name before them.
#include <optional>
#include <string>

#include "common/formats/data_file_reader.h"
#include "common/formats/display_screen_file.h"
#include "common/formats/read_result.h"
#include "platform/disk.h"

namespace kor9 {

// A file on a drive, and how a message names it (through shown_text).
struct ShownPlace {
  char drive = 'A';
  std::string name;
  std::string shown;
};

struct CheckedOpen {
  ShownPlace data;  // its name without the extension
  // The display screen when the tool was given one (its name with the
  // extension); else the header's, looked for on the data file's drive,
  // then on other_drive.
  std::optional<ShownPlace> screen;
  char other_drive = 'A';
  // Where the header's screen was looked for, in the tool's own terms, for
  // the message that it was not found ("on drive A: and C:").
  std::string looked_for;
  std::string extension = ".ada";  // of the data file's name, as given when it was
};

struct CheckedDataFile {
  DataFileReader reader;  // open, its header read, its widths the screen's
  DisplayScreen screen;
};

ReadResult<CheckedDataFile> open_checked_data_file(Disk& disk, const CheckedOpen& open);

}  // namespace kor9
