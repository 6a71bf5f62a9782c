#pragma once
// Where the table reads a data file's records: a block of them at a time
// through the block reader the programs' scans use, so that a scan of the
// whole file makes few reads; a record that the connection's transaction
// has changed or added is read from its changes. The one place the module
// reads records.
#include <string>
#include <string_view>

#include "platform/file.h"
#include "sqlite/file_share.h"

namespace kor9 {

class RecordReader {
 public:
  // file and share must outlive the reader; owner is the connection that
  // reads.
  RecordReader(File& file, int record_length, const FileShare& share, const void* owner)
      : file_(&file), record_length_(record_length), share_(&share), owner_(owner) {}

  // Record n (2 to last) as its record length of bytes; a block from n on,
  // up to last, is read when n is not in the one held. Answers ok or the DOS
  // error of the read. The view lasts until the next call.
  DosStatus record(int n, int last, std::string_view& out);
  // Drops the block held: the next record is read from the file again.
  void forget() { block_first_ = 0; }

 private:
  File* file_;
  int record_length_;
  const FileShare* share_;
  const void* owner_;
  std::string block_;
  int block_first_ = 0;  // 0: nothing held
  int block_count_ = 0;
};

}  // namespace kor9
