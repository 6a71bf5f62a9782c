#pragma once
// A LIKE of a query's WHERE (column LIKE pattern, with no ESCAPE) that the
// scan applies to a record's bytes before SQLite sees the record: a record
// whose value cannot match is passed over, without its values being turned
// into SQLite's. SQLite still checks every record it is given, so the
// filter must never refuse a value that the connection's LIKE takes; it
// may let through one that it refuses. So it matches as SQLite's own LIKE
// does (% any run of characters, _ one, letters A to Z in either case, which
// takes more than case_sensitive_like does), and lets through every value it
// cannot judge: one with a byte that is no printable ASCII in UTF-8, or
// every value when the pattern has one (another LIKE, loaded by the
// program, may fold other letters) or is longer than the connection's limit
// (whose error SQLite must still meet).
#include <cstddef>
#include <string>
#include <string_view>

namespace kor9 {

class LikeFilter {
 public:
  // pattern as SQLite gives it (UTF-8, all its bytes: its LIKE reads it to
  // the first zero byte); most_bytes, the connection's longest LIKE pattern.
  LikeFilter(std::size_t column, std::string_view pattern, std::size_t most_bytes);

  std::size_t column() const { return column_; }
  // Whether value, the field's bytes in the PC set as the column gives them
  // (trimmed or not), may match.
  bool may_match(std::string_view value) const;

 private:
  std::size_t column_;
  bool judged_;  // false: every value may match
  std::string pattern_;
};

}  // namespace kor9
