/*
 * Runs format_total over a table of values in both dollar modes and compares the text exactly.
 * Without dollar mode a whole number loses its decimals and 12.5 keeps one digit, while 12.345
 * becomes 12.35 in either mode.
 */
#include <gtest/gtest.h>

#include "sort/print_number_format.h"

namespace kor9 {
namespace {

struct TotalCase {
  double value;
  bool dollar_mode;
  const char* text;
};

TEST(PrintNumberFormat, TotalsAsPrinted) {
  const TotalCase cases[] = {
      {1234, true, "1234.00"},
      {12.5, true, "12.50"},
      {12.345, true, "12.35"},
      {99.995, true, "100.00"},
      {-12.345, true, "-12.35"},
      {0.5, true, ".50"},
      {-0.5678, true, "-0.57"},
      {1234, false, "1234"},
      {12.5, false, "12.5"},
      {12.345, false, "12.35"},
      {0, true, "0.00"},
      {0, false, "0"},
      {-0.25, false, "-.25"},
      {0.125, true, "0.13"},
      {0.1 + 0.2, true, ".30"},  // 16 significant digits hide the binary error
      {999999.999, true, "1000000.00"},
      // Beyond 16 digits and below a cent: plain digits, never an exponent.
      {1e20, true, "100000000000000000000.00"},
      {-1.5e17, false, "-150000000000000000"},
      {1e-20, true, "0.00"},
      {1e-20, false, "0.00"},
  };
  for (const TotalCase& c : cases) {
    // The value and mode go into the failure message, since the loop alone would not tell which
    // row broke.
    EXPECT_EQ(format_total(c.value, c.dollar_mode), c.text) << c.value << (c.dollar_mode ? " dollar" : "");
  }
}

}  // namespace
}  // namespace kor9
