#include "sqlite/record_scan.h"

#include <algorithm>
#include <utility>

namespace kor9 {

namespace {

// The records a walk tries its LIKEs on before it judges them: when they let
// through most of these, SQLite's own check of every record is all the
// walk needs, and trying them first only doubles the work.
constexpr int kRecordsTriedFirst = 256;

}  // namespace

DosStatus RecordScan::start(int first, int last, std::vector<LikeFilter> likes) {
  block_.first = 0;
  record_ = nullptr;
  n_ = first;
  last_ = last;
  likes_ = std::move(likes);
  tested_ = passed_ = 0;
  return pass_over_unmatched();
}

DosStatus RecordScan::next() {
  ++n_;
  record_ = nullptr;
  return pass_over_unmatched();
}

DosStatus RecordScan::read() {
  if (record_ != nullptr) return dos::ok;
  std::string_view record;
  if (const DosStatus error = table_->record(block_, written_, n_, last_, record); error != dos::ok)
    return error;
  record_ = record.data();
  return dos::ok;
}

DosStatus RecordScan::pass_over_unmatched() {
  for (; !likes_.empty() && n_ <= last_; ++n_, record_ = nullptr) {
    if (tested_ == kRecordsTriedFirst && passed_ * 2 > tested_) {
      likes_.clear();
      break;
    }
    if (const DosStatus error = read(); error != dos::ok) return error;
    ++tested_;
    if (std::all_of(likes_.begin(), likes_.end(), [&](const LikeFilter& like) {
          return like.may_match(table_->column_bytes(record_, like.column()));
        })) {
      ++passed_;
      break;
    }
  }
  return dos::ok;
}

DosStatus RecordScan::column_text(std::size_t c, const char*& text) {
  if (const DosStatus error = read(); error != dos::ok) return error;
  table_->column_text(record_, c, text_.data());
  text = text_.data();
  return dos::ok;
}

}  // namespace kor9
