#pragma once
// The out file (".OUT") of a print run: every byte the print form makes, and
// one byte 26 at the close. It is written under a temporary name in its
// folder and takes its name only when the run is through, so a cancelled or
// failed run leaves an earlier file of that name as it was, and a new name
// leaves no file at all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/disk.h"

namespace kor9 {

class OutFile {
 public:
  // Starts the file for drive:name; nothing of that name changes yet. An
  // earlier one is dropped. if_taken: what a file under the name at the
  // finish means.
  DosStatus create(Disk& disk, char drive, std::string_view name, NameTaken if_taken);
  bool is_open() const { return replacement_.pending(); }
  // Takes bytes (a line's text and its line end, each straight into the
  // block), or answers the error (after the error handler) of the writing
  // that made room for them, in which case none of them were taken and the
  // same bytes may be offered again.
  DosStatus write(std::string_view bytes, std::string_view line_end = {}) {
    // Nearly every line fits the block being gathered: that stays inline.
    if (buffer_.size() + bytes.size() + line_end.size() <= kBlockSize) {
      buffer_.append(bytes);
      buffer_.append(line_end);
      return dos::ok;
    }
    return write_past_block(bytes, line_end);
  }
  // The closing byte 26, everything flushed, and the file under its name.
  DosStatus finish();
  // The run did not get through: the name keeps what it had.
  void discard();

 private:
  // Lines are gathered and written in blocks of this size; the file is
  // flushed to disk once, before it takes its name.
  static constexpr std::size_t kBlockSize = 1 << 20;

  DosStatus flush();
  DosStatus write_past_block(std::string_view bytes, std::string_view line_end);

  Replacement replacement_;
  std::string buffer_;
  std::uint64_t offset_ = 0;
};

}  // namespace kor9
