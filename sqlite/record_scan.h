#pragma once
// One cursor's walk over a table's records: the record numbers a query's
// rowid bounds leave, the LIKEs of its WHERE applied first to the records'
// bytes, the record at the cursor read only once a column of it is asked
// for (a query reads the records whose columns it uses), and a column's
// value turned into UTF-8 only when asked for.
#include <string>
#include <vector>

#include "common/formats/data_file_reader.h"
#include "platform/dos_error.h"
#include "sqlite/kor9_table.h"
#include "sqlite/like_filter.h"

namespace kor9 {

class RecordScan {
 public:
  explicit RecordScan(Kor9Table& table) : table_(&table), text_(table.most_text_bytes()) {}

  // A walk from record first to last, read afresh (another program may have
  // changed the file since the last), with the query's LIKEs; at the first
  // record they let through. Answers ok or the DOS error of a read.
  DosStatus start(int first, int last, std::vector<LikeFilter> likes);
  // At the next record the LIKEs let through.
  DosStatus next();
  bool at_end() const { return n_ > last_; }
  int record_number() const { return n_; }

  // Column c of the record at the cursor as UTF-8, ended by a zero byte,
  // into text; it lasts until the next call.
  DosStatus column_text(std::size_t c, const char*& text);

 private:
  // The record at the cursor, read when it is not yet.
  DosStatus read();
  // From the cursor on, the first record the LIKEs let through.
  DosStatus pass_over_unmatched();

  Kor9Table* table_;
  int n_ = 0;                     // the record number at the cursor
  int last_ = 0;                  // the last one the walk reaches
  const char* record_ = nullptr;  // of record n_, once read
  RecordBlock block_;             // the records read from the file
  std::string written_;           // record n_ as the connection's transaction wrote it
  std::vector<char> text_;        // a column's value in UTF-8
  std::vector<LikeFilter> likes_;
  int tested_ = 0;  // records the LIKEs were tried on in this walk
  int passed_ = 0;  // and let through
};

}  // namespace kor9
