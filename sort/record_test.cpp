/*
 * Chooses records by comparing their fields with the select ranges and then with the search
 * entries. The constructor works out each bound once, and the call operator applies them all to
 * one record. The criteria are held by reference and the bounds view text without copying it, so
 * the criteria must outlive the RecordTest unchanged.
 */
#include "sort/record_test.h"

#include "common/formats/text.h"
#include "common/formats/text_number.h"

namespace kor9 {

namespace {

// A field the record does not hold (a damaged display screen) is empty.
std::string_view value_of(std::span<const std::string_view> values, std::size_t field) {
  return field < values.size() ? values[field] : std::string_view();
}

bool holds(std::string_view value, std::string_view text) {
  return value.find(text) != std::string_view::npos;
}

bool search_test(const Criteria& criteria, std::span<const std::string_view> values) {
  bool hit = false;
  for (const SearchEntry& entry : criteria.search) {
    const std::string_view value = value_of(values, entry.field);
    // A hit does not end the loop, because a later entry's search_not can still refuse the record.
    if (all_blank(entry.search_for) || holds(value, entry.search_for)) hit = true;
    if (!all_blank(entry.search_not) && holds(value, entry.search_not)) return false;
  }
  return hit;
}

}  // namespace

bool numeric_start(std::string_view text) {
  return !text.empty() && std::string_view(".0123456789-+").find(text.front()) != std::string_view::npos;
}

bool record_test(const Criteria& criteria, std::span<const std::string_view> values) {
  return RecordTest(criteria)(values);
}

RecordTest::Bound RecordTest::bound(std::string_view text) {
  Bound b{text, numeric_start(text), 0};
  if (b.numeric) b.number = number_value(text);
  return b;
}

RecordTest::RecordTest(const Criteria& criteria) : criteria_(criteria) {
  for (const SelectEntry& entry : criteria.select)
    ranges_.push_back({entry.field, bound(entry.from), bound(entry.to)});
}

bool RecordTest::operator()(std::span<const std::string_view> values) const {
  for (const Range& range : ranges_) {
    const std::string_view value = value_of(values, range.field);
    // The value is read as a number at most once, when a bound asks for it.
    bool read = false;
    double number = 0;
    auto as_number = [&] {
      if (!read) number = number_value(value);
      read = true;
      return number;
    };
    const Bound& from = range.from;
    if (!from.text.empty()) {
      // Text is compared over the bound's length only. This matters most for the upper bound: with
      // "M" as to, "Miller" is cut to "M" and stays in, while the whole value would sort after
      // "M".
      if (from.numeric ? as_number() < from.number
                       : text_before(value.substr(0, from.text.size()), from.text))
        return false;
    }
    const Bound& to = range.to;
    if (!to.text.empty()) {
      if (to.numeric ? as_number() > to.number : text_before(to.text, value.substr(0, to.text.size())))
        return false;
    }
  }
  // search_test starts without a hit and would refuse every record if there were no entries.
  return criteria_.search.empty() || search_test(criteria_, values);
}

}  // namespace kor9
