#pragma once
// What the tables over one data file share within the process: one
// descriptor for writing and its lock, found by the file's identity (device
// and inode). A lock taken through a second descriptor of a file would wait
// for the process's own first one for ever; through one shared descriptor
// the tables never wait on each other. The lock belongs to one connection
// (its owner) at a time and is taken without waiting. The owner's tables
// share its changes too: each reads what the others wrote, and the first to
// commit writes them all, in one journal. Another connection, of this
// process or another, finds the lock busy.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/dos_error.h"
#include "platform/file.h"
#include "platform/file_failures.h"
#include "sqlite/pending_changes.h"

namespace kor9 {

class FileShare {
 public:
  FileShare(const FileShare&) = delete;
  FileShare& operator=(const FileShare&) = delete;

  // The share of the file open as file (for writing where it may be); the
  // first for its identity keeps the descriptor.
  static std::shared_ptr<FileShare> of(File file);

  enum class Turn { taken, busy, failed };
  // The lock for owner, held already or taken now without waiting; busy
  // while another connection or program holds it; failed, with error, when
  // the host refuses it.
  Turn take(const void* owner, DosStatus& error);
  // The lock given back and the changes dropped.
  void give_back();
  bool held_by(const void* owner) const { return owner != nullptr && owner_.load() == owner; }

  File& file() { return file_; }
  // The cause of the last failure of the file.
  const HostCause& last_failure() const { return failures_.last(); }
  // The owner's changes, for the owner alone.
  PendingChanges& changes() { return changes_; }
  // Record n as owner's transaction has written it, or none: any other
  // connection reads the file as it is.
  const std::string* pending_record(const void* owner, int n) const {
    return held_by(owner) ? changes_.find(n) : nullptr;
  }
  // The journal of the owner's changes once they are written and the
  // journal removed, for taking them back should the transaction be given
  // up still.
  std::optional<DataFileJournal> committed;

 private:
  // The file outlives the table whose disk opened it, so its failures go
  // to the share's own sink from then on.
  explicit FileShare(File file);

  // The lock is held while it lives.
  struct Held {
    explicit Held(File& file) : lock(file.try_lock()) {}
    File::Lock lock;
  };

  std::mutex turn_;
  std::atomic<const void*> owner_{nullptr};
  ErrorSink* no_handler_ = nullptr;  // failures are answered, not shown
  FileFailures failures_;
  File file_;
  std::optional<Held> held_;
  PendingChanges changes_;
};

}  // namespace kor9
