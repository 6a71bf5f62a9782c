#include "common/formats/data_file_journal.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/formats/data_file_format.h"
#include "common/formats/data_file_writes.h"
#include "platform/dos_error.h"

namespace kor9 {

namespace {

// Every record of the largest data file with the heads of its pieces: a
// file of the journal's name that is longer is no journal of ours.
constexpr std::size_t kMostJournalBytes =
    static_cast<std::size_t>(kMaxRecordNumber) * (kMaxRecordLength + 12) + 64;

// The ranges of a data file of size bytes that the changes overwrite:
// record 1 (the header) and each changed record, within the size, joined
// where they meet.
std::vector<std::pair<std::uint64_t, std::uint64_t>> overwritten(const RecordChanges& changes,
                                                                 std::uint64_t size) {
  const auto length = static_cast<std::uint64_t>(changes.record_length);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges{{0, std::min(length, size)}};
  for (const auto& [n, record] : changes.records) {
    const std::uint64_t start = record_offset(n, changes.record_length);
    if (start >= size) continue;
    const std::uint64_t end = std::min(start + length, size);
    if (ranges.back().second == start)
      ranges.back().second = end;
    else
      ranges.emplace_back(start, end);
  }
  return ranges;
}

// The records in runs of neighbours, a write for each run.
DosStatus write_records(File& file, const RecordChanges& changes, std::uint64_t old_size) {
  std::string run;
  for (auto it = changes.records.begin(); it != changes.records.end();) {
    const int first = it->first;
    run.clear();
    for (int n = first; it != changes.records.end() && it->first == n; ++it, ++n) run += it->second;
    // Records that the header counts but a file cut short does not hold
    // read as blanks; they are written so, to stay blanks.
    if (record_offset(first, changes.record_length) > old_size)
      if (const DosStatus error = fill_blank_records_before(file, changes.record_length, first);
          error != dos::ok)
        return error;
    if (const DosStatus error = write_record_at(file, changes.record_length, first, run); error != dos::ok)
      return error;
  }
  return dos::ok;
}

// The old bytes written back and the bytes added cut off, on disk.
DosStatus put_back(File& file, const DataFileJournal& journal) {
  for (const JournalPiece& piece : journal.pieces)
    if (const DosStatus error = file.write_at(piece.offset, piece.bytes); error != dos::ok) return error;
  if (const DosStatus error = file.truncate(journal.size_before); error != dos::ok) return error;
  return file.sync();
}

}  // namespace

DosStatus write_journaled(Disk& disk, char drive, std::string_view name, File& file,
                          const RecordChanges& changes, DataFileJournal& journal) {
  std::uint64_t size = 0;
  if (const DosStatus error = file.size(size); error != dos::ok) return error;
  // Cut below its header since the lock was taken: no data file to change.
  if (size < static_cast<std::uint64_t>(kHeaderSize)) return dos::input_past_end;
  journal = DataFileJournal{};
  journal.size_before = size;
  for (const auto& [from, to] : overwritten(changes, size)) {
    JournalPiece& piece = journal.pieces.emplace_back();
    piece.offset = from;
    if (const DosStatus error = file.read_at(from, static_cast<std::size_t>(to - from), piece.bytes);
        error != dos::ok)
      return error;
  }
  const std::string header_before = journal.pieces.front().bytes.substr(0, kHeaderSize);
  // The stored number is rewritten only when it changes, as kor9data does.
  const bool counted = nearest_record_number(parse_data_file_header(header_before).last_record_number) !=
                       changes.last_record_number;
  journal.header_after = header_before;
  if (counted) store_last_record_number(journal.header_after, changes.last_record_number);
  // Opening settled any journal of ours, and the lock keeps other writers
  // out: a file of that name now is somebody else's, and stays.
  if (const DosStatus error =
          disk.replace_companion(drive, name, kJournalSuffix, encode_journal(journal), NameTaken::keep);
      error != dos::ok)
    return error;
  if (const DosStatus error = write_records(file, changes, size); error != dos::ok) return error;
  // The header's update flushes the records with it.
  if (counted) return write_last_record_number(file, changes.record_length, changes.last_record_number);
  return file.sync();
}

DosStatus end_journaled_commit(Disk& disk, char drive, std::string_view name) {
  return disk.remove_companion(drive, name, kJournalSuffix);
}

DosStatus undo_journaled_commit(Disk& disk, char drive, std::string_view name, File& file,
                                const DataFileJournal& journal) {
  // The commit's own journal may still be there, when its removal failed.
  if (const DosStatus error =
          disk.replace_companion(drive, name, kJournalSuffix, encode_journal(journal), NameTaken::replace);
      error != dos::ok)
    return error;
  if (const DosStatus error = put_back(file, journal); error != dos::ok) return error;
  return disk.remove_companion(drive, name, kJournalSuffix);
}

DosStatus settle_journal(Disk& disk, char drive, std::string_view name) {
  if (!disk.companion_exists(drive, name, kJournalSuffix)) return dos::ok;
  File file;
  if (const DosStatus error = disk.open(drive, name, OpenMode::random, file); error != dos::ok) return error;
  const File::Lock lock = file.try_lock();
  if (lock.error() != dos::ok) return lock.error();
  // Its writer is at work, and removes it when done.
  if (!lock.held()) return dos::ok;
  return settle_journal_held(disk, drive, name, file);
}

DosStatus settle_journal_held(Disk& disk, char drive, std::string_view name, File& file) {
  if (!disk.companion_exists(drive, name, kJournalSuffix)) return dos::ok;
  std::string bytes;
  if (const DosStatus error = disk.read_companion(drive, name, kJournalSuffix, bytes, kMostJournalBytes);
      error != dos::ok)
    return error;
  DataFileJournal journal;
  const JournalKind kind = decode_journal(bytes, journal);
  if (kind == JournalKind::not_a_journal) return dos::ok;
  if (kind == JournalKind::journal) {
    std::uint64_t size = 0;
    std::string header;
    if (const DosStatus error = file.size(size); error != dos::ok) return error;
    if (const DosStatus error = file.read_at(0, kHeaderSize, header); error != dos::ok) return error;
    if (journal_fits(journal, header, size))
      if (const DosStatus error = put_back(file, journal); error != dos::ok) return error;
  }
  // Put back, damaged, or another file's: it has nothing more to tell.
  return disk.remove_companion(drive, name, kJournalSuffix);
}

}  // namespace kor9
