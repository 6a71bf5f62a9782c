#include "sort/print_number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kor9 {

namespace {

constexpr int kSignificantDigits = 16;

// The plain decimal text of |value| with up to 16 significant digits, no
// trailing zeros after the point, no point for a whole value and no 0 before
// the point of a value below 1 ("1234.5", ".25", "7").
void plain_digits(double magnitude, std::string& out) {
  out.clear();
  if (magnitude == 0 || !std::isfinite(magnitude)) {
    out += '0';
    return;
  }
  // d.ddddddddddddddde+XXX: the significant digits and where the point goes.
  char scientific[40];
  std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantDigits - 1, magnitude);
  char digits[kSignificantDigits];
  int count = 0;
  const char* p = scientific;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits[count++] = *p;
  }
  const int exponent = std::atoi(p + 1);
  while (count > 1 && digits[count - 1] == '0') --count;
  const int whole_digits = exponent + 1;  // digits before the point
  if (whole_digits <= 0) {
    out += '.';
    out.append(static_cast<std::size_t>(-whole_digits), '0');
    out.append(digits, static_cast<std::size_t>(count));
    return;
  }
  for (int i = 0; i < whole_digits; ++i) out += i < count ? digits[i] : '0';
  if (count > whole_digits) {
    out += '.';
    out.append(digits + whole_digits, static_cast<std::size_t>(count - whole_digits));
  }
}

// Adds 1 to a text of decimal digits ("99" becomes "100").
void increment_digits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

void format_total(double value, bool dollar_mode, std::string& out) {
  const bool negative = value < 0;
  std::string digits;
  plain_digits(std::fabs(value), digits);
  std::size_t point = digits.find('.');
  if (dollar_mode) {
    if (point == std::string::npos) {
      point = digits.size();
      digits += ".00";
    }
    while (digits.size() - point - 1 < 2) digits += '0';
  }
  out.clear();
  if (negative) out += '-';
  if (point == std::string::npos || digits.size() - point - 1 <= 2) {
    out += digits;
    return;
  }
  // Cents: the two places after the point, rounded by the third (a half goes
  // up); 100 cents carry into the whole part, which is never empty here.
  std::string whole = point == 0 ? std::string("0") : digits.substr(0, point);
  int cents = (digits[point + 1] - '0') * 10 + (digits[point + 2] - '0');
  if (digits[point + 3] >= '5') ++cents;
  if (cents == 100) {
    cents = 0;
    increment_digits(whole);
  }
  out += whole;
  out += '.';
  out += static_cast<char>('0' + cents / 10);
  out += static_cast<char>('0' + cents % 10);
}

std::string format_total(double value, bool dollar_mode) {
  std::string out;
  format_total(value, dollar_mode, out);
  return out;
}

}  // namespace kor9
