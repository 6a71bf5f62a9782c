/*
 * Converts between the PC character set, code page 437, and UTF-8. The two glyph arrays are the
 * single source: cp437_glyph reads them, and both the sorted reverse table for cp437_byte and the
 * ready-made UTF-8 of each byte are built from them on first use. Towards UTF-8, bytes are looked
 * up and copied; the other way, utf8_code_point decodes and checks one character and cp437_byte
 * finds its byte.
 */
#include "platform/cp437.h"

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
  // 31 low glyphs and 129 high ones fill the 160 entries exactly; an unfilled entry would sort to
  // the front as code point 0.
  Reverse table{};
  std::size_t n = 0;
  for (int b = 1; b < 32; ++b) table[n++] = {low_glyphs[b], static_cast<std::uint8_t>(b)};
  for (int b = 127; b < 256; ++b) table[n++] = {high_glyphs[b - 127], static_cast<std::uint8_t>(b)};
  std::sort(table.begin(), table.end());
  return table;
}

const Reverse& reverse_table() {
  // Built at the first call; the language makes that safe even when several threads arrive
  // together.
  static const Reverse table = make_reverse();
  return table;
}

// Each byte's UTF-8, worked out once: texts are turned a byte at a time.
struct Utf8Table {
  std::array<std::string, 256> bytes;
  Utf8Table() {
    for (int b = 0; b < 256; ++b)
      append_utf8(bytes[static_cast<std::size_t>(b)], cp437_glyph(static_cast<std::uint8_t>(b)));
  }
};

const Utf8Table& utf8_table() {
  static const Utf8Table table;
  return table;
}

}  // namespace

// Expects a valid code point, as surrogates and values past U+10FFFF are not checked. For é,
// U+00E9, the two-byte branch gives C3 (C0 | 3) and A9 (80 | 29).
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t cp437_glyph(std::uint8_t byte) {
  if (byte < 32) return low_glyphs[byte];
  if (byte < 127) return byte;
  return high_glyphs[byte - 127];
}

// Control codes have no byte here: a tab or line feed is not in the table, whose low bytes stand
// under their pictures, such as ☺ for byte 1.
std::optional<std::uint8_t> cp437_byte(char32_t code_point) {
  if (code_point >= 32 && code_point < 127) return static_cast<std::uint8_t>(code_point);
  const Reverse& table = reverse_table();
  // Pairs compare by code point first, and byte 0 is the lowest second part, so the search lands
  // on the code point's entry if there is one.
  const auto it =
      std::lower_bound(table.begin(), table.end(), std::pair<char32_t, std::uint8_t>{code_point, 0});
  if (it != table.end() && it->first == code_point) return it->second;
  return std::nullopt;
}

// Needs i below text.size(). A length of 0 marks bad UTF-8; the code point alone cannot, since a
// zero byte is valid and gives {0, 1}.
std::pair<char32_t, std::size_t> utf8_code_point(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t c = 0;
  char32_t least = 0;
  if (lead < 0x80) return {lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return {0, 0};
  }
  // Subtracting keeps the check free of overflow; a character cut off by the end of the text is
  // refused before its missing bytes are read.
  if (text.size() - i < length) return {0, 0};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // Refuses overlong forms, such as C0 AF, which decodes to 2F though two bytes must give at least
  // 80, and also surrogates and values past Unicode's end.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, length};
}

// The view points into the static table and so stays valid while the program runs.
std::string_view cp437_utf8(std::uint8_t byte) { return utf8_table().bytes[byte]; }

// The caller provides kMostUtf8BytesOfCp437 bytes of room for each byte of text. No terminating
// zero is written; the return value is the end of the output.
char* write_cp437_as_utf8(std::string_view text, char* out) {
  const Utf8Table& table = utf8_table();
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Most values are plain ASCII: a byte is its own UTF-8.
    if (byte >= 32 && byte < 127) {
      *out++ = c;
    } else {
      const std::string& utf8 = table.bytes[byte];
      out = std::copy(utf8.begin(), utf8.end(), out);
    }
  }
  return out;
}

void append_cp437_as_utf8(std::string& out, std::string_view text) {
  // Grows out to the worst case, writes in place, then cuts it to what was used. The text must not
  // be a view of out itself, whose storage may move.
  const std::size_t at = out.size();
  out.resize(at + kMostUtf8BytesOfCp437 * text.size());
  out.resize(static_cast<std::size_t>(write_cp437_as_utf8(text, out.data() + at) - out.data()));
}

// All or nothing: the first character that is malformed or has no PC byte ends it, with its byte
// offset in bad_at. On success bad_at is not written.
std::optional<std::string> utf8_to_cp437(std::string_view utf8, std::size_t* bad_at) {
  std::string out;
  out.reserve(utf8.size());
  // The run test folds two comparisons into one: less 32, bytes 32 to 126 become 0 to 94, while
  // lower ones wrap round to large values.
  for (std::size_t i = 0; i < utf8.size();) {
    // Most texts are plain ASCII, which is its own PC text: a run of it at once.
    const auto plain = std::find_if(utf8.begin() + static_cast<std::ptrdiff_t>(i), utf8.end(),
                                    [](char c) { return static_cast<unsigned char>(c - 32) >= 95; });
    const auto run = static_cast<std::size_t>(plain - utf8.begin()) - i;
    out.append(utf8.substr(i, run));
    i += run;
    if (i == utf8.size()) break;
    const auto [code_point, length] = utf8_code_point(utf8, i);
    const std::optional<std::uint8_t> pc = length == 0 ? std::nullopt : cp437_byte(code_point);
    if (!pc) {
      if (bad_at != nullptr) *bad_at = i;
      return std::nullopt;
    }
    out += static_cast<char>(*pc);
    i += length;
  }
  return out;
}

}  // namespace kor9
