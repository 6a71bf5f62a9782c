#pragma once
// The settings file color.dat: the colour number and the modem texts, six
// lines in the current folder. Every program reads it at start (the main
// program all six lines, the others the colour only); only the main
// program's settings screen writes it.
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace kor9 {

inline constexpr std::string_view settings_file_name = "color.dat";

// The six lines as read; a line that was missing or short stays empty.
struct SettingsFile {
  int colour = 7;  // after the colour rule
  std::string modem_predial;
  std::string modem_postdial;
  std::string modem_setup;
  std::string reserved_line;  // carried: written back as read
  std::string dial_code;
  bool operator==(const SettingsFile&) const = default;
};

// Whole part of the number; below 1 or above 15 it is 7.
int colour_rule(double colour_number);

// The six lines of the file's bytes (byte 26 or the end ends them).
SettingsFile parse_settings_file(std::string_view bytes);

// Reads all six lines. Nothing is ever reported: a missing, unreadable or
// short file leaves the items it did not reach empty (colour 7).
SettingsFile read_settings_file(Machine& machine);
// Line 1 only, after the colour rule.
int read_settings_colour(Machine& machine);

// The bytes of the file: the colour with a blank before and after, the five
// texts, each line ended by CR LF, then the end-of-file byte 26.
std::string settings_file_text(const SettingsFile& settings);
// Replaces color.dat whole with those bytes, on disk when it returns ok; a
// failure leaves the old file as it was and goes through the program's
// error handler.
DosStatus write_settings_file(Machine& machine, const SettingsFile& settings);

}  // namespace kor9
