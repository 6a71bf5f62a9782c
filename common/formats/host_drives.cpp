/*
 * Finds the drive letter of a host folder, first among the letters that already have one, then by
 * entering the folder in config_ under a free letter.
 */
#include "common/formats/host_drives.h"

#include <system_error>

#include "platform/dos_error.h"

namespace kor9 {

namespace fs = std::filesystem;

// Members are built in declaration order, which matters here: messages_ must exist before the load
// is given it, and config_ and sink_ before disk_ takes them.
HostDrives::HostDrives(const fs::path& base)
    : config_(Config::load(config_file(base), messages_)), disk_(base, config_, sink_) {}

DosStatus HostDrives::drive_for(const fs::path& folder, char& drive) {
  std::error_code error;
  const fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : folder, error);
  for (char letter = 'A'; letter <= 'J'; ++letter) {
    std::error_code same;
    const fs::path drive_folder = disk_.folder(letter);
    // Compares the folders themselves, so different spellings of one folder match. A folder that
    // does not exist counts as no match.
    if (!drive_folder.empty() && fs::equivalent(drive_folder, absolute, same)) {
      drive = letter;
      return dos::ok;
    }
  }
  for (std::size_t i = 0; i < config_.drive_folder.size(); ++i) {
    if (config_.drive_folder[i].empty()) {
      config_.drive_folder[i] = absolute.string();
      drive = static_cast<char>('A' + i);
      return dos::ok;
    }
  }
  return dos::disk_not_ready;
}

}  // namespace kor9
