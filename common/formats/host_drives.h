#pragma once
// The drives of a tool without a screen: those kor9.conf in the current
// folder gives, and a host folder the tool is given a path in taken as one
// more drive, so that its files are found and written as the programs find
// and write them. No error handler is installed: each failure comes back as
// its DOS error number only.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/disk.h"

namespace kor9 {

class HostDrives {
 public:
  // base: the folder kor9.conf is read from, where relative drive folders are.
  explicit HostDrives(const std::filesystem::path& base = std::filesystem::current_path());
  HostDrives(const HostDrives&) = delete;
  HostDrives& operator=(const HostDrives&) = delete;

  // What kor9.conf had to say about itself (unknown keys and the like).
  const std::vector<std::string>& config_messages() const { return messages_; }
  Disk& disk() { return disk_; }

  // The drive whose folder is folder (an empty path is the current folder):
  // one kor9.conf gives it, else the first letter it gives none, which names
  // it from now on. Answers ok, or 71 when all ten letters name other folders.
  DosStatus drive_for(const std::filesystem::path& folder, char& drive);

 private:
  std::vector<std::string> messages_;
  Config config_;
  ErrorSink* sink_ = nullptr;
  Disk disk_;
};

}  // namespace kor9
