/*
 * Translates between PC character bytes and Unicode code points. Byte to glyph is a direct index
 * into two tables around the ASCII range; glyph to byte is a binary search in a sorted table
 * derived from those same two, so an edit to a glyph changes both directions.
 */
#include "platform/terminal/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kor9 {
namespace {

// Bytes 0-31 and 127-255; 32-126 are ASCII.
constexpr std::array<char32_t, 32> low_glyphs{
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};

// Indexed by byte - 127: byte 130 is entry 3, é.
constexpr std::array<char32_t, 129> high_glyphs{
    U'⌂', U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê',     U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö',     U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ', U'á',
    U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬',     U'½', U'¼', U'¡', U'«', U'»', U'░', U'▒',
    U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',     U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬',
    U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠',     U'═', U'╬', U'╧', U'╨', U'╤', U'╥', U'╙',
    U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌',     U'▐', U'▀', U'α', U'ß', U'Γ', U'π', U'Σ',
    U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε',     U'∩', U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡',
    U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00a0'};

using Reverse = std::array<std::pair<char32_t, std::uint8_t>, 160>;

// The non-ASCII glyphs (bytes 1-31 and 127-255) sorted by code point, for
// the typed-character lookup. Byte 0 has none: its blank is byte 32's.
Reverse make_reverse() {
  // 31 low and 129 high glyphs fill the 160 entries exactly; a spare entry would stay zero, sort
  // first and answer for code point 0.
  Reverse table{};
  std::size_t n = 0;
  for (int b = 1; b < 32; ++b) table[n++] = {low_glyphs[b], static_cast<std::uint8_t>(b)};
  for (int b = 127; b < 256; ++b) table[n++] = {high_glyphs[b - 127], static_cast<std::uint8_t>(b)};
  std::sort(table.begin(), table.end());
  return table;
}

const Reverse& reverse_table() {
  // Built and sorted once, at the first lookup that is not ASCII.
  static const Reverse table = make_reverse();
  return table;
}

}  // namespace

char32_t cp437_glyph(std::uint8_t byte) {
  if (byte < 32) return low_glyphs[byte];
  if (byte < 127) return byte;
  return high_glyphs[byte - 127];
}

// The search key carries byte 0, the lowest, so it never sorts behind the entry with its code
// point.
std::optional<std::uint8_t> cp437_byte(char32_t code_point) {
  if (code_point >= 32 && code_point < 127) return static_cast<std::uint8_t>(code_point);
  const Reverse& table = reverse_table();
  const auto it =
      std::lower_bound(table.begin(), table.end(), std::pair<char32_t, std::uint8_t>{code_point, 0});
  // lower_bound stops at the next greater glyph when there is no match, hence the comparison.
  if (it != table.end() && it->first == code_point) return it->second;
  return std::nullopt;
}

}  // namespace kor9
