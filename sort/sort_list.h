#pragma once
// The sort list: the chosen records' numbers with their sort keys, put in
// order by a Shell sort whose order of equal keys is part of the result (the
// print run reads it forwards for ascending order and backwards for
// descending order). Keys live side by side in one buffer and are dropped
// once the list is sorted, so only the record numbers stay.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kor9 {

class SortList {
 public:
  // key_length: the most characters of a value that take part (the sort
  // field's width). numeric: keys that start like a number compare by their
  // number value, after every comma is taken out of them.
  SortList(std::size_t key_length, bool numeric);

  // Adds a chosen record with its sort field's value.
  void add(int record_number, std::string_view value);
  // Sorts the list and drops the keys.
  void sort();

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The record number of entry i (from 0), in sorted order after sort().
  int record_number(std::size_t i) const { return entries_[i].record_number; }

 private:
  struct Entry {
    int record_number;
    std::uint32_t key_offset;
    std::uint32_t key_size;
    bool numeric_key;  // numeric order and the key starts like a number
    double number;     // its number value, worked out once
    // The key's first 8 bytes, the first the highest, 0 past its end: two
    // keys whose fronts differ are in the order of their fronts, so most
    // comparisons never reach the keys themselves.
    std::uint64_t front;
  };
  std::string_view key(const Entry& e) const {
    return std::string_view(keys_).substr(e.key_offset, e.key_size);
  }
  bool in_order(const Entry& i, const Entry& k) const;

  std::size_t key_length_;
  bool numeric_;
  std::vector<Entry> entries_;
  std::string keys_;
};

}  // namespace kor9
