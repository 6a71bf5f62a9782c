#include "sort/sort_list.h"

#include <utility>

#include "common/formats/text_number.h"
#include "sort/record_test.h"

namespace kor9 {

SortList::SortList(std::size_t key_length, bool numeric) : key_length_(key_length), numeric_(numeric) {}

void SortList::add(int record_number, std::string_view value) {
  const std::size_t offset = keys_.size();
  if (numeric_) {
    // "1,500" sorts as 1500; the record itself keeps its commas.
    for (const char c : value) {
      if (c != ',' && keys_.size() - offset < key_length_) keys_.push_back(c);
    }
  } else {
    keys_.append(value.substr(0, key_length_));
  }
  Entry entry{record_number,
              static_cast<std::uint32_t>(offset),
              static_cast<std::uint32_t>(keys_.size() - offset),
              false,
              0,
              0};
  const std::string_view text = key(entry);
  for (std::size_t i = 0; i < sizeof entry.front; ++i) {
    const auto byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    entry.front = entry.front << 8 | byte;
  }
  if (numeric_ && numeric_start(key(entry))) {
    entry.numeric_key = true;
    entry.number = number_value(key(entry));
  }
  entries_.push_back(entry);
}

bool SortList::in_order(const Entry& i, const Entry& k) const {
  if (i.numeric_key && k.numeric_key) return i.number <= k.number;
  // Text order compares bytes as unsigned, and a key that ends first (its
  // front padded with 0) comes first unless the other holds 0 there too.
  if (i.front != k.front) return i.front < k.front;
  return !text_before(key(k), key(i));
}

void SortList::sort() {
  // The steps count entries from 1; e(n) is entry n.
  auto e = [this](std::size_t n) -> Entry& { return entries_[n - 1]; };
  const std::size_t n = entries_.size();
  for (std::size_t gap = n / 2; gap > 0; gap /= 2) {
    for (std::size_t j = 1; j + gap <= n; ++j) {
      for (std::size_t i = j;;) {
        const std::size_t k = i + gap;
        if (in_order(e(i), e(k))) break;
        std::swap(e(i), e(k));
        // Without an entry one gap lower, the unsigned subtraction would wrap round.
        if (i <= gap) break;
        i -= gap;
      }
    }
  }
  keys_.clear();
  keys_.shrink_to_fit();
}

}  // namespace kor9
