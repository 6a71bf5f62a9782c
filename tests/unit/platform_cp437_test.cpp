/*
 * Checks the conversion between PC bytes of code page 437, their glyphs and UTF-8, in both
 * directions. The exact conversion is tested by round trips over the bytes and must report where a
 * text stops fitting. The nearest conversion replaces what has no byte of its own, and its table
 * is tested to step in only where the exact one has no answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace kor9 {
namespace {

// Byte 0 is left out: it is drawn as a blank, and a blank maps back to 32.
TEST(Cp437Test, EveryGlyphMapsBackToItsByte) {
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
  // The text already there must survive, as the function appends.
  std::string utf8 = "kept";
  append_cp437_as_utf8(utf8, all);
  EXPECT_EQ(utf8_to_cp437(utf8), "kept" + all);
  // The room a writer of it gives is enough for any byte.
  for (int b = 0; b < 256; ++b)
    EXPECT_LE(cp437_utf8(static_cast<std::uint8_t>(b)).size(), kMostUtf8BytesOfCp437);
  EXPECT_EQ(cp437_utf8(130), "\xc3\xa9");      // é
  EXPECT_EQ(cp437_utf8(201), "\xe2\x95\x94");  // ╔
  EXPECT_EQ(cp437_utf8('A'), "A");
}

// The position is the byte offset where the refused character starts, so the emoji after "ok "
// gives 3.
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
    // A value no case expects, so a position left unset is noticed.
    std::size_t bad_at = 99;
    EXPECT_FALSE(utf8_to_cp437(c.utf8, &bad_at).has_value()) << c.name;
    EXPECT_EQ(bad_at, c.bad_at) << c.name;
  }
}

TEST(Cp437Test, TheNearestOfACharacterWithoutAPcByte) {
  const struct {
    char32_t character;
    std::string_view nearest;
  } cases[] = {
      {U'\u201C', "\""}, {U'\u2019', "'"},    {U'\u2013', "-"},  {U'\u2014', "-"},   {U'\u2009', " "},
      {U'\t', " "},      {U'\u00C0', "A"},    {U'\u00D8', "O"},  {U'\u0141', "L"},   {U'\u0159', "r"},
      {U'\u017D', "Z"},  {U'\u0153', "oe"},   {U'\uFB01', "fi"}, {U'\u2026', "..."}, {U'\u20AC', "E"},
      {U'\u2603', ""},   {U'\U0001F600', ""}, {U'\u0007', ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437_nearest(c.character), c.nearest) << unsigned(c.character);
  // Only a character without a byte of its own has a nearest one, and the
  // nearest is printable ASCII.
  for (char32_t c = 0; c < 0x10000; ++c) {
    const std::string_view nearest = cp437_nearest(c);
    if (nearest.empty()) continue;
    EXPECT_FALSE(cp437_byte(c).has_value()) << unsigned(c);
    for (const char n : nearest) EXPECT_TRUE(n >= 32 && n < 127) << unsigned(c);
  }
}

TEST(Cp437Test, Utf8WithTheNearestPcBytes) {
  // The literal is split before the 5, which would otherwise be read as part of the hex escape.
  EXPECT_EQ(utf8_to_nearest_cp437("\xE2\x80\x9Cna\xC3\xAFve\xE2\x80\x9D \xE2\x82\xAC"
                                  "5"),
            "\"na\x8Bve\" E5");
  // A carriage return with its line feed gives one blank, each of them alone also one. The snowman
  // has no nearest character and becomes a question mark.
  EXPECT_EQ(utf8_to_nearest_cp437("a\r\nb\nc\rd\te \xE2\x98\x83"), "a b c d e ?");
  // Broken UTF-8 is still refused and not replaced.
  EXPECT_FALSE(utf8_to_nearest_cp437("a\xFF").has_value());
}

}  // namespace
}  // namespace kor9
