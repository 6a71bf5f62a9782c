#include "sort/print_out_file.h"

#include "common/formats/text_lines.h"

namespace kor9 {

DosStatus OutFile::create(Disk& disk, char drive, std::string_view name, NameTaken if_taken) {
  discard();
  buffer_.reserve(kBlockSize);
  return disk.begin_replace(drive, name, replacement_, if_taken);
}

DosStatus OutFile::flush() {
  if (buffer_.empty()) return dos::ok;
  // Written at its own offset, a block that failed part way is written
  // whole again by the next try.
  if (const DosStatus error = replacement_.write_unflushed_at(offset_, buffer_); error != dos::ok)
    return error;
  offset_ += buffer_.size();
  buffer_.clear();
  return dos::ok;
}

DosStatus OutFile::write_past_block(std::string_view bytes, std::string_view line_end) {
  if (const DosStatus error = flush(); error != dos::ok) return error;
  if (bytes.size() + line_end.size() <= kBlockSize) {
    buffer_.append(bytes);
    buffer_.append(line_end);
    return dos::ok;
  }
  // A line longer than a block goes out by itself; it is taken only when
  // its line end has gone too.
  if (const DosStatus error = replacement_.write_unflushed_at(offset_, bytes); error != dos::ok) return error;
  if (!line_end.empty()) {
    if (const DosStatus error = replacement_.write_unflushed_at(offset_ + bytes.size(), line_end);
        error != dos::ok)
      return error;
  }
  offset_ += bytes.size() + line_end.size();
  return dos::ok;
}

DosStatus OutFile::finish() {
  buffer_ += kEndOfFile;
  if (const DosStatus error = flush(); error != dos::ok) {
    discard();
    return error;
  }
  const DosStatus error = replacement_.commit();
  offset_ = 0;
  return error;
}

void OutFile::discard() {
  replacement_.discard();
  buffer_.clear();
  offset_ = 0;
}

}  // namespace kor9
