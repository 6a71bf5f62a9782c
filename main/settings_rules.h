#pragma once
// How the settings screen reads what is typed into its time, date and colour
// fields, apart from the screen itself.
#include <optional>
#include <string>
#include <string_view>

namespace kor9 {

// A time the clock can be asked to take; the clock itself refuses the
// impossible ones (25:00).
struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  bool operator==(const TimeOfDay&) const = default;
};

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const CalendarDate&) const = default;
};

// The value ends in one of a, A, p, P (the half of the day); an empty value
// does not.
bool ends_in_half_of_day(std::string_view value);

// The hours at the start of the value (read as a number, up to the first
// character that is not part of one); 0 when there are none.
double typed_hours(std::string_view value);

// A value that ends in its half of the day and has hours, on the 24-hour
// clock: afternoon hours below 12 get 12 added (02:45:P is 14:45), 12 in the
// morning becomes 00 (12:10:A is 00:10).
std::string twenty_four_hour_value(std::string_view value);

// The time the clock is set from: the first five characters of the value,
// hours and minutes of one or two digits separated by ":" or "." (the minutes
// may be left out, seconds are dropped). nullopt when they are not that.
std::optional<TimeOfDay> clock_time(std::string_view value);

// Month and day of one or two digits and the year of two (19yy) or four,
// separated by "-" or "/". nullopt when the value is not that.
std::optional<CalendarDate> clock_date(std::string_view value);

// The colour number typed: the whole part of the number, when it is 1 to 15
// (a text that is no number is 0).
std::optional<int> colour_choice(std::string_view typed);

}  // namespace kor9
