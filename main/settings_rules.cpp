/*
 * Turns typed times, dates and colour numbers into values, or nullopt, without touching screen or
 * clock. The time and date readers eat a view from the front with take_digits and take_separator
 * and accept it only when nothing is left over. Only the form is checked: 13-45-85 passes
 * clock_date as month 13, day 45.
 */
#include "main/settings_rules.h"

#include <cctype>
#include <cmath>

#include "common/formats/text_number.h"

namespace kor9 {

namespace {

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A run of min to max digits at the front of text, taken off it.
std::optional<int> take_digits(std::string_view& text, std::size_t min, std::size_t max) {
  // On failure text stays as it was. A digit beyond max is a failure, not a rest: with max 2,
  // "123" gives nullopt. With min 0 and no digit the result is 0.
  std::size_t n = 0;
  int value = 0;
  while (n < text.size() && n < max && is_digit(text[n])) value = value * 10 + (text[n++] - '0');
  if (n < min || (n < text.size() && is_digit(text[n]))) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

bool take_separator(std::string_view& text, std::string_view separators) {
  if (text.empty() || separators.find(text.front()) == std::string_view::npos) return false;
  text.remove_prefix(1);
  return true;
}

std::string without_blanks_around(std::string text) {
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string_view from(std::string_view value, std::size_t position) {
  // substr throws for a position past the end, so a short value gives an empty view instead.
  return position < value.size() ? value.substr(position) : std::string_view();
}

}  // namespace

bool ends_in_half_of_day(std::string_view value) {
  return !value.empty() && std::string_view("aApP").find(value.back()) != std::string_view::npos;
}

double typed_hours(std::string_view value) { return scan_number(value).value; }

std::string twenty_four_hour_value(std::string_view value) {
  const double hours = typed_hours(value);
  const char half = value.empty() ? ' ' : value.back();
  if ((half == 'p' || half == 'P') && hours < 12) {
    // For "02:45:P" the hours 2 become "14", and the three characters from position 2, ":45",
    // complete "14:45". Blanks around the number would stop clock_time, which wants a digit first.
    return without_blanks_around(text_file_number(hours + 12)) + std::string(from(value, 2).substr(0, 3));
  }
  if (hours == 12 && (half == 'a' || half == 'A')) return "00" + std::string(from(value, 2));
  return std::string(value);
}

std::optional<TimeOfDay> clock_time(std::string_view value) {
  std::string_view text = value.substr(0, 5);
  const std::optional<int> hour = take_digits(text, 1, 2);
  if (!hour) return std::nullopt;
  TimeOfDay time{*hour, 0};
  if (take_separator(text, ":.")) {
    const std::optional<int> minute = take_digits(text, 1, 2);
    // A separator with nothing behind it is still a time: "14:" is 14:00, but "14:x" is refused.
    if (!minute) return text.empty() ? std::optional<TimeOfDay>(time) : std::nullopt;
    time.minute = *minute;
    if (take_separator(text, ":.")) take_digits(text, 0, 2);
  }
  if (!text.empty()) return std::nullopt;
  return time;
}

std::optional<CalendarDate> clock_date(std::string_view value) {
  std::string_view text = value;
  const std::optional<int> month = take_digits(text, 1, 2);
  if (!month || !take_separator(text, "-/")) return std::nullopt;
  const std::optional<int> day = take_digits(text, 1, 2);
  if (!day || !take_separator(text, "-/")) return std::nullopt;
  // Measured before take_digits shortens text; the length tells 85, which means 1985, from a full
  // year, and rules out three digits.
  const std::size_t year_digits = text.size();
  const std::optional<int> year = take_digits(text, 2, 4);
  if (!year || !text.empty() || (year_digits != 2 && year_digits != 4)) return std::nullopt;
  return CalendarDate{year_digits == 2 ? 1900 + *year : *year, *month, *day};
}

std::optional<int> colour_choice(std::string_view typed) {
  const double whole = std::trunc(number_value(typed));
  // The range is tested on the double, so a huge number never reaches the cast to int; 15.9 counts
  // as 15.
  if (whole >= 1 && whole <= 15) return static_cast<int>(whole);
  return std::nullopt;
}

}  // namespace kor9
