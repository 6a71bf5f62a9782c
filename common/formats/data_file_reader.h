#pragma once
// A data file read without a screen: opened by drive and name (or by a host
// path), its header checked, its display screen found by the one rule (the
// data file's drive, then the current drive), its records walked in blocks.
// It answers results and DOS error numbers; it shows nothing and sounds
// nothing. A failure the disk meets goes to whatever error handler the
// program has installed, as every disk failure does; a tool has none.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/data_file_format.h"
#include "common/formats/display_screen_file.h"
#include "common/formats/form_screen.h"
#include "common/formats/read_result.h"
#include "platform/disk.h"
#include "platform/dos_error.h"
#include "platform/file.h"
#include "platform/retry.h"

namespace kor9 {

class HostDrives;

// The most bytes a block of records holds; memory stays the same whatever
// the file size.
inline constexpr std::size_t kRecordBlockBytes = std::size_t{1} << 20;

// How many records of record_length bytes a block holds (at least 1).
int records_per_block(int record_length);

// What the first 32 bytes of an open file came to.
enum class HeaderCheck {
  valid,      // a data file's header: record length, last record number and screen name taken
  not_valid,  // no data file (the file is closed)
  failed,     // reading it failed (the file is closed)
};

struct HeaderReading {
  HeaderCheck check = HeaderCheck::failed;
  DosStatus error = dos::ok;  // of the read that failed
  std::string problem;        // why the header is no data file's
};

// The header of an open data file, checked against the file's size (given
// back in size when asked for): the read's error, or ok with header set
// (read, or refused with the reason). Tried once.
DosStatus read_data_file_header(File& file, ReadResult<DataFileHeader>& header,
                                std::uint64_t* size = nullptr);

// Records held a block at a time: count of them from record first on.
struct RecordBlock {
  int first = 0;  // 0: none held
  int count = 0;
  std::string bytes;

  bool holds(int n) const { return first > 0 && n >= first && n - first < count; }
  // Record n, which the block holds, of record_length bytes.
  std::string_view record(int n, int record_length) const {
    const auto length = static_cast<std::size_t>(record_length);
    return std::string_view(bytes).substr(static_cast<std::size_t>(n - first) * length, length);
  }
};

class DataFileReader {
 public:
  DataFileReader() = default;
  explicit DataFileReader(StepRetry retry) : retry_(std::move(retry)) {}
  DataFileReader(DataFileReader&&) = default;
  DataFileReader& operator=(DataFileReader&&) = default;

  // Opens drive:name.ada (name without its extension, which a caller given
  // the name with one may spell as given) in mode, closing the file open
  // before, once a change its journal tells of was settled
  // (settle_journal). Answers the DOS error.
  DosStatus open(Disk& disk, char drive, std::string_view name, OpenMode mode = OpenMode::read,
                 std::string_view extension = ".ada");
  // Opens the data file at a host path for reading, its folder taken as a
  // drive of drives.
  DosStatus open(HostDrives& drives, const std::filesystem::path& path);
  void close() { file_.close(); }

  // Reads and checks the header of the open file (a record length of 1 to
  // 9900, a last record number of 1 to 32767, a file that holds the header).
  HeaderReading read_header();
  // The file's size when its header was read.
  std::uint64_t file_size() const { return file_size_; }

  // The display screen named in the header, by the one rule: on the data
  // file's drive, else (when it is not there) on the current drive.
  DisplayScreenLookup find_display_screen(Disk& disk) const;

  // Reads count records from record first (counted from 1) into out; bytes
  // missing at the end of a short file read as blanks. Answers the DOS error.
  DosStatus read_records(int first, int count, std::string& out);

  // The block walk: into block, the records from n on, as many as a block
  // holds, up to last (at least record n). Answers the DOS error.
  DosStatus read_block(RecordBlock& block, int n, int last);
  // Record n (of 1 to last) for a reader that goes from record to record:
  // from block when it holds it, else from the block read from n on. The
  // view lasts until block is read again.
  DosStatus record(RecordBlock& block, int n, int last, std::string_view& out) {
    if (!block.holds(n))
      if (const DosStatus error = read_block(block, n, last); error != dos::ok) return error;
    out = block.record(n, record_length_);
    return dos::ok;
  }

  // Hands the records first to last to visit a block at a time, as
  // visit(first record number, record count, block bytes); visit answers
  // false to stop. Answers the DOS error of a read that failed, or ok.
  template <typename Visit>
  DosStatus for_each_block(int first, int last, Visit visit) {
    if (record_length_ < 1) return dos::ok;
    for (int n = std::max(first, 1); n <= last; n += block_.count) {
      if (const DosStatus error = read_block(block_, n, last); error != dos::ok) return error;
      if (!visit(n, block_.count, std::string_view(block_.bytes))) return dos::ok;
    }
    return dos::ok;
  }

  // The same a record at a time, as visit(record number, record bytes).
  template <typename Visit>
  DosStatus for_each_record(int first, int last, Visit visit) {
    const auto length = static_cast<std::size_t>(record_length_);
    return for_each_block(first, last, [&](int n, int count, std::string_view block) {
      for (int i = 0; i < count; ++i) {
        if (!visit(n + i, block.substr(static_cast<std::size_t>(i) * length, length))) return false;
      }
      return true;
    });
  }

  // Every data record, 2 to the last record number.
  template <typename Visit>
  DosStatus for_each_data_record(Visit visit) {
    return for_each_record(2, last_record_number_, visit);
  }

  bool is_open() const { return file_.is_open(); }
  char drive() const { return drive_; }
  const std::string& name() const { return name_; }
  int record_length() const { return record_length_; }
  int last_record_number() const { return last_record_number_; }
  // A record added since the header was read.
  void set_last_record_number(int n) { last_record_number_ = n; }
  const std::string& screen_name() const { return screen_name_; }
  File& file() { return file_; }

  // The fields' values in a record: views into record, each its field's
  // width or what the record holds of it.
  void values(std::string_view record, std::vector<std::string_view>& out) const {
    record_values(record, widths_, out);
  }
  // The field widths records are read with, from the display screen.
  void set_widths(std::vector<int> widths) { widths_ = std::move(widths); }
  const std::vector<int>& widths() const { return widths_; }

 private:
  // Tries step as the reader's retry says.
  DosStatus attempt(const std::function<DosStatus()>& step) const { return retry_ ? retry_(step) : step(); }

  StepRetry retry_;
  File file_;
  char drive_ = 'A';
  std::string name_;
  int record_length_ = kHeaderSize;
  int last_record_number_ = 1;
  std::string screen_name_;
  std::uint64_t file_size_ = 0;
  std::vector<int> widths_;
  RecordBlock block_;
};

}  // namespace kor9
