// Records of any bytes chosen by ranges and search texts of any bytes, then
// sorted by a field as numbers and as text: the sort ends, keeps every chosen
// record once, and never reads outside a record.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sort/record_test.h"
#include "sort/sort_list.h"

namespace {

// The next line of the input (up to a line feed), or what is left.
std::string_view take_line(std::string_view& in) {
  const std::size_t end = in.find('\n');
  const std::string_view line = in.substr(0, end);
  in.remove_prefix(end == std::string_view::npos ? in.size() : end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // Two fields of the first two bytes' widths (1 to 16), then four lines of
  // criteria texts, then the records side by side.
  const std::size_t widths[] = {std::size_t{data[0]} % 16 + 1, std::size_t{data[1]} % 16 + 1};
  const bool numeric = (data[2] & 1) != 0;
  std::string_view in(reinterpret_cast<const char*>(data) + 3, size - 3);
  kor9::Criteria criteria;
  criteria.select.push_back({0, std::string(take_line(in)), std::string(take_line(in))});
  criteria.search.push_back({1, std::string(take_line(in)), std::string(take_line(in))});
  const std::size_t length = widths[0] + widths[1];

  kor9::SortList list(widths[0], numeric);
  std::set<int> chosen;
  int number = 2;
  for (; in.size() >= length; in.remove_prefix(length), ++number) {
    const std::string_view values[] = {in.substr(0, widths[0]), in.substr(widths[0], widths[1])};
    if (!kor9::record_test(criteria, values)) continue;
    list.add(number, values[0]);
    chosen.insert(number);
  }
  list.sort();
  std::set<int> sorted;
  for (std::size_t i = 0; i < list.size(); ++i) sorted.insert(list.record_number(i));
  if (sorted != chosen || list.size() != chosen.size()) std::abort();
  return 0;
}
