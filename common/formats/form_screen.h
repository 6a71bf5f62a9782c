#pragma once
// A data file's display screen as the programs read it, free of any screen
// of their own: the file's bytes as the record form takes them, and the
// lookup on the data file's drive first, then on another.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/formats/display_screen_file.h"
#include "common/formats/read_result.h"
#include "platform/disk.h"
#include "platform/dos_error.h"
#include "platform/file.h"
#include "platform/retry.h"

namespace kor9 {

// A display screen file's bytes as they are, and what they say.
struct ScreenOnDisk {
  std::string bytes;
  ReadResult<DisplayScreen> screen = ReadResult<DisplayScreen>::refuse("");
};

// Reads an open display screen file as the record form reads it (at most
// the largest display screen; a larger file is refused). Answers the DOS
// error of the read, or ok with the screen read or its problem said.
DosStatus read_screen_bytes(File& file, ScreenOnDisk& found);

// Reads the display screen drive:name as the record form reads it.
// Answers the disk's error, or ok with the screen read or its problem said.
DosStatus read_screen_file(Disk& disk, char drive, const std::string& name, ScreenOnDisk& found);

// Where a data file's display screen was looked for and what came of it.
struct DisplayScreenLookup {
  DosStatus error = dos::ok;    // of the open or the read that failed, or ok
  bool on_other_drive = false;  // none on the data file's drive: the other drive was tried
  bool opened = false;          // found on one of them (error is then the read's)
  char drive = 'A';             // the drive last looked on
  ScreenOnDisk found;           // when error is ok
};

// The one rule every program finds a data file's display screen by: name
// (with its extension) on the data file's drive, else, when it is not there,
// on the other drive (the programs' current drive). Each open is tried as
// retry says.
DisplayScreenLookup find_display_screen(Disk& disk, char data_drive, char other_drive, std::string_view name,
                                        const StepRetry& retry = {});

}  // namespace kor9
