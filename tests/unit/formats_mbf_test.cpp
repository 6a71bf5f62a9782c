/*
 * Checks the conversion between a double and a four-byte single: three mantissa bytes, lowest
 * first, then an exponent byte biased by 128. Exact values are compared byte for byte and decoded
 * again; the other tests cover rounding, values out of range and input that is too short.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/formats/mbf.h"

namespace kor9 {
namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

struct MbfCase {
  double value;
  std::string stored;
};

TEST(Mbf, EncodesAndDecodesExactValues) {
  // The mantissa lies from 0.5 up to 1, and the sign takes the place of its leading 1, which is
  // not stored. So 10 is 0.625 * 2^4: the exponent byte is 80 + 4 = 84 hex, and 0.625, binary
  // .101, leaves 20 hex without its leading 1.
  const MbfCase cases[] = {
      {1, bytes({0x00, 0x00, 0x00, 0x81})},      {2, bytes({0x00, 0x00, 0x00, 0x82})},
      {3, bytes({0x00, 0x00, 0x40, 0x82})},      {10, bytes({0x00, 0x00, 0x20, 0x84})},
      {100, bytes({0x00, 0x00, 0x48, 0x87})},    {32767, bytes({0x00, 0xFE, 0x7F, 0x8F})},
      {0, bytes({0x00, 0x00, 0x00, 0x00})},      {-1, bytes({0x00, 0x00, 0x80, 0x81})},
      {-32767, bytes({0x00, 0xFE, 0xFF, 0x8F})}, {0.5, bytes({0x00, 0x00, 0x00, 0x80})},
      {0.75, bytes({0x00, 0x00, 0x40, 0x80})},   {-0.125, bytes({0x00, 0x00, 0x80, 0x7E})},
      {32768, bytes({0x00, 0x00, 0x00, 0x90})},  {65535, bytes({0x00, 0xFF, 0x7F, 0x90})},
      {1e6, bytes({0x00, 0x24, 0x74, 0x94})},
  };
  for (const MbfCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(encode_mbf_single(c.value), c.stored);
    EXPECT_EQ(decode_mbf_single(c.stored), c.value);
  }
}

TEST(Mbf, RoundsToTwentyFourBitMantissa) {
  // 2^24 + 1 needs 25 bits: it rounds (half away from zero) to 2^24 + 2.
  EXPECT_EQ(decode_mbf_single(encode_mbf_single(16777217.0)), 16777218.0);
  // 0.1 is not exact; the nearest 24-bit mantissa is within half a unit.
  const double tenth = decode_mbf_single(encode_mbf_single(0.1));
  // 0.1 is 0.8 * 2^-3, so one unit of its 24-bit mantissa is 2^-27 and half a unit is 2^-28.
  EXPECT_NEAR(tenth, 0.1, std::ldexp(1.0, -28));
  EXPECT_EQ(static_cast<float>(tenth), 0.1f);
  // A mantissa of all ones that rounds up carries into the exponent.
  EXPECT_EQ(encode_mbf_single(1.0 - std::ldexp(1.0, -26)), encode_mbf_single(1.0));
}

// With the leading 1 implied, no mantissa can stand for zero, so the exponent byte has to mark it.
TEST(Mbf, ExponentByteZeroIsZeroWhateverTheMantissa) {
  EXPECT_EQ(decode_mbf_single(bytes({0xFF, 0xFF, 0xFF, 0x00})), 0.0);
}

// Values that are too large, infinity included, become the largest one of the same sign; values
// that are too small become 0, and so does NaN.
TEST(Mbf, OutOfRangeValuesAreHeld) {
  EXPECT_EQ(encode_mbf_single(1e300), bytes({0xFF, 0xFF, 0x7F, 0xFF}));
  EXPECT_EQ(encode_mbf_single(-INFINITY), bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(decode_mbf_single(bytes({0xFF, 0xFF, 0x7F, 0xFF})), kMbfMax);
  EXPECT_EQ(encode_mbf_single(1e-300), bytes({0, 0, 0, 0}));
  EXPECT_EQ(encode_mbf_single(NAN), bytes({0, 0, 0, 0}));
}

TEST(Mbf, ShortInputCountsMissingBytesAsZero) {
  EXPECT_EQ(decode_mbf_single(""), 0.0);
  // The exponent byte comes last, so with three bytes it counts as 0 and the mantissa no longer
  // matters.
  EXPECT_EQ(decode_mbf_single(bytes({0x00, 0x00, 0x40})), 0.0);
}

}  // namespace
}  // namespace kor9
