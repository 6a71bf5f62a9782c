#pragma once
// A data file's display screen as the programs read it, free of any screen
// of their own: the file's bytes as the record form takes them, and the
// lookup on the data file's drive first, then on another.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/display_screen_file.h"
#include "common/read_result.h"
#include "platform/disk.h"

namespace kor9 {

// A display screen as the record form uses it: N above 100 is taken as 100;
// refused as well when its header's total disagrees with the widths or a
// field stands on row 25, the status row.
ReadResult<DisplayScreen> read_form_screen(std::string_view bytes);
// A display screen file larger than this is no display screen: 100 fields of
// the longest names fit in well under it.
inline constexpr std::size_t kLargestDisplayScreen = std::size_t{1} << 20;
// The record length of a data file made from it: the total width, at least 32.
int record_length_for(const DisplayScreen& screen);

// A display screen file's bytes as they are, and what they say.
struct ScreenOnDisk {
  std::string bytes;
  ReadResult<DisplayScreen> screen = ReadResult<DisplayScreen>::refuse("");
};

// Reads the display screen drive:name as the record form reads it.
// Answers the disk's error, or 0 with the screen read or its problem said.
int read_screen_file(Disk& disk, char drive, const std::string& name, ScreenOnDisk& found);

// The same, looked for as the programs look for a data file's screen: on
// the data file's drive, then, when it is not there, on the other one.
// Answers the error of the last look, or 0 with the screen and the drive it
// is on.
int find_screen_file(Disk& disk, char data_drive, char other_drive, const std::string& name,
                     ScreenOnDisk& found, char& drive);

}  // namespace kor9
