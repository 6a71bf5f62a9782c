#include "sqlite/lock_wait.h"

#include <algorithm>
#include <iterator>

SQLITE_EXTENSION_INIT3

namespace kor9 {

namespace {

// The pauses SQLite's own busy handler makes, in milliseconds: short at
// first, as a lock is mostly held for a moment. The host has no wait for a
// lock that ends at a time or at an interrupt, so the lock is tried again
// after each.
constexpr int pauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

// The connection's busy timeout into milliseconds; the statement's result
// code, SQLITE_INTERRUPT once the connection was interrupted.
int busy_timeout(sqlite3* db, int& milliseconds) {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(db, "PRAGMA busy_timeout", -1, &statement, nullptr);
  if (result == SQLITE_OK && (result = sqlite3_step(statement)) == SQLITE_ROW) {
    milliseconds = sqlite3_column_int(statement, 0);
    result = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return result;
}

}  // namespace

int LockWait::pause() {
  // The timeout is read at each pause: that statement is also what learns
  // of an interrupt, which fails it.
  int timeout = 0;
  if (const int read = busy_timeout(db_, timeout); read != SQLITE_OK)
    return read == SQLITE_INTERRUPT ? SQLITE_INTERRUPT : SQLITE_BUSY;
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since_)
          .count();
  if (waited >= timeout) return SQLITE_BUSY;
  const int pause = pauses[std::min<std::size_t>(static_cast<std::size_t>(pauses_++), std::size(pauses) - 1)];
  sqlite3_sleep(static_cast<int>(std::min<long long>(pause, timeout - waited)));
  return SQLITE_OK;
}

}  // namespace kor9
