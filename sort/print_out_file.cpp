#include "sort/print_out_file.h"

#include "common/formats/text_lines.h"

namespace kor9 {

int OutFile::create(Disk& disk, char drive, std::string_view name, NameTaken if_taken) {
  discard();
  buffer_.reserve(kBlockSize);
  return disk.begin_replace(drive, name, replacement_, if_taken);
}

int OutFile::flush() {
  if (buffer_.empty()) return 0;
  // Written at its own offset, a block that failed part way is written
  // whole again by the next try.
  if (const int error = replacement_.write_unflushed_at(offset_, buffer_); error != 0) return error;
  offset_ += buffer_.size();
  buffer_.clear();
  return 0;
}

int OutFile::write_past_block(std::string_view bytes, std::string_view line_end) {
  if (const int error = flush(); error != 0) return error;
  if (bytes.size() + line_end.size() <= kBlockSize) {
    buffer_.append(bytes);
    buffer_.append(line_end);
    return 0;
  }
  // A line longer than a block goes out by itself; it is taken only when
  // its line end has gone too.
  if (const int error = replacement_.write_unflushed_at(offset_, bytes); error != 0) return error;
  if (!line_end.empty()) {
    if (const int error = replacement_.write_unflushed_at(offset_ + bytes.size(), line_end); error != 0)
      return error;
  }
  offset_ += bytes.size() + line_end.size();
  return 0;
}

int OutFile::finish() {
  buffer_ += kEndOfFile;
  if (const int error = flush(); error != 0) {
    discard();
    return error;
  }
  const int error = replacement_.commit();
  offset_ = 0;
  return error;
}

void OutFile::discard() {
  replacement_.discard();
  buffer_.clear();
  offset_ = 0;
}

}  // namespace kor9
