/*
 * Turns a rollback journal into bytes and back, and matches it to a data file. The encoder and
 * decoder share one fixed layout, so the offsets below must follow the order in which
 * encode_journal appends. Decoding tests the magic, then the length, then the checksum, and only
 * then trusts the numbers that read_pieces walks. A caller holding a decoded journal asks
 * journal_fits before the old bytes go back, since a sound journal may still belong to another
 * file.
 */
#include "common/formats/data_file_journal_format.h"

#include <algorithm>

#include "common/formats/data_file_format.h"

namespace kor9 {

namespace {

// Counted from 0: the size at 8, the header at 16, the piece count at 48 and the pieces from 52.
constexpr std::size_t kSizeAt = 8;
constexpr std::size_t kHeaderAt = 16;
constexpr std::size_t kCountAt = kHeaderAt + kHeaderSize;
constexpr std::size_t kPiecesAt = kCountAt + 4;
constexpr std::size_t kPieceHead = 12;
constexpr std::size_t kChecksumSize = 8;

// Lowest byte first, whatever the machine's byte order: 300 in two bytes becomes 2C 01. Higher
// bytes that do not fit are dropped.
void put_number(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t number_at(std::string_view bytes, std::size_t at, int length) {
  std::uint64_t value = 0;
  // Starts at the highest byte, the last one stored, so each shift makes room for the next lower
  // one.
  for (int i = length; i-- > 0;)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  // The cast keeps bytes from 80 hex up from being sign-extended, which would change the hash
  // where char is signed.
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

// The pieces from at on, each within the old size and after the one before;
// false when they do not hold together up to end.
bool read_pieces(std::string_view bytes, std::size_t at, std::size_t end, std::uint64_t count,
                 DataFileJournal& journal) {
  std::uint64_t next_free = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (end - at < kPieceHead) return false;
    const std::uint64_t offset = number_at(bytes, at, 8);
    const std::uint64_t length = number_at(bytes, at + 8, 4);
    at += kPieceHead;
    // The offset is tested before it is subtracted, so the unsigned difference cannot wrap. With
    // an old size of 100, a piece at 64 may hold 36 bytes at most.
    if (length > end - at || offset < next_free || offset > journal.size_before ||
        length > journal.size_before - offset)
      return false;
    journal.pieces.push_back({offset, std::string(bytes.substr(at, static_cast<std::size_t>(length)))});
    at += static_cast<std::size_t>(length);
    next_free = offset + length;
  }
  // Record 1 comes first, at least its header.
  return at == end && !journal.pieces.empty() && journal.pieces.front().offset == 0 &&
         journal.pieces.front().bytes.size() >= static_cast<std::size_t>(kHeaderSize);
}

}  // namespace

std::string encode_journal(const DataFileJournal& journal) {
  std::string out(kJournalMagic);
  put_number(out, journal.size_before, 8);
  std::string header = journal.header_after;
  // Keeps the count at its fixed offset even when header_after is shorter or longer.
  header.resize(kHeaderSize, '\0');
  out += header;
  put_number(out, journal.pieces.size(), 4);
  for (const JournalPiece& piece : journal.pieces) {
    put_number(out, piece.offset, 8);
    put_number(out, piece.bytes.size(), 4);
    out += piece.bytes;
  }
  put_number(out, checksum(out), 8);
  return out;
}

JournalKind decode_journal(std::string_view bytes, DataFileJournal& journal) {
  journal = DataFileJournal{};
  if (!bytes.starts_with(kJournalMagic)) return JournalKind::not_a_journal;
  // Without pieces a journal takes 60 bytes; anything shorter would make the reads below run past
  // the end.
  if (bytes.size() < kPiecesAt + kChecksumSize) return JournalKind::damaged;
  const std::size_t end = bytes.size() - kChecksumSize;
  if (checksum(bytes.substr(0, end)) != number_at(bytes, end, 8)) return JournalKind::damaged;
  journal.size_before = number_at(bytes, kSizeAt, 8);
  journal.header_after = std::string(bytes.substr(kHeaderAt, kHeaderSize));
  if (!read_pieces(bytes, kPiecesAt, end, number_at(bytes, kCountAt, 4), journal)) {
    // Drops the pieces read before the fault, so a damaged journal hands back nothing.
    journal = DataFileJournal{};
    return JournalKind::damaged;
  }
  return JournalKind::journal;
}

bool journal_fits(const DataFileJournal& journal, std::string_view header, std::uint64_t file_size) {
  if (journal.pieces.empty() || journal.size_before > file_size ||
      header.size() < static_cast<std::size_t>(kHeaderSize))
    return false;
  header = header.substr(0, kHeaderSize);
  // Either header can be there, because the writer may have stopped before or after updating it.
  return header == journal.header_after ||
         header == std::string_view(journal.pieces.front().bytes).substr(0, kHeaderSize);
}

void apply_journal(const DataFileJournal& journal, std::string& data) {
  // The pieces lie within the old size, which a file the journal fits holds.
  data.resize(static_cast<std::size_t>(std::min<std::uint64_t>(journal.size_before, data.size())));
  for (const JournalPiece& piece : journal.pieces) {
    if (piece.offset >= data.size()) continue;
    const auto offset = static_cast<std::size_t>(piece.offset);
    // Clips the piece so that data never grows: with 95 bytes left, a piece of 10 at offset 90
    // restores 5.
    const std::size_t length = std::min(piece.bytes.size(), data.size() - offset);
    data.replace(offset, length, piece.bytes, 0, length);
  }
}

}  // namespace kor9
