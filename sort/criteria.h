#pragma once
// The sort, select and search criteria the user enters for one print run:
// at most one sort field, a range for each select field and any number of
// texts to look for or to leave out. Field numbers index the field tables.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kor9 {

struct SelectEntry {
  std::size_t field = 0;
  std::string from;  // as typed; empty sets no lower bound
  std::string to;    // as typed; empty sets no upper bound
};

struct SearchEntry {
  std::size_t field = 0;
  std::string search_for;  // empty or blank: any value will do
  std::string search_not;  // empty or blank: nothing is left out
};

// The most search entries one criteria entry takes.
inline constexpr std::size_t kMaxSearchEntries = 100;

struct Criteria {
  std::optional<std::size_t> sort_field;
  bool ascending = true;
  bool numeric = false;
  std::vector<SelectEntry> select;  // at most one entry per field
  std::vector<SearchEntry> search;  // a field may come back with other texts
};

}  // namespace kor9
