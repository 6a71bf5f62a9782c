#pragma once
// Whether a record is chosen by the criteria: the select ranges first, then
// the search texts. The values are the record's fields as stored, trailing
// blanks included.
#include <span>
#include <string_view>
#include <vector>

#include "sort/criteria.h"

namespace kor9 {

// A bound or a sort key that starts with one of ".0123456789-+" is compared
// by its number value; anything else, a leading blank included, as text.
bool numeric_start(std::string_view text);

// Text order: character codes one by one (every capital before every small
// letter); a text that begins another comes first.
inline bool text_before(std::string_view a, std::string_view b) { return a.compare(b) < 0; }

// Whether the criteria choose a record: the select test (false as soon as one range refuses the
// value), then, when there are search entries, the search test: the
// search-for texts are alternatives (one found, or one left empty, is
// enough), and any search-not text found leaves the record out.
bool record_test(const Criteria& criteria, std::span<const std::string_view> values);

// The record test for many records: each numeric bound is read as a number
// once, not once a record.
class RecordTest {
 public:
  explicit RecordTest(const Criteria& criteria);
  bool operator()(std::span<const std::string_view> values) const;

 private:
  struct Bound {
    std::string_view text;  // empty: no bound
    bool numeric = false;
    double number = 0;
  };
  struct Range {
    std::size_t field;
    Bound from, to;
  };
  static Bound bound(std::string_view text);

  const Criteria& criteria_;
  std::vector<Range> ranges_;
};

}  // namespace kor9
