#pragma once
// Copying one file from a drive to another, or from one diskette to another
// in the same drive, pass by pass through memory, after the copy menu has
// chosen it. The destination is written under a temporary name on its drive
// and takes the file's name only once the last pass is on disk, so a copy
// that does not finish leaves the destination as it was, and a copy onto
// its own source changes nothing.
#include <string>

#include "common/program.h"
#include "main/file_kinds.h"

namespace kor9 {

struct CopyOrder {
  FileKind kind;
  char source = 'A';       // drive letters in capitals
  char destination = 'B';  // the same drive, or one naming the same folder: the diskettes are swapped
  std::string name;        // as typed, without the extension
};

// The whole copy, from opening the source to "Copy completed - " or
// "Copy NOT completed - " and its key; returns for the copy menu.
void copy_file(Program& program, const CopyOrder& order);

// What one pass holds at most: ten buffers of at most 32766 bytes, each
// taking records while it holds less than 32766 bytes less one record, so a
// pass always holds at least one record.
inline constexpr int pass_buffers = 10;
inline constexpr int buffer_bytes = 32766;
inline int records_per_buffer(int record_length) { return (buffer_bytes - 1) / record_length; }

}  // namespace kor9
