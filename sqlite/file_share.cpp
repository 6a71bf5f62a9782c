/*
 * Hands out one live FileShare per file from a process-wide registry of weak pointers, then moves
 * it between free and owned with take and give_back, which turn_ serialises.
 */
#include "sqlite/file_share.h"

#include <map>
#include <utility>

namespace kor9 {

FileShare::FileShare(File file) : failures_(no_handler_, trace_from_environment()), file_(std::move(file)) {
  file_.report_to(failures_);
}

std::shared_ptr<FileShare> FileShare::of(File file) {
  // Connections of several threads may open tables at once.
  static std::mutex registry_mutex;
  static std::map<std::pair<std::uint64_t, std::uint64_t>, std::weak_ptr<FileShare>> registry;
  const std::lock_guard<std::mutex> guard(registry_mutex);
  std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
  // Read before file is moved from below; a new identity gets an empty entry, whose lock() yields
  // null.
  const FileIdentity identity = file.identity();
  std::weak_ptr<FileShare>& entry = registry[{identity.device, identity.inode}];
  if (std::shared_ptr<FileShare> found = entry.lock()) return found;
  std::shared_ptr<FileShare> made(new FileShare(std::move(file)));
  entry = made;
  return made;
}

FileShare::Turn FileShare::take(const void* owner, DosStatus& error) {
  const std::lock_guard<std::mutex> guard(turn_);
  const void* holder = owner_.load();
  if (holder == owner) return Turn::taken;
  if (holder != nullptr) return Turn::busy;
  held_.emplace(file_);
  if (!held_->lock.held()) {
    error = held_->lock.error();
    held_.reset();
    // No lock but an ok status means somebody else holds it, so the caller may retry; any other
    // status is a real failure.
    return error == dos::ok ? Turn::busy : Turn::failed;
  }
  committed.reset();
  // Stored last because held_by reads owner_ without the mutex.
  owner_.store(owner);
  return Turn::taken;
}

void FileShare::give_back() {
  const std::lock_guard<std::mutex> guard(turn_);
  changes_ = PendingChanges{};
  committed.reset();
  held_.reset();
  owner_.store(nullptr);
}

}  // namespace kor9
