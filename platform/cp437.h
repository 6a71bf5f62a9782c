#pragma once
// The PC character set as Unicode: what each screen byte looks like on a
// modern terminal, which byte a typed character stands for, and the UTF-8
// that texts of the data files become for other programs.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kor9 {

// The glyph of a screen byte; byte 0 shows as a blank.
char32_t cp437_glyph(std::uint8_t byte);

// The byte whose glyph is code_point, or nothing when the PC set has no such
// character.
std::optional<std::uint8_t> cp437_byte(char32_t code_point);

// The UTF-8 of a byte's glyph.
std::string_view cp437_utf8(std::uint8_t byte);

// Appends the UTF-8 of a code point.
void append_utf8(std::string& out, char32_t code_point);

// The most bytes a glyph takes in UTF-8: every one is in the Basic
// Multilingual Plane.
inline constexpr std::size_t kMostUtf8BytesOfCp437 = 3;

// Writes the UTF-8 of every byte of text at out, which has room for
// kMostUtf8BytesOfCp437 bytes a byte; answers where it ends.
char* write_cp437_as_utf8(std::string_view text, char* out);

// Appends the UTF-8 of every byte of text.
void append_cp437_as_utf8(std::string& out, std::string_view text);

// The code point that starts at utf8[at] and its length in bytes; length 0
// when the bytes there are no well-formed UTF-8 (overlong forms, surrogates
// and values past U+10FFFF included).
std::pair<char32_t, std::size_t> utf8_code_point(std::string_view utf8, std::size_t at);

// The bytes of a UTF-8 text; nothing when it is not well-formed UTF-8 or
// holds a character the PC set has no byte for. bad_at, when given, is set to
// the byte offset of the first such character.
std::optional<std::string> utf8_to_cp437(std::string_view utf8, std::size_t* bad_at = nullptr);

// The PC text nearest in look and meaning to a character the set has no code
// for: the letter without its accent (À is A, ł is l), the plain quote, dash
// or blank for the typographic ones, the letters of a ligature (ﬁ is fi, œ
// is oe), "..." for the ellipsis, E for the euro sign. One byte but for the
// ligatures and the ellipsis, whose letters are the text. Empty when nothing
// is near: the caller writes ? then.
std::string_view cp437_nearest(char32_t code_point);

// The bytes of a UTF-8 text with every character the PC set has no code for
// written as its nearest (? when nothing is near) and every line break (CR LF,
// LF or CR) as one blank; nothing when it is not well-formed UTF-8 (bad_at,
// when given, then set to the byte offset where it is not).
std::optional<std::string> utf8_to_nearest_cp437(std::string_view utf8, std::size_t* bad_at = nullptr);

}  // namespace kor9
