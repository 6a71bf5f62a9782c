// Reading and writing color.dat on the disk.
#include "common/formats/settings_file.h"

#include "platform/file.h"

namespace kor9 {

namespace {

// The file holds six short lines; anything past this is not ours to read.
constexpr std::size_t largest_settings_file = 64 * 1024;

std::string settings_bytes(Machine& machine) {
  // The reading at start-up says nothing of what it meets: the program goes
  // on with what it got.
  const auto quiet = machine.errors_to(nullptr);
  File file;
  if (machine.disk().open_own(settings_file_name, OpenMode::read, file) != dos::ok) return {};
  std::string bytes;
  if (file.read_all(bytes, largest_settings_file) != dos::ok) return {};
  return bytes;
}

}  // namespace

SettingsFile read_settings_file(Machine& machine) { return parse_settings_file(settings_bytes(machine)); }

int read_settings_colour(Machine& machine) { return parse_settings_file(settings_bytes(machine)).colour; }

DosStatus write_settings_file(Machine& machine, const SettingsFile& settings) {
  // Replaced whole: a failed write keeps the settings the user had.
  return machine.disk().replace_own(settings_file_name, settings_file_text(settings));
}

}  // namespace kor9
