/*
 * Checks the mapping between PC character bytes and Unicode in both directions, for single glyphs
 * and for whole UTF-8 strings, and the offset reported when a string cannot be converted.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace kor9 {
namespace {

TEST(Cp437Test, EveryGlyphMapsBackToItsByte) {
  // Byte 0 is left out because its glyph is a blank, which maps back to byte 32.
  for (int b = 1; b < 256; ++b) {
    const auto byte = cp437_byte(cp437_glyph(static_cast<std::uint8_t>(b)));
    ASSERT_TRUE(byte.has_value()) << b;
    EXPECT_EQ(*byte, b);
  }
}

TEST(Cp437Test, GlyphsOfTheControlAndBoxBytes) {
  struct Glyph {
    int byte;
    char32_t glyph;
  } glyphs[] = {{0, U' '},   {1, U'☺'},   {14, U'♫'},  {24, U'↑'},  {127, U'⌂'},
                {179, U'│'}, {201, U'╔'}, {219, U'█'}, {225, U'ß'}, {255, U'\u00a0'}};
  for (const Glyph& g : glyphs) EXPECT_EQ(cp437_glyph(static_cast<std::uint8_t>(g.byte)), g.glyph) << g.byte;
}

TEST(Cp437Test, EveryByteGoesToUtf8AndBack) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8;
  append_cp437_as_utf8(utf8, all);
  EXPECT_EQ(utf8_to_cp437(utf8), all);
  EXPECT_EQ(cp437_utf8(130), "\xc3\xa9");      // é
  EXPECT_EQ(cp437_utf8(201), "\xe2\x95\x94");  // ╔
  EXPECT_EQ(cp437_utf8('A'), "A");
}

// The offset is that of the first byte of the bad character. A line feed is refused although byte
// 10 has a glyph, because low bytes stand for their glyphs and not for control characters.
TEST(Cp437Test, Utf8WithoutAPcByteIsRefusedWhereItStands) {
  const struct {
    const char* name;
    std::string utf8;
    std::size_t bad_at;
  } cases[] = {
      {"euro sign", "ab\xe2\x82\xac", 2},
      {"line feed", "a\nb", 1},
      {"tab", "\t", 0},
      {"lone continuation", "x\x80", 1},
      {"cut short", "\xc3", 0},
      {"overlong slash", "\xc0\xaf", 0},
      {"surrogate", "\xed\xa0\x80", 0},
      {"past U+10FFFF", "\xf4\x90\x80\x80", 0},
      {"emoji", "ok \xf0\x9f\x98\x80", 3},
  };
  for (const auto& c : cases) {
    // No case expects 99, so an offset left unset fails the test.
    std::size_t bad_at = 99;
    EXPECT_FALSE(utf8_to_cp437(c.utf8, &bad_at).has_value()) << c.name;
    EXPECT_EQ(bad_at, c.bad_at) << c.name;
  }
}

}  // namespace
}  // namespace kor9
