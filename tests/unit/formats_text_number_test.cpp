/*
 * Checks how numbers become text and how text becomes numbers. text_file_number formats a value
 * for a file. In the other direction number_value takes as much as it can read and gives 0 when
 * there is nothing, scan_number also tells where it stopped, and number_item wants the whole text
 * to be a number.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/formats/text_number.h"
#include "platform/number_text.h"

namespace kor9 {
namespace {

TEST(TextFileNumber, SignOrBlankBeforeAndOneBlankAfter) {
  // At most seven digits are shown: 1234567.5 is rounded to 1234568, while 12345678 has eight
  // digits before the point and changes to exponent form. A fraction is written without the zero
  // before its point.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, " 0 "},
      {3, " 3 "},
      {45, " 45 "},
      {-12, "-12 "},
      {32767, " 32767 "},
      {0.5, " .5 "},
      {-0.25, "-.25 "},
      {1.5, " 1.5 "},
      {1234567.5, " 1234568 "},
      {12345678, " 1.234568E+07 "},  // as a single-precision print shows it
      {1.25e-9, " 1.25E-09 "},
      {1e20, " 1E+20 "},
  };
  for (const auto& c : cases) EXPECT_EQ(text_file_number(c.value), c.text) << c.value;
}

TEST(NumberValue, ReadsLikeInput) {
  // &hFFFF is -1 because hex is read as a signed 16-bit number. An exponent mark without digits is
  // dropped, so "1e" is 1. Values that are too large are held at kLargestSingle with their sign.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"  42", 42},
      {"1 200", 1200},  // blanks are skipped wherever they occur
      {"1,200", 1},     // the comma ends the number
      {"9.50", 9.5},
      {"-3.25xyz", -3.25},
      {"+7", 7},
      {"- 5", -5},
      {".5", 0.5},
      {"1.2.3", 1.2},
      {"1E3", 1000},
      {"2.5d-1", 0.25},
      {"1e", 1},
      {"\t7\n8", 78},
      {"&H10", 16},
      {"&hFFFF", -1},
      {"&O17", 15},
      {"&X1", 0},
      {"-", 0},
      {".", 0},
      {"0.000", 0},
      {"1E999", kLargestSingle},
      {"1.7014118E38", kLargestSingle},
      {"-1E999", -kLargestSingle},
      {"1E-999", 0},
      {"123456789012345678901234567890123456789012345678901234567890", kLargestSingle},
      {"1.23456789012345678901234567890123456789012345678901234567890", 1.2345678901234568},
      {"0.00000000000000000000000000000000000000000000000000012", 0},  // below the smallest magnitude
      {"0.000000000000000000000000000000000000012", 1.2e-38},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(number_value(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberValue, ScanTellsWhereTheNumberEnds) {
  const NumberScan scan = scan_number(" 12 , 5");
  EXPECT_TRUE(scan.had_digits);
  EXPECT_EQ(scan.value, 12);
  // The blank after 12 is passed over too, so the end is the index of the comma.
  EXPECT_EQ(scan.end, 4u);
  EXPECT_FALSE(scan_number("  x").had_digits);
}

TEST(NumberItem, WholeItemMustBeANumber) {
  EXPECT_EQ(number_item(" 20 "), 20.0);
  EXPECT_EQ(number_item("-3"), -3.0);
  EXPECT_EQ(number_item("1 5"), 15.0);
  EXPECT_EQ(number_item(""), std::nullopt);
  EXPECT_EQ(number_item("  "), std::nullopt);
  // number_value would stop at the x and give 20; here the leftover character makes the whole item
  // no number.
  EXPECT_EQ(number_item("20x"), std::nullopt);
  EXPECT_EQ(number_item("NAME"), std::nullopt);
}

}  // namespace
}  // namespace kor9
