/*
 * Feeds byte streams to a PageEmulation and compares the characters on each page, with their
 * places, widths and heights, to lists written by hand. The helper `printed` runs a string through
 * an emulation, and `at` builds one expected character. The lists are in the order of sending, so
 * an overprinting character comes after the one beneath it. The first test is about single
 * controls and escape sequences, the later ones about where pages end and which bytes draw
 * something.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/printed_pages.h"

namespace kor9 {

// Read by the test framework's messages.
void PrintTo(const PrintedCharacter& c, std::ostream* out) {
  *out << "{" << c.across << "," << c.down << " w" << c.width << " h" << c.height << " #" << int{c.byte}
       << "}";
}

namespace {

constexpr int line6 = units_per_inch_down / 6;
constexpr int line8 = units_per_inch_down / 8;

// The column is multiplied by the character's own width, so this holds only where everything
// before it on the line has that width. After a change of pitch the place must be given in units,
// as the SI case does: 12 for the normal a, then 7 for each condensed character, gives 12, 19 and
// 26.
PrintedCharacter at(int column, int down, char byte, int width = normal_pitch, int height = line6) {
  return PrintedCharacter{column * width, down, width, static_cast<std::uint8_t>(byte), height};
}

std::vector<PrintedPage> printed(std::string_view bytes, bool auto_line_feed = false) {
  // A new emulation for each call, so that pitch, spacing and place on the page do not carry over
  // between cases.
  PageEmulation emulation(auto_line_feed);
  // Byte by byte, so that every sequence is also read split over calls.
  for (const char c : bytes) emulation.feed(std::string_view(&c, 1));
  return emulation.pages();
}

// Counts in the graphics sequences come low byte first: ESC K 3 0 skips the 3 bytes xyz, and ESC *
// 1 0 2 skips 0 + 2 * 256 = 512 bytes.
TEST(PageEmulationTest, ByteStreamsAndTheCharactersTheyPut) {
  using Chars = std::vector<PrintedCharacter>;
  const struct Case {
    const char* what;
    // Literals are split after a hex escape where a hex digit follows, since the escape would take
    // that digit in too. Streams with a NUL need an explicit length, or they would end there.
    std::string bytes;
    Chars first_page;
    bool auto_line_feed = false;
  } cases[] = {
      {"text and a blank", "ab c", {at(0, 0, 'a'), at(1, 0, 'b'), at(3, 0, 'c')}},
      {"CR overprints the line",
       "abc\r__",
       {at(0, 0, 'a'), at(1, 0, 'b'), at(2, 0, 'c'), at(0, 0, '_'), at(1, 0, '_')}},
      {"LF CR and CR LF start the next line",
       "a\n\rb\r\nc",
       {at(0, 0, 'a'), at(0, line6, 'b'), at(0, 2 * line6, 'c')}},
      {"LF alone goes back to the margin too", "ab\nc", {at(0, 0, 'a'), at(1, 0, 'b'), at(0, line6, 'c')}},
      {"printer.autolf adds the line feed to CR", "a\rb", {at(0, 0, 'a'), at(0, line6, 'b')}, true},
      {"ESC 0 changes the line pitch mid-page",
       "a\r\n\x1b"
       "0b\r\nc\r\n\x1b"
       "2d\r\ne",
       {at(0, 0, 'a'), at(0, line6, 'b', normal_pitch, line8), at(0, line6 + line8, 'c', normal_pitch, line8),
        at(0, line6 + 2 * line8, 'd'), at(0, 2 * line6 + 2 * line8, 'e')}},
      {"BS overprints one character", "a\bb_", {at(0, 0, 'a'), at(0, 0, 'b'), at(1, 0, '_')}},
      {"BS at the margin stays there", "\ba", {at(0, 0, 'a')}},
      {"HT to the next multiple of 8 columns", "a\tb\t\tc", {at(0, 0, 'a'), at(8, 0, 'b'), at(24, 0, 'c')}},
      {"SI condenses until DC2",
       "a\x0f"
       "bc\x12"
       "d",
       {at(0, 0, 'a'), PrintedCharacter{12, 0, condensed_pitch, 'b'},
        PrintedCharacter{19, 0, condensed_pitch, 'c'}, PrintedCharacter{26, 0, normal_pitch, 'd'}}},
      {"ESC SI condenses",
       "\x1b\x0f"
       "a",
       {at(0, 0, 'a', condensed_pitch)}},
      {"NUL BEL CAN DEL are ignored",
       std::string("a\0\x07\x18\x7f"
                   "b",
                   6),
       {at(0, 0, 'a'), at(1, 0, 'b')}},
      {"other controls are PC characters",
       "\x01\x0e\x1a\x1c",
       {at(0, 0, '\x01'), at(1, 0, '\x0e'), at(2, 0, '\x1a'), at(3, 0, '\x1c')}},
      {"ESC sequences are skipped by their lengths",
       std::string("\x1b"
                   "3\x30"
                   "a\x1b"
                   "C\x00\x0b"
                   "b\x1b"
                   "K\x03\x00"
                   "xyz"
                   "c\x1b"
                   "D\x08\x10\x00"
                   "d\x1b"
                   "E"
                   "e",
                   26),
       {at(0, 0, 'a'), at(1, 0, 'b'), at(2, 0, 'c'), at(3, 0, 'd'), at(4, 0, 'e')}},
      {"a bit image of many columns",
       std::string("\x1b*\x01\x00\x02", 5) + std::string(512, '\x7f') + "a",
       {at(0, 0, 'a')}},
  };
  for (const Case& c : cases) {
    const auto pages = printed(c.bytes, c.auto_line_feed);
    ASSERT_EQ(pages.size(), 1u) << c.what;
    EXPECT_EQ(pages[0].characters, c.first_page) << c.what;
  }
}

TEST(PageEmulationTest, SixtySixLinesMakeAPageAndTheFeedAfterTheLastOpensNone) {
  std::string run;
  for (int line = 0; line < 66; ++line) run += "x\n\r";
  auto pages = printed(run);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].characters.size(), 66u);
  EXPECT_EQ(pages[0].characters.back(), at(0, 65 * line6, 'x'));

  // The 66th feed has already reached the end of the form, yet the second page exists only now
  // that y is put on it.
  pages = printed(run + "y\r");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].characters, (std::vector<PrintedCharacter>{at(0, 0, 'y')}));

  // At 8 lines per inch the same form holds 88 lines.
  std::string eighty_eight =
      "\x1b"
      "0";
  for (int line = 0; line < 88; ++line) eighty_eight += "x\n\r";
  pages = printed(eighty_eight + "y");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].characters.back(), at(0, 87 * line8, 'x', normal_pitch, line8));
}

// On a strip of labels of 3 lines a page is 3 lines at any spacing (the
// page length a printer was set to), and a form feed goes to the next one.
TEST(PageEmulationTest, ALabelIsSoManyLinesAndAFormFeedEndsOne) {
  PageEmulation strip(false, 3);
  // Three feeds end a label: a, b and an empty line fill the first. The c comes before ESC 0 and
  // keeps the height line6, but the feed after it is already line8, which places d. The form feed
  // after e leaves its label at once, while g needs three feeds before h.
  strip.feed(
      "a\n\rb\n\r\n\rc\x1b"
      "0\n\rd\n\r\n\re\fg\n\r\n\r\n\rh");
  const auto pages = strip.pages();
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_EQ(pages[0].characters, (std::vector<PrintedCharacter>{at(0, 0, 'a'), at(0, line6, 'b')}));
  EXPECT_EQ(pages[1].characters,
            (std::vector<PrintedCharacter>{at(0, 0, 'c'), at(0, line8, 'd', normal_pitch, line8)}));
  EXPECT_EQ(pages[2].characters, (std::vector<PrintedCharacter>{at(0, 0, 'e', normal_pitch, line8)}));
  EXPECT_EQ(pages[3].characters, (std::vector<PrintedCharacter>{at(0, 0, 'g', normal_pitch, line8)}));
  EXPECT_EQ(pages[4].characters, (std::vector<PrintedCharacter>{at(0, 0, 'h', normal_pitch, line8)}));
}

TEST(PageEmulationTest, FormFeedsMakePagesAndBlankOnesBetweenAreKept) {
  // The first form feed ends a's page, the second an empty one, and the last opens no page because
  // nothing follows it.
  const auto pages = printed("a\f\fb\f");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].characters, (std::vector<PrintedCharacter>{at(0, 0, 'a')}));
  EXPECT_TRUE(pages[1].characters.empty());
  EXPECT_EQ(pages[2].characters, (std::vector<PrintedCharacter>{at(0, 0, 'b')}));
  // Nothing printed is one blank page.
  EXPECT_EQ(printed("\r\n   \f").size(), 1u);
}

TEST(PageEmulationTest, LinesOf255ColumnsAndEveryPcCharacterArePrinted) {
  std::string line;
  for (int c = 0; c < 255; ++c) line += static_cast<char>('A' + c % 26);
  auto pages = printed(line);
  ASSERT_EQ(pages[0].characters.size(), 255u);
  EXPECT_EQ(pages[0].characters.back(), at(254, 0, 'U'));

  // Every byte that is no printer control, the blanks aside, is a character.
  std::string all;
  std::vector<PrintedCharacter> want;
  const std::string controls("\x00\x07\x08\x09\x0a\x0c\x0d\x0f\x12\x18\x1b\x7f", 12);
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (controls.find(c) != std::string::npos) continue;
    // Blank and 255 are sent but not expected back. The column is the length of the stream so far,
    // so a blank still takes up a place and the next character stands one further on.
    if (b != ' ' && b != 255) want.push_back(at(static_cast<int>(all.size()), 0, c));
    all += c;
  }
  pages = printed(all);
  EXPECT_EQ(pages[0].characters, want);
  EXPECT_EQ(want.size(), 256u - 12u - 2u);
}

TEST(PageEmulationTest, WhatReachesBeyondTheWidestLineIsNotDrawnAndNothingGrowsWithout) {
  // The surplus is dropped and does not wrap: y stands just one line down, and the page holds only
  // the x's that fit the widest line, plus y.
  const auto pages = printed(std::string(5000, 'x') + "\r\ny");
  ASSERT_EQ(pages[0].characters.size(), static_cast<std::size_t>(widest_line / normal_pitch) + 1);
  EXPECT_EQ(pages[0].characters.back(), at(0, line6, 'y'));
}

}  // namespace
}  // namespace kor9
