#pragma once
// A field's bytes as a scan looks at them, eight at a time: every value a
// query asks for, or filters on, goes through them.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kor9 {

namespace value_bytes {

inline constexpr std::uint64_t each_byte = 0x0101010101010101;
inline constexpr std::uint64_t high_bits = 0x8080808080808080;

inline std::uint64_t word_at(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether a word holds a byte that is no printable ASCII: one below 32
// borrows into its high bit, one above 126 carries into it or has it.
inline bool outside_ascii(std::uint64_t word) {
  return ((((word - 32 * each_byte) & ~word) | (word + each_byte) | word) & high_bits) != 0;
}

}  // namespace value_bytes

// The length of value without the blanks that pad it.
inline std::size_t without_padding(const char* value, std::size_t size) {
  using namespace value_bytes;
  for (; size >= 8; size -= 8) {
    const std::uint64_t other = word_at(value + size - 8) ^ (' ' * each_byte);
    if (other == 0) continue;
    // The last byte in memory that is no blank: the word's highest byte
    // that is not zero, or its lowest on a big-endian machine.
    const int last = std::endian::native == std::endian::little ? (63 - std::countl_zero(other)) / 8
                                                                : 7 - std::countr_zero(other) / 8;
    return size - 8 + static_cast<std::size_t>(last) + 1;
  }
  while (size > 0 && value[size - 1] == ' ') --size;
  return size;
}

// Whether every byte is printable ASCII, 32 to 126, and so its own UTF-8,
// as most values are.
inline bool printable_ascii(const char* text, std::size_t size) {
  using namespace value_bytes;
  if (size < 8) {
    for (std::size_t i = 0; i < size; ++i)
      if (static_cast<unsigned char>(text[i] - 32) >= 95) return false;
    return true;
  }
  for (std::size_t i = 0; i + 8 < size; i += 8)
    if (outside_ascii(word_at(text + i))) return false;
  // The last eight, which may overlap the word before.
  return !outside_ascii(word_at(text + size - 8));
}

}  // namespace kor9
