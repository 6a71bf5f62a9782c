#pragma once
// The PC character set as Unicode: what each screen byte looks like on a
// modern terminal, and which byte a typed character stands for.
#include <cstdint>
#include <optional>

namespace kor9 {

// The glyph of a screen byte; byte 0 shows as a blank.
char32_t cp437_glyph(std::uint8_t byte);

// The byte whose glyph is code_point, or nothing when the PC set has no such
// character.
std::optional<std::uint8_t> cp437_byte(char32_t code_point);

}  // namespace kor9
