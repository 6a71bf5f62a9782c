#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kor9 {

namespace {
constexpr int significant_digits = 7;
}  // namespace

// Seven significant digits like a single-precision print: whole numbers
// without a point, fractions without a leading zero, and the exponent form
// when fixed notation would need more than seven digits.
std::string number_text(double value) {
  if (std::isnan(value)) value = 0;
  value = std::clamp(value, -kLargestSingle, kLargestSingle);
  const std::string sign = value < 0 ? "-" : " ";
  if (value == 0) return " 0 ";
  // Whole numbers of up to seven digits, the counts shown while printing,
  // are their digits as they are.
  if (std::fabs(value) < 1e7 && value == std::trunc(value)) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long>(std::fabs(value))).ptr;
    return sign + std::string(digits, end) + " ";
  }

  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*e", significant_digits - 1, std::fabs(value));
  const std::string scientific = buffer;  // d.dddddde+XX
  const auto e_at = scientific.find('e');
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, e_at - 2);
  const int exponent = std::atoi(scientific.c_str() + e_at + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());

  std::string body;
  if (exponent >= 0 && exponent < significant_digits) {
    if (count <= exponent + 1) {
      body = digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
      body = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
             digits.substr(static_cast<std::size_t>(exponent + 1));
    }
  } else if (exponent < 0 && -exponent - 1 + count <= significant_digits) {
    body = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    body = digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") + buffer;
  }
  return sign + body + " ";
}

}  // namespace kor9
