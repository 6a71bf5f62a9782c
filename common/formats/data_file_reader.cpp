#include "common/formats/data_file_reader.h"

#include "common/formats/host_drives.h"

namespace kor9 {

int records_per_block(int record_length) {
  return static_cast<int>(
      std::max<std::size_t>(1, kRecordBlockBytes / static_cast<std::size_t>(std::max(record_length, 1))));
}

int read_form_screen_file(File& file, std::string& bytes, ReadResult<DisplayScreen>& screen) {
  if (const int error = file.read_all(bytes, kLargestDisplayScreen + 1); error != dos::ok) return error;
  screen = bytes.size() > kLargestDisplayScreen ? ReadResult<DisplayScreen>::refuse("far too large")
                                                : read_form_screen(bytes);
  return dos::ok;
}

int DataFileReader::open(Disk& disk, char drive, std::string_view name, OpenMode mode) {
  drive_ = drive;
  name_ = std::string(name);
  const std::string file_name = name_ + ".ada";
  return attempt([&] {
    close();
    return disk.open(drive_, file_name, mode, file_);
  });
}

int DataFileReader::open(HostDrives& drives, const std::filesystem::path& path) {
  char drive = 'A';
  if (const int error = drives.drive_for(path.parent_path(), drive); error != dos::ok) return error;
  return open(drives.disk(), drive, path.stem().string());
}

HeaderReading DataFileReader::read_header() {
  HeaderReading reading;
  std::string first;
  file_size_ = 0;
  reading.error = file_.read_at(0, kHeaderSize, first);
  if (reading.error == dos::ok) reading.error = file_.size(file_size_);
  if (reading.error != dos::ok) {
    close();
    return reading;
  }
  const ReadResult<DataFileHeader> header = decode_data_file_header(first, file_size_);
  if (!header) {
    close();
    reading.check = HeaderCheck::not_valid;
    reading.problem = header.reason;
    return reading;
  }
  record_length_ = header->record_length;
  last_record_number_ = nearest_record_number(header->last_record_number);
  screen_name_ = header->display_screen_name;
  reading.check = HeaderCheck::valid;
  return reading;
}

DisplayScreenLookup find_display_screen(Disk& disk, char data_drive, std::string_view file_name,
                                        const StepRetry& retry) {
  File screen_file;
  DisplayScreenLookup lookup;
  auto open_on = [&](char drive) {
    lookup.drive = drive;
    const std::function<int()> open = [&] {
      return disk.open(drive, file_name, OpenMode::read, screen_file);
    };
    return retry ? retry(open) : open();
  };
  lookup.error = open_on(data_drive);
  if (lookup.error == dos::file_not_found) {
    lookup.on_current_drive = true;
    lookup.error = open_on(disk.current_drive());
  }
  lookup.opened = lookup.error == dos::ok;
  if (lookup.opened) lookup.error = read_form_screen_file(screen_file, lookup.bytes, lookup.screen);
  return lookup;
}

DisplayScreenLookup DataFileReader::find_display_screen(Disk& disk) const {
  return kor9::find_display_screen(disk, drive_, screen_name_ + ".dsp", retry_);
}

int DataFileReader::read_records(int first, int count, std::string& out) {
  const std::size_t want =
      static_cast<std::size_t>(std::max(count, 0)) * static_cast<std::size_t>(std::max(record_length_, 0));
  const int error = attempt([&] { return file_.read_at(record_offset(first, record_length_), want, out); });
  if (error != dos::ok) return error;
  out.resize(want, ' ');
  return dos::ok;
}

}  // namespace kor9
