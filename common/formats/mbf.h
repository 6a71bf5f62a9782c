#pragma once
// Single-precision numbers in the old Microsoft Binary Format, as the data
// file header stores its last record number: 4 bytes, least significant first;
// byte 4 the exponent with bias 128 (0 means the value 0), bit 7 of byte 3 the
// sign, then 23 mantissa bits after an implicit leading 1, the binary point
// standing before that 1.
#include <string>
#include <string_view>

#include "platform/number_text.h"

namespace kor9 {

inline constexpr int kMbfSize = 4;

// The largest magnitude the format holds: that of every single-precision number.
inline constexpr double kMbfMax = kLargestSingle;

// Rounds to the nearest 24-bit mantissa (halves away from zero). Magnitudes
// too large for the format become the largest one (with its sign), too small
// ones and NaN become 0.
std::string encode_mbf_single(double value);

// Uses the first 4 bytes; missing bytes count as zero bytes. Always finite.
double decode_mbf_single(std::string_view bytes);

}  // namespace kor9
