/*
 * Converts between a double and the 4-byte number by way of a 24-bit whole mantissa and a power of
 * two. Out-of-range values are clamped or become 0, so neither direction reports a failure.
 */
#include "common/formats/mbf.h"

#include <cmath>
#include <cstdint>

namespace kor9 {

std::string encode_mbf_single(double value) {
  std::string bytes(kMbfSize, '\0');
  if (std::isnan(value) || value == 0) return bytes;
  const bool negative = value < 0;
  double magnitude = std::fabs(value);
  std::uint32_t mantissa = 0;
  int exponent = 0;
  if (std::isinf(magnitude) || magnitude >= kMbfMax) {
    mantissa = 0xFFFFFF;
    exponent = 127;
  } else {
    // magnitude = fraction * 2^exponent with fraction in [0.5, 1): the format's own shape.
    const double fraction = std::frexp(magnitude, &exponent);
    // For 10 the fraction is 0.625 and the exponent 4; the mantissa becomes 0xA00000 and the bytes
    // 00 00 20 84.
    double scaled = std::round(std::ldexp(fraction, 24));
    if (scaled >= 16777216.0) {  // rounding carried into a new bit
      scaled /= 2;
      ++exponent;
    }
    mantissa = static_cast<std::uint32_t>(scaled);
    // An exponent byte of 0 means the value 0, so -127, stored as 1, is the lowest exponent that
    // can be written.
    if (exponent < -127) return bytes;
    if (exponent > 127) {
      mantissa = 0xFFFFFF;
      exponent = 127;
    }
  }
  bytes[0] = static_cast<char>(mantissa & 0xFF);
  bytes[1] = static_cast<char>((mantissa >> 8) & 0xFF);
  bytes[2] = static_cast<char>(((mantissa >> 16) & 0x7F) | (negative ? 0x80 : 0));
  bytes[3] = static_cast<char>(exponent + 128);
  return bytes;
}

double decode_mbf_single(std::string_view bytes) {
  unsigned char b[kMbfSize] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < bytes.size() && i < kMbfSize; ++i) b[i] = static_cast<unsigned char>(bytes[i]);
  if (b[3] == 0) return 0;
  // Puts back the leading 1, whose bit holds the sign in the file.
  const std::uint32_t mantissa = 0x800000u | (static_cast<std::uint32_t>(b[2] & 0x7F) << 16) |
                                 (static_cast<std::uint32_t>(b[1]) << 8) | b[0];
  const double magnitude = std::ldexp(static_cast<double>(mantissa), b[3] - 128 - 24);
  return (b[2] & 0x80) ? -magnitude : magnitude;
}

}  // namespace kor9
