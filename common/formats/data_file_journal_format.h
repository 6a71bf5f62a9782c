#pragma once
// The rollback journal of a change made to a data file in place, at byte
// level. Before a change of records overwrites anything, the bytes it is
// about to overwrite are saved in the journal beside the data file; once
// the change is whole the journal goes. A journal that is found once its
// writer is gone puts the data file back as it was before the change.
//
// Layout (numbers are unsigned, little-endian; bytes counted from 1):
//   1-8     "KOR9JNL1"
//   9-16    the data file's size before the change
//   17-48   the first 32 bytes of the header record the change leaves
//   49-52   the number of pieces
//   then each piece: its offset in the data file (8 bytes), its length
//           (4 bytes) and the bytes the data file held there before
//   last 8  a 64-bit FNV-1a checksum of every byte before it
// The first piece is record 1 (the header) from offset 0; the pieces follow
// in the file's order without overlapping, all within the old size. Bytes
// the change adds past the old end (new records) are not saved: cutting the
// file to its old size takes them away.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kor9 {

inline constexpr std::string_view kJournalMagic = "KOR9JNL1";

struct JournalPiece {
  std::uint64_t offset = 0;
  std::string bytes;  // as they were before the change
};

struct DataFileJournal {
  std::uint64_t size_before = 0;
  std::string header_after;  // the header's first 32 bytes after the change
  std::vector<JournalPiece> pieces;
};

std::string encode_journal(const DataFileJournal& journal);

// What a file of a journal's name holds.
enum class JournalKind {
  journal,        // whole: journal is set
  damaged,        // ours (it begins with the magic) but cut short, lengthened or changed
  not_a_journal,  // someone else's bytes, which are left alone
};
JournalKind decode_journal(std::string_view bytes, DataFileJournal& journal);

// Whether the journal was written for a data file of file_size bytes whose
// header's first 32 bytes are now header: a change only ever lengthens the
// file, and its header is the one from before the change or the one after.
// A file that took the data file's name since has neither.
bool journal_fits(const DataFileJournal& journal, std::string_view header, std::uint64_t file_size);

// The bytes of a data file that the journal fits as the journal puts them
// back: each piece over them, then cut to the old size.
void apply_journal(const DataFileJournal& journal, std::string& data);

}  // namespace kor9
