#pragma once
// The changes of one transaction to a data file, held in memory until it
// commits, so that nothing reaches the file before then: the records it
// wrote or added, by record number, and a log of its steps, so that the
// changes since a savepoint can be taken back.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/formats/data_file_journal.h"

namespace kor9 {

class PendingChanges {
 public:
  // A transaction's start: no changes, the header's last record number.
  void start(int last_record_number, int record_length);
  bool empty() const { return changes_.records.empty() && changes_.last_record_number == started_last_; }
  int last_record_number() const { return changes_.last_record_number; }

  // Record n as the transaction has written it, or none.
  const std::string* find(int n) const;
  // Record n written: one of 2 to the last record number, or the one after
  // it, which is added.
  void put(int n, std::string record);

  // A point in the log, and the way back to it.
  std::size_t mark() const { return log_.size(); }
  void undo_to(std::size_t mark);

  // What the commit writes.
  const RecordChanges& changes() const { return changes_; }

 private:
  struct Step {
    int record_number;
    std::optional<std::string> before;  // none: the transaction had not written it
    int last_before;
  };
  RecordChanges changes_;
  int started_last_ = 1;
  std::vector<Step> log_;
};

}  // namespace kor9
