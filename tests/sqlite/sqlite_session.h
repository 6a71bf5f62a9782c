#pragma once
// An SQLite connection with the built extension loaded, for the tests: the
// statements run, the rows they give as texts, the error they end with.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kor9::testing {

using Rows = std::vector<std::vector<std::string>>;

// The sqlite3 shell's line that loads the built extension, named without
// its file name's extension as a user names it.
inline std::string shell_load_line() {
  return ".load " + std::filesystem::path(KOR9_SQLITE_MODULE).replace_extension().string() + "\n";
}

class SqliteSession {
 public:
  SqliteSession() {
    sqlite3_open(":memory:", &db_);
    sqlite3_enable_load_extension(db_, 1);
    char* error = nullptr;
    if (sqlite3_load_extension(db_, KOR9_SQLITE_MODULE, nullptr, &error) != SQLITE_OK) load_error_ = error;
    sqlite3_free(error);
  }
  ~SqliteSession() { sqlite3_close(db_); }
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;

  const std::string& load_error() const { return load_error_; }
  sqlite3* db() { return db_; }

  // The rows of sql (NULL as "NULL"), or empty with error() set.
  Rows query(const std::string& sql) {
    error_.clear();
    Rows rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      error_ = sqlite3_errmsg(db_);
      return rows;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      std::vector<std::string>& row = rows.emplace_back();
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        row.emplace_back(text == nullptr ? "NULL" : std::string(text, sqlite3_column_bytes(statement, c)));
      }
    }
    if (step != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return rows;
  }
  // Runs sql; true when it succeeded.
  bool run(const std::string& sql) {
    query(sql);
    return error_.empty();
  }
  const std::string& error() const { return error_; }

 private:
  sqlite3* db_ = nullptr;
  std::string load_error_;
  std::string error_;
};

}  // namespace kor9::testing
