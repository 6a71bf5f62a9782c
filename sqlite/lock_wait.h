#pragma once
// How long a statement waits for a data file's lock that another holds.
// SQLite calls a connection's busy handler for its own database files only,
// never for a virtual table's: the module waits itself, as long as the
// connection's busy timeout allows (PRAGMA busy_timeout, which .timeout and
// sqlite3_busy_timeout set; 0 answers busy at once), and stops when the
// connection is interrupted (sqlite3_interrupt, Ctrl-C in the shell).
#include <sqlite3ext.h>

#include <chrono>

namespace kor9 {

class LockWait {
 public:
  explicit LockWait(sqlite3* db) : db_(db), since_(std::chrono::steady_clock::now()) {}

  // One pause before the lock is tried again: SQLITE_OK after it, or at once
  // SQLITE_BUSY when the timeout has passed, SQLITE_INTERRUPT when the
  // connection was interrupted.
  int pause();

 private:
  sqlite3* db_;
  std::chrono::steady_clock::time_point since_;
  int pauses_ = 0;
};

}  // namespace kor9
