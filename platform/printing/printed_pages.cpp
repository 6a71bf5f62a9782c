#include "platform/printed_pages.h"

namespace kor9 {

namespace {

constexpr std::uint8_t nul = 0, bel = 7, bs = 8, ht = 9, lf = 10, ff = 12, cr = 13, si = 15, dc2 = 18,
                       can = 24, esc = 27, del = 127;
constexpr std::uint8_t nbsp = 255;  // the PC set's blank beside the space

// Sequences that end at a NUL (tab stop lists) are never longer than this.
constexpr std::size_t longest_list = 64;

// How long the ESC sequence that starts with seq (the bytes after ESC) is,
// counted after ESC: a length, 0 while its first bytes do not tell yet, or
// until_nul for a list that a NUL ends.
constexpr std::uint32_t until_nul = 0xffffffff;

std::uint32_t count_at(std::string_view seq, std::size_t at) {
  return static_cast<std::uint8_t>(seq[at]) + 256u * static_cast<std::uint8_t>(seq[at + 1]);
}

std::uint32_t sequence_length(std::string_view seq) {
  const char command = seq[0];
  switch (command) {
    // One parameter: spacing, margins, page length in lines, modes, tables.
    case '3':
    case 'A':
    case 'J':
    case 'j':
    case 'N':
    case 'Q':
    case 'l':
    case '-':
    case 'W':
    case 'S':
    case 'U':
    case 'x':
    case 'k':
    case 'p':
    case '!':
    case 'R':
    case 't':
    case 'I':
    case 's':
    case 'q':
    case 'a':
    case 'r':
    case 'w':
    case 'i':
    case '%':
    case '+':
    case 'h':
    case '/':
      return 2;
    case 'e':
    case 'f':
    case '$':
    case '\\':
    case 'c':
      return 3;
    case ':':
      return 4;
    case 'C':  // page length in lines (C n) or in inches (C NUL n)
      if (seq.size() < 2) return 0;
      return seq[1] == 0 ? 3 : 2;
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':  // bit images: count, then the columns
      return seq.size() < 3 ? 0 : 3 + count_at(seq, 1);
    case '^':  // nine-dot image: two bytes a column
      return seq.size() < 4 ? 0 : 4 + 2 * count_at(seq, 2);
    case '*': {  // image of mode m: one, three or six bytes a column
      if (seq.size() < 4) return 0;
      const auto mode = static_cast<std::uint8_t>(seq[1]);
      const std::uint32_t bytes = mode >= 71 ? 6 : mode >= 32 ? 3 : 1;
      return 4 + bytes * count_at(seq, 2);
    }
    case '&': {  // characters defined: NUL, first, last, then 12 bytes each
      if (seq.size() < 4) return 0;
      const auto first = static_cast<std::uint8_t>(seq[2]);
      const auto last = static_cast<std::uint8_t>(seq[3]);
      return 4 + (last >= first ? 12u * (last - first + 1u) : 0u);
    }
    case '(':  // extended command: letter, count, data
      return seq.size() < 4 ? 0 : 4 + count_at(seq, 2);
    case 'B':
    case 'D':  // tab stops, a NUL after the last
      return until_nul;
    case 'b':  // channel, then its tab stops
      return seq.size() < 2 ? 0 : until_nul;
    default:  // the rest have no parameter
      return 1;
  }
}

}  // namespace

void PageEmulation::feed(std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (skipping_ > 0) {
      --skipping_;
    } else if (in_sequence_) {
      escape(byte);
    } else {
      take(byte);
    }
  }
}

void PageEmulation::escape(std::uint8_t byte) {
  sequence_ += static_cast<char>(byte);
  const std::uint32_t length = sequence_length(sequence_);
  if (length == until_nul) {
    // The list's first byte is a channel for 'b', not an end.
    const std::size_t list_start = sequence_[0] == 'b' ? 2 : 1;
    if (sequence_.size() <= list_start || (byte != nul && sequence_.size() < longest_list)) return;
  } else if (length == 0 || sequence_.size() < length) {
    // Long images are skipped without being kept.
    if (length > sequence_.size() && sequence_.size() >= 3) {
      skipping_ = length - static_cast<std::uint32_t>(sequence_.size());
      in_sequence_ = false;
      sequence_.clear();
    }
    return;
  }
  const char command = sequence_[0];
  in_sequence_ = false;
  sequence_.clear();
  if (command == '0') line_pitch_ = units_per_inch_down / 8;
  if (command == '2') line_pitch_ = units_per_inch_down / 6;
  if (command == static_cast<char>(si)) condensed_ = true;
}

void PageEmulation::take(std::uint8_t byte) {
  switch (byte) {
    case nul:
    case bel:
    case can:
    case del:
      return;
    case esc:
      in_sequence_ = true;
      return;
    case cr:
      across_ = 0;
      if (auto_line_feed_) line_feed();
      return;
    case lf:
      line_feed();
      return;
    case ff:
      ++page_;
      down_ = 0;
      line_ = 0;
      across_ = 0;
      return;
    case bs:
      across_ = across_ >= pitch() ? across_ - pitch() : 0;
      return;
    case ht: {
      const int columns = across_ / pitch();
      across_ = (columns / 8 + 1) * 8 * pitch();
      return;
    }
    case si:
      condensed_ = true;
      return;
    case dc2:
      condensed_ = false;
      return;
    default:
      print(byte);
  }
}

void PageEmulation::line_feed() {
  across_ = 0;
  down_ += line_pitch_;
  if (lines_per_page_ > 0) {
    if (++line_ < lines_per_page_) return;
    down_ = 0;
    line_ = 0;
    ++page_;
  } else if (down_ >= form_length) {
    down_ -= form_length;
    ++page_;
  }
}

void PageEmulation::print(std::uint8_t byte) {
  const int width = pitch();
  if (byte != ' ' && byte != nbsp && across_ + width <= widest_line) {
    if (pages_.size() <= static_cast<std::size_t>(page_)) pages_.resize(static_cast<std::size_t>(page_) + 1);
    pages_[static_cast<std::size_t>(page_)].characters.push_back(
        PrintedCharacter{across_, down_, width, byte, line_pitch_});
  }
  if (across_ < widest_line) across_ += width;
}

std::vector<PrintedPage> PageEmulation::pages() const {
  if (pages_.empty()) return {PrintedPage{}};
  return pages_;
}

}  // namespace kor9
