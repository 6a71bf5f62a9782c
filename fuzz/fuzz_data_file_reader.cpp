// Any bytes as a data file on a drive, opened as the tools open it (refused
// with a reason, or opened with its screen's widths) and read as the scans
// read it: its header checked, its display screen looked for, every record
// walked in blocks. A record is always the record length, its values never
// longer than their widths, and every record from 2 to the last is visited
// once, in order.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/checked_data_file.h"
#include "common/formats/data_file_reader.h"
#include "common/formats/host_drives.h"
#include "fuzz/run_folder.h"

namespace {

namespace fs = std::filesystem;

// The run's folder, with a display screen on drive A that an input may
// name.
const fs::path& base() {
  static const kor9::fuzzing::RunFolder folder("reader");
  static const bool screen_written = [] {
    std::ofstream(folder.path / "A" / "SCREEN.DSP", std::ios::binary)
        << kor9::write_display_screen({{"NAME", 1, 1, 10}, {"CITY", 2, 1, 20}});
    return true;
  }();
  (void)screen_written;
  return folder.path;
}

// Walking more bytes than this of blank padding past a short file's end
// tells nothing new and only slows the run.
constexpr std::uint64_t kMostBytesWalked = std::uint64_t{4} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(base() / "A" / "T.ADA", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  kor9::HostDrives drives(base());
  const kor9::ReadResult<kor9::CheckedDataFile> checked =
      kor9::open_checked_data_file(drives.disk(), {{'A', "T", "T"}, {}, 'A', "here"});
  if (checked ? checked->reader.widths() != checked->screen.widths() ||
                    kor9::record_length_for(checked->screen) != checked->reader.record_length()
              : checked.reason.empty())
    std::abort();
  kor9::DataFileReader file;
  if (file.open(drives.disk(), 'A', "T") != kor9::dos::ok) std::abort();
  const kor9::HeaderReading header = file.read_header();
  if (header.check != kor9::HeaderCheck::valid) {
    if (header.check == kor9::HeaderCheck::not_valid && header.problem.empty()) std::abort();
    return 0;
  }
  // Found or not, the lookup says why.
  const kor9::DisplayScreenLookup lookup = file.find_display_screen(drives.disk());
  if (lookup.error == kor9::dos::ok &&
      (!lookup.opened || (!lookup.found.screen && lookup.found.screen.reason.empty())))
    std::abort();
  std::vector<int> widths{10, 20};
  if (lookup.error == kor9::dos::ok && lookup.found.screen) widths = lookup.found.screen->widths();
  // Widths of the input's own as well, so that fields past the record's end are walked too.
  if (size > 0) widths.push_back(static_cast<signed char>(data[size - 1]));
  file.set_widths(widths);
  const auto length = static_cast<std::size_t>(file.record_length());
  if (static_cast<std::uint64_t>(file.last_record_number()) * length > kMostBytesWalked) return 0;
  int expected = 2;
  std::vector<std::string_view> values;
  const kor9::DosStatus error = file.for_each_data_record([&](int number, std::string_view bytes) {
    if (number != expected++ || bytes.size() != length) std::abort();
    file.values(bytes, values);
    if (values.size() != widths.size()) std::abort();
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (values[i].size() > static_cast<std::size_t>(std::max(widths[i], 0))) std::abort();
    }
    return true;
  });
  if (error != kor9::dos::ok || expected != std::max(file.last_record_number() + 1, 2)) std::abort();
  return 0;
}
