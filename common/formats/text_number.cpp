/*
 * Reads numbers out of loosely written text. scan_number does the work: Cursor hides the skipped
 * characters, the digits are gathered in a normalized form, and the library converts that form
 * once. number_value takes whatever the scan found, while number_item also uses the scan's end
 * position to reject trailing text.
 */
#include "common/formats/text_number.h"

#include <charconv>
#include <cstdint>
#include <iterator>

#include "platform/number_text.h"

namespace kor9 {

namespace {

constexpr double kSmallest = 2.938735877055719e-39;  // 2^-128
// Digits past this count are dropped; those before the point still raise the exponent, so the size
// of the number is kept.
constexpr std::size_t kSignificantDigits = 40;
constexpr long kExponentCap = 100000;

bool skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Callers must peek before take: take moves one position only, and it is peek that steps over
// skipped characters and checks for the end. So "1 234" reads as 1234.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  // The next character that is not skipped, or '\0' at the end.
  char peek() {
    while (pos_ < text_.size() && skipped(text_[pos_])) ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  void take() { ++pos_; }
  std::size_t position() const { return pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A digit too large for the base gives -1 and ends the number: "&O19" reads as 1.
int digit_in_base(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  return d < base ? d : -1;
}

NumberScan scan_radix(Cursor& in, int base) {
  NumberScan scan;
  std::uint32_t bits = 0;
  for (int d = digit_in_base(in.peek(), base); d >= 0; d = digit_in_base(in.peek(), base)) {
    in.take();
    // Only the low 16 bits are kept, so &H12345 reads as &H2345, which is 9029.
    bits = (bits * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d)) & 0xFFFFu;
    scan.had_digits = true;
  }
  // Whole numbers of 16 bits, as the integers they were: &HFFFF is -1.
  scan.value = bits >= 0x8000u ? static_cast<double>(bits) - 65536.0 : static_cast<double>(bits);
  scan.end = in.position();
  return scan;
}

}  // namespace

NumberScan scan_number(std::string_view text) {
  Cursor in(text);
  if (in.peek() == '&') {
    in.take();
    const char kind = in.peek();
    if (kind == 'H' || kind == 'h' || kind == 'O' || kind == 'o') {
      in.take();
      return scan_radix(in, (kind == 'H' || kind == 'h') ? 16 : 8);
    }
    return NumberScan{};
  }
  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') {
    negative = in.peek() == '-';
    in.take();
  }
  NumberScan scan;
  // The significant digits, leading zeros dropped, then "e" and the
  // exponent: the text the value is read from, kept on the stack because
  // every number of every record comes through here.
  char text_form[kSignificantDigits + 24];
  std::size_t digits = 0;
  long exponent = 0;  // value = digits * 10^exponent
  bool point = false;
  for (char c = in.peek(); (c >= '0' && c <= '9') || (c == '.' && !point); c = in.peek()) {
    in.take();
    if (c == '.') {
      point = true;
      continue;
    }
    scan.had_digits = true;
    // Leading zeros after the point only lower the exponent: ".05" becomes "5e-2", and "1.50"
    // becomes "150e-2".
    if (digits == 0 && c == '0') {
      if (point) --exponent;
      continue;
    }
    if (digits < kSignificantDigits) {
      text_form[digits++] = c;
      if (point) --exponent;
    } else if (!point) {
      ++exponent;
    }
  }
  if (!scan.had_digits) return NumberScan{};
  scan.end = in.position();
  const char e = in.peek();
  if (e == 'E' || e == 'e' || e == 'D' || e == 'd') {
    in.take();
    bool exponent_negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
      exponent_negative = in.peek() == '-';
      in.take();
    }
    long written = 0;
    for (char c = in.peek(); c >= '0' && c <= '9'; c = in.peek()) {
      in.take();
      // Stopping at the cap keeps a long run of exponent digits from overflowing; written never
      // passes 999999.
      if (written < kExponentCap) written = written * 10 + (c - '0');
    }
    exponent += exponent_negative ? -written : written;
    scan.end = in.position();
  }
  double magnitude = 0;
  if (digits != 0) {
    char* const end = std::end(text_form);
    text_form[digits] = 'e';
    const char* const form_end = std::to_chars(text_form + digits + 1, end, exponent).ptr;
    const auto [ptr, ec] = std::from_chars(text_form, form_end, magnitude);
    // from_chars leaves magnitude untouched when out of range, so the exponent's sign tells the
    // two cases apart: at most 40 digits can overflow a double only with a positive exponent.
    if (ec == std::errc::result_out_of_range) magnitude = exponent > 0 ? kLargestSingle : 0;
    (void)ptr;
  }
  if (magnitude > kLargestSingle) magnitude = kLargestSingle;
  if (magnitude < kSmallest) magnitude = 0;
  scan.value = negative ? -magnitude : magnitude;
  return scan;
}

double number_value(std::string_view text) { return scan_number(text).value; }

std::optional<double> number_item(std::string_view item) {
  const NumberScan scan = scan_number(item);
  if (!scan.had_digits) return std::nullopt;
  for (std::size_t i = scan.end; i < item.size(); ++i) {
    if (!skipped(item[i])) return std::nullopt;
  }
  return scan.value;
}

std::string text_file_number(double value) { return number_text(value); }

}  // namespace kor9
