// Any 4 bytes as a stored single: decoding is finite, and encoding the value
// gives the same bytes back (every stored value is exact in a double), except
// that every exponent byte 0 is the one zero.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/formats/mbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, kor9::kMbfSize));
  const double value = kor9::decode_mbf_single(bytes);
  if (!std::isfinite(value) || std::fabs(value) > kor9::kMbfMax) std::abort();
  const std::string encoded = kor9::encode_mbf_single(value);
  if (bytes.size() == kor9::kMbfSize && bytes[3] != 0 && encoded != bytes) std::abort();
  if (kor9::decode_mbf_single(encoded) != value) std::abort();
  // Any double, from 8 input bytes, encodes to within half a unit of its 24-bit mantissa.
  if (size >= 8) {
    double any;
    std::memcpy(&any, data, sizeof any);
    const double back = kor9::decode_mbf_single(kor9::encode_mbf_single(any));
    if (!std::isfinite(back)) std::abort();
    if (std::isfinite(any) && std::fabs(any) < 1e38 && std::fabs(any) > 1e-38 &&
        std::fabs(back - any) > std::fabs(any) * std::ldexp(1.0, -24))
      std::abort();
  }
  return 0;
}
