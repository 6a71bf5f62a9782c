// Any bytes as a data file opened through the SQLite module kor9, with a
// display screen of two fields whose records are 32 bytes: the table is
// made (with substitute=yes when the file's length is odd) or refused with
// a reason, then read whole, by rowid ranges and by LIKEs (the file's last
// bytes as a pattern), added to (those bytes too, as a text value) and
// changed. Every statement succeeds or fails with a message; none may
// crash, hang or leave the table unusable.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/formats/display_screen_file.h"

extern "C" int sqlite3_korsqlite_init(sqlite3* db, char** error, const sqlite3_api_routines* api);

namespace {

struct Place {
  Place() {
    char name[] = "/tmp/fuzz-kor9sqlite-XXXXXX";
    folder = ::mkdtemp(name);
    std::ofstream(folder / "FORM.DSP", std::ios::binary)
        << kor9::write_display_screen({{"NAME:", 1, 1, 20}, {"CITY:", 2, 1, 10}});
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(sqlite3_korsqlite_init));
  }
  ~Place() { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

// Runs sql through to its end, text bound to its parameter when it has
// one; a failure must say why.
void run(sqlite3* db, const std::string& sql, std::string_view text = {}) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return;
  if (sqlite3_bind_parameter_count(statement) > 0)
    sqlite3_bind_text(statement, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW)
    for (int c = 0; c < sqlite3_column_count(statement); ++c) sqlite3_column_text(statement, c);
  if (step != SQLITE_DONE && std::string(sqlite3_errmsg(db)).empty()) std::abort();
  sqlite3_finalize(statement);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Place place;
  const std::filesystem::path file = place.folder / "DATA.ADA";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  char* error = nullptr;
  const std::string create = "CREATE VIRTUAL TABLE t USING kor9('" + file.string() + "', screen='" +
                             (place.folder / "FORM.DSP").string() + "'" +
                             (size % 2 ? ", substitute=yes" : "") + ")";
  if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // Refused: with its reason.
    if (error == nullptr || *error == '\0') std::abort();
    sqlite3_free(error);
  } else {
    run(db, "SELECT rowid, * FROM t");
    run(db, "SELECT count(*) FROM t WHERE rowid BETWEEN 3 AND 40 OR rowid = 2");
    run(db, "SELECT * FROM t WHERE rowid > 32000");
    // The file's last bytes as a LIKE pattern, which the scan tries first.
    const std::size_t pattern = size < 12 ? size : 12;
    run(db, "SELECT rowid FROM t WHERE NAME LIKE ? AND CITY LIKE '%a_%'",
        std::string_view(reinterpret_cast<const char*>(data) + size - pattern, pattern));
    run(db, "UPDATE t SET CITY = 'Saltmere' WHERE rowid = 1");
    run(db, "INSERT INTO t(NAME) VALUES ('Ada Brightwater')");
    const std::size_t tail = size < 24 ? size : 24;
    run(db, "INSERT INTO t(NAME) VALUES (?)",
        std::string_view(reinterpret_cast<const char*>(data) + size - tail, tail));
    run(db, "SELECT count(*) FROM t");
  }
  sqlite3_close(db);
  return 0;
}
