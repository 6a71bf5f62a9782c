/*
 * Keeps a transaction's written records in a map beside an undo log: put logs what it replaces,
 * and undo_to pops those steps back to a mark.
 */
#include "sqlite/pending_changes.h"

#include <algorithm>
#include <utility>

namespace kor9 {

void PendingChanges::start(int last_record_number, int record_length) {
  changes_ = RecordChanges{record_length, last_record_number, {}};
  started_last_ = last_record_number;
  log_.clear();
}

const std::string* PendingChanges::find(int n) const {
  const auto found = changes_.records.find(n);
  return found == changes_.records.end() ? nullptr : &found->second;
}

void PendingChanges::put(int n, std::string record) {
  const auto [at, first_time] = changes_.records.try_emplace(n);
  std::optional<std::string> before;
  if (!first_time) before = std::move(at->second);
  // The step holds the last record number from before this write, so it is logged ahead of the
  // update below.
  log_.push_back({n, std::move(before), changes_.last_record_number});
  at->second = std::move(record);
  changes_.last_record_number = std::max(changes_.last_record_number, n);
}

void PendingChanges::undo_to(std::size_t mark) {
  // Newest first, so a record put as A before the mark, then as B and C, goes back to B and then
  // A.
  while (log_.size() > mark) {
    Step& step = log_.back();
    if (step.before)
      changes_.records[step.record_number] = std::move(*step.before);
    else
      changes_.records.erase(step.record_number);
    changes_.last_record_number = step.last_before;
    log_.pop_back();
  }
}

}  // namespace kor9
