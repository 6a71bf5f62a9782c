#include "sort/sorted_order.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_error.h"

namespace kor9 {

namespace {

// The bytes of records a stretch holds.
constexpr std::size_t kSortedStretchBytes = std::size_t{2} << 20;

// Two records wanted with at most this many bytes between them are read
// together: reading through the gap costs less than another read.
constexpr std::size_t kReadThroughBytes = 4096;

// A record of the stretch: its number and its place in the list's order,
// kept as one number so that sorting the stretch by record number is an
// integer sort.
class Wanted {
 public:
  Wanted(int number, std::size_t slot) : packed_(static_cast<std::uint64_t>(number) << 32 | slot) {}
  int number() const { return static_cast<int>(packed_ >> 32); }
  std::size_t slot() const { return static_cast<std::size_t>(packed_ & 0xffffffffu); }
  bool operator<(const Wanted& other) const { return packed_ < other.packed_; }

 private:
  std::uint64_t packed_;
};

// The records wanted (in the order of the file) into their slots in records,
// length bytes each. Each read takes a run of records from the first wanted
// one that spans at most a block and leaves no gap wider than the
// read-through between two wanted ones.
DosStatus gather_stretch(DataFileReader& file, const std::vector<Wanted>& wanted, std::size_t length,
                         std::string& records, std::string& run) {
  for (std::size_t i = 0; i < wanted.size();) {
    const int first = wanted[i].number();
    int last = first;
    std::size_t end = i + 1;
    for (; end < wanted.size(); ++end) {
      const auto next = static_cast<std::size_t>(wanted[end].number());
      const std::size_t gap = (next - static_cast<std::size_t>(last) - 1) * length;
      const std::size_t span = (next - static_cast<std::size_t>(first) + 1) * length;
      if (gap > kReadThroughBytes || span > kRecordBlockBytes) break;
      last = wanted[end].number();
    }
    if (const DosStatus error = file.read_records(first, last - first + 1, run); error != dos::ok)
      return error;
    for (; i < end; ++i) {
      const std::size_t from = static_cast<std::size_t>(wanted[i].number() - first) * length;
      std::memcpy(records.data() + wanted[i].slot() * length, run.data() + from, length);
    }
  }
  return dos::ok;
}

}  // namespace

DosStatus build_sort_list(DataFileReader& file, const Criteria& criteria, SortList& list) {
  const std::size_t sort_field = criteria.sort_field.value_or(0);
  const DosStatus error = selection_scan(file, criteria, [&](const ChosenRecord& record) {
    list.add(record.number, record.values[sort_field]);
    return true;
  });
  if (error != dos::ok) return error;
  list.sort();
  return dos::ok;
}

DosStatus sorted_records_pass(DataFileReader& file, const SortList& list, bool ascending,
                              const ChosenRecordAction& action) {
  const auto length = static_cast<std::size_t>(std::max(file.record_length(), 1));
  const std::size_t n = list.size();
  const std::size_t per_stretch = std::max<std::size_t>(1, kSortedStretchBytes / length);
  // The record at a step of the pass: descending order is the list read backwards.
  const auto number_at = [&](std::size_t step) {
    return list.record_number(ascending ? step : n - 1 - step);
  };
  std::vector<Wanted> wanted;
  std::string records, run;
  std::vector<std::string_view> values;
  for (std::size_t start = 0; start < n; start += per_stretch) {
    const std::size_t count = std::min(per_stretch, n - start);
    wanted.clear();
    for (std::size_t slot = 0; slot < count; ++slot) wanted.emplace_back(number_at(start + slot), slot);
    std::sort(wanted.begin(), wanted.end());
    records.resize(count * length);
    if (const DosStatus error = gather_stretch(file, wanted, length, records, run); error != dos::ok)
      return error;
    for (std::size_t slot = 0; slot < count; ++slot) {
      const int number = number_at(start + slot);
      const std::string_view bytes = std::string_view(records).substr(slot * length, length);
      file.values(bytes, values);
      if (!action(ChosenRecord{number, bytes, values})) return dos::ok;
    }
  }
  return dos::ok;
}

}  // namespace kor9
