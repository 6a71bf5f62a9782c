// Any bytes as a data file and the journal beside it, settled as every
// program settles it before it opens the file. The first two bytes give the
// data file's length; with the low bit of the third set, the rest is made
// into a journal with its checksum right (built below). Afterwards
// the journal is gone unless it was no journal at all, and the data file is
// what putting the journal back gives when the journal fits it, else as it
// was. Settling may not fail: the files are there and may be written.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "common/formats/data_file_journal.h"
#include "common/formats/data_file_journal_format.h"
#include "common/formats/host_drives.h"
#include "fuzz/run_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path& base() {
  static const kor9::fuzzing::RunFolder folder("journal");
  return folder.path;
}

void put(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::uint64_t number(std::string_view& bytes, int length) {
  std::uint64_t value = 0;
  for (int i = 0; i < length && !bytes.empty(); ++i) {
    value |= std::uint64_t{static_cast<unsigned char>(bytes.front())} << (8 * i);
    bytes.remove_prefix(1);
  }
  return value;
}

// A journal of the input's numbers and bytes, encoded with its checksum
// right, so that what the checksum guards is reached: the old size (2
// bytes), the header after (32), then pieces of an offset (2), a length (1)
// and bytes. The pieces may overlap or lie past the old size.
kor9::DataFileJournal built(std::string_view bytes) {
  kor9::DataFileJournal journal;
  journal.size_before = number(bytes, 2);
  journal.header_after = std::string(bytes.substr(0, std::min<std::size_t>(32, bytes.size())));
  bytes.remove_prefix(journal.header_after.size());
  while (!bytes.empty()) {
    kor9::JournalPiece& piece = journal.pieces.emplace_back();
    piece.offset = number(bytes, 2);
    const std::size_t length = std::min<std::size_t>(number(bytes, 1), bytes.size());
    piece.bytes = std::string(bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
  return journal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 3, size - 3);
  const std::size_t split = std::min<std::size_t>(data[0] | (data[1] << 8), input.size());
  const std::string data_file(input.substr(0, split));
  std::string journal_bytes(input.substr(split));
  if ((data[2] & 1) != 0) journal_bytes = kor9::encode_journal(built(journal_bytes));
  const fs::path data_path = base() / "A" / "T.ADA";
  const fs::path journal_path = base() / "A" / ("T.ADA" + std::string(kor9::kJournalSuffix));
  put(data_path, data_file);
  put(journal_path, journal_bytes);

  kor9::DataFileJournal journal;
  const kor9::JournalKind kind = kor9::decode_journal(journal_bytes, journal);
  std::string expected = data_file;
  if (kind == kor9::JournalKind::journal &&
      kor9::journal_fits(journal, std::string_view(data_file).substr(0, 32), data_file.size()))
    kor9::apply_journal(journal, expected);

  kor9::HostDrives drives(base());
  if (kor9::settle_journal(drives.disk(), 'A', "T.ADA") != kor9::dos::ok) std::abort();
  if (fs::exists(journal_path) != (kind == kor9::JournalKind::not_a_journal)) std::abort();
  if (contents(data_path) != expected) std::abort();
  return 0;
}
