/*
 * Opens a data file, takes the facts of its header and reads its records in bulk. A caller opens
 * first, then calls read_header, because the record length kept there sets the offsets and sizes
 * of the later reads. Opening and record reads go through the reader's retry, while the header is
 * read directly.
 */
#include "common/formats/data_file_reader.h"

#include "common/formats/data_file_journal.h"
#include "common/formats/host_drives.h"

namespace kor9 {

// At 9900 bytes a record, 1048576 / 9900 gives 105 records; the inner max keeps a length of 0 from
// dividing by zero.
int records_per_block(int record_length) {
  return static_cast<int>(
      std::max<std::size_t>(1, kRecordBlockBytes / static_cast<std::size_t>(std::max(record_length, 1))));
}

DosStatus DataFileReader::open(Disk& disk, char drive, std::string_view name, OpenMode mode,
                               std::string_view extension) {
  drive_ = drive;
  name_ = std::string(name);
  const std::string file_name = name_ + std::string(extension);
  return attempt([&] {
    // Closing is part of the step, so each retry starts without the earlier file and settles the
    // journal again.
    close();
    // A change a killed writer left half made is undone before any read.
    if (const DosStatus error = settle_journal(disk, drive_, file_name); error != dos::ok) return error;
    return disk.open(drive_, file_name, mode, file_);
  });
}

DosStatus DataFileReader::open(HostDrives& drives, const std::filesystem::path& path) {
  char drive = 'A';
  if (const DosStatus error = drives.drive_for(path.parent_path(), drive); error != dos::ok) return error;
  // The stem drops the path's extension, and the other open adds its default one.
  return open(drives.disk(), drive, path.stem().string());
}

DosStatus read_data_file_header(File& file, ReadResult<DataFileHeader>& header, std::uint64_t* size) {
  std::string first;
  std::uint64_t bytes = 0;
  if (const DosStatus error = file.size(bytes); error != dos::ok) return error;
  if (const DosStatus error = file.read_at(0, kHeaderSize, first); error != dos::ok) return error;
  if (size) *size = bytes;
  header = decode_data_file_header(first, bytes);
  return dos::ok;
}

HeaderReading DataFileReader::read_header() {
  HeaderReading reading;
  ReadResult<DataFileHeader> header = ReadResult<DataFileHeader>::refuse("not read");
  // A placeholder that read_data_file_header replaces once both of its reads succeed.
  file_size_ = 0;
  reading.error = read_data_file_header(file_, header, &file_size_);
  if (reading.error != dos::ok) {
    close();
    return reading;
  }
  if (!header) {
    close();
    reading.check = HeaderCheck::not_valid;
    reading.problem = header.reason;
    return reading;
  }
  // Reached only with a valid header; after a failure or refusal these members keep their earlier
  // values.
  record_length_ = header->record_length;
  last_record_number_ = nearest_record_number(header->last_record_number);
  screen_name_ = header->display_screen_name;
  reading.check = HeaderCheck::valid;
  return reading;
}

DisplayScreenLookup DataFileReader::find_display_screen(Disk& disk) const {
  return kor9::find_display_screen(disk, drive_, disk.current_drive(), screen_name_ + ".dsp", retry_);
}

DosStatus DataFileReader::read_records(int first, int count, std::string& out) {
  const std::size_t want =
      static_cast<std::size_t>(std::max(count, 0)) * static_cast<std::size_t>(std::max(record_length_, 0));
  if (const DosStatus error =
          attempt([&] { return file_.read_at(record_offset(first, record_length_), want, out); });
      error != dos::ok)
    return error;
  // A short read leaves out smaller than asked; filling it up lets callers slice every record at
  // full length.
  out.resize(want, ' ');
  return dos::ok;
}

DosStatus DataFileReader::read_block(RecordBlock& block, int n, int last) {
  // With 9900-byte records, n = 100 and last = 150, this takes 51 records, not 105. An n past last
  // still asks for one.
  const int count = std::max(1, std::min(records_per_block(record_length_), last - n + 1));
  // Marks the block empty during the read, so after a failure holds() cannot claim records whose
  // bytes may be gone.
  block.first = 0;
  if (const DosStatus error = read_records(n, count, block.bytes); error != dos::ok) return error;
  block.first = n;
  block.count = count;
  return dos::ok;
}

}  // namespace kor9
