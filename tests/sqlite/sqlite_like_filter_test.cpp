// The scan's own look at a record's bytes: the blanks that pad a value,
// whether it is plain ASCII, and the LIKE it tries first, which must never
// refuse a value that SQLite's LIKE takes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "sqlite/like_filter.h"
#include "sqlite/value_bytes.h"

namespace kor9 {
namespace {

// Every text of up to length characters from letters.
std::vector<std::string> texts_of(const std::string& letters, std::size_t length) {
  std::vector<std::string> texts{""};
  for (std::size_t shorter = 0, n = 1; n <= length; ++n) {
    const std::size_t longest = texts.size();
    for (; shorter < longest; ++shorter)
      for (const char c : letters) texts.push_back(texts[shorter] + c);
  }
  return texts;
}

TEST(ValueBytes, FindThePaddingAndTheBytesThatAreNoAsciiAtEveryPlace) {
  for (std::size_t size = 0; size <= 24; ++size) {
    for (std::size_t at = 0; at <= size; ++at) {
      // A blank field with one letter at at (none when at is size).
      std::string field(size, ' ');
      if (at < size) field[at] = 'x';
      EXPECT_EQ(without_padding(field.data(), size), at < size ? at + 1 : 0) << size << " " << at;
      EXPECT_TRUE(printable_ascii(field.data(), size));
      for (const char outside : {'\x1f', '\x7f', '\x80', '\xff', '\0'}) {
        std::string odd = field;
        if (at == size) continue;
        odd[at] = outside;
        EXPECT_FALSE(printable_ascii(odd.data(), size)) << size << " " << at << " " << int(outside);
      }
    }
  }
  // The last byte of the range that counts: "~" and " " are in it.
  EXPECT_TRUE(printable_ascii("~ ~ ~ ~ ~ ~ ~ ~ ~", 17));
}

// Which of values (PC bytes, their UTF-8 in the table) SQLite's LIKE takes
// for pattern.
std::set<std::string> sqlite_matches(sqlite3* db, const std::string& pattern) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT pc FROM v WHERE utf8 LIKE ?", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, pattern.data(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
  std::set<std::string> taken;
  while (sqlite3_step(statement) == SQLITE_ROW)
    taken.emplace(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                  static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
  sqlite3_finalize(statement);
  return taken;
}

TEST(LikeFilter, NeverRefusesWhatSqlitesLikeTakesAndRefusesTheRestItCanJudge) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE v(pc BLOB, utf8 TEXT)", nullptr, nullptr, nullptr);
  std::vector<std::string> values = texts_of("aAbB _%", 4);
  // PC letters outside ASCII (é and É) and a control glyph (☺).
  for (const std::string odd : {"\x82", "b\x90", "\x01", "caf\x82"}) values.push_back(odd);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO v VALUES (?, ?)", -1, &insert, nullptr);
  for (const std::string& value : values) {
    std::string utf8;
    append_cp437_as_utf8(utf8, value);
    sqlite3_bind_blob(insert, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);

  std::vector<std::string> patterns = texts_of("aB%_", 4);
  for (const std::string odd : {"%\xc3\xa9%", "caf\xc3\xa9", "\xc3\x89%"}) patterns.push_back(odd);
  patterns.emplace_back("a\0b", 3);  // SQLite reads a pattern to its first zero byte
  for (const bool case_sensitive : {false, true}) {
    sqlite3_exec(db, case_sensitive ? "PRAGMA case_sensitive_like = ON" : "PRAGMA case_sensitive_like = OFF",
                 nullptr, nullptr, nullptr);
    for (const std::string& pattern : patterns) {
      const std::set<std::string> taken = sqlite_matches(db, pattern);
      const LikeFilter like(0, pattern, 50000);
      for (const std::string& value : values) {
        const bool may = like.may_match(value);
        const bool sqlite_takes = taken.count(value) > 0;
        // Plain ASCII on both sides is judged as the default LIKE judges it.
        const bool judged = !case_sensitive && printable_ascii(value.data(), value.size()) &&
                            printable_ascii(pattern.data(), pattern.size());
        EXPECT_TRUE(judged ? may == sqlite_takes : may || !sqlite_takes)
            << "'" << pattern << "' LIKE '" << value << "'" << (case_sensitive ? " case sensitive" : "");
      }
    }
  }
  sqlite3_close(db);
  // A pattern longer than the connection lets through is SQLite's to refuse.
  EXPECT_TRUE(LikeFilter(0, "%zz%", 3).may_match("abc"));
  EXPECT_FALSE(LikeFilter(0, "%zz%", 4).may_match("abc"));
}

}  // namespace
}  // namespace kor9
