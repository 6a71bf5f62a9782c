/*
 * Keeps a clock that can be set without touching the host's: only a difference in seconds is
 * stored, and a reading is the host time plus that difference, broken down in the local time zone.
 * Setting the date or the time reads the clock, puts the wanted fields in and turns the result
 * into a new difference, so the part not set carries on. The text functions only format and keep
 * no state.
 */
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace kor9 {

namespace {

bool leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1 to 12, as it indexes the table. February of 2000 gives 29, of 2100 gives 28.
  return month == 2 && leap_year(year) ? 29 : days[month - 1];
}

DateTime local_time(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::int64_t epoch_seconds(const DateTime& d) {
  std::tm tm{};
  tm.tm_year = d.year - 1900;
  tm.tm_mon = d.month - 1;
  tm.tm_mday = d.day;
  tm.tm_hour = d.hour;
  tm.tm_min = d.minute;
  tm.tm_sec = d.second;
  // -1 lets mktime work out whether summer time holds on that date; a fixed value would be an hour
  // off on some dates.
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm));
}

// The offset that makes the local time now read as the wanted one, where
// change turns the time now into the wanted time.
template <typename Change>
std::int64_t offset_to_wanted(std::int64_t host, std::int64_t offset, Change change) {
  DateTime wanted = local_time(host + offset);
  change(wanted);
  // When the clock reads 10:00 and 12:00 is wanted, the new offset is the old one plus 7200.
  return epoch_seconds(wanted) - host;
}

}  // namespace

Clock::Clock(std::function<std::int64_t()> host, std::int64_t offset_seconds)
    : host_(std::move(host)), offset_(offset_seconds) {}

DateTime Clock::now() const { return local_time(host_() + offset_); }

bool Clock::set_date(int year, int month, int day) {
  // The month is tested before days_in_month uses it as an index.
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) {
    return false;
  }
  offset_ = offset_to_wanted(host_(), offset_, [&](DateTime& wanted) {
    wanted.year = year;
    wanted.month = month;
    wanted.day = day;
  });
  return true;
}

bool Clock::set_time(int hour, int minute, int second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  offset_ = offset_to_wanted(host_(), offset_, [&](DateTime& wanted) {
    wanted.hour = hour;
    wanted.minute = minute;
    wanted.second = second;
  });
  return true;
}

std::string date_text(const DateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return text;
}

std::string time_text(int hour, int minute) {
  auto two_digits = [](int n) {
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  };
  const char half = hour < 12 ? 'A' : 'P';
  std::string hours;
  // Midnight is 12 with A and noon is 12 with P: hour 0, minute 5 gives 12:05:A.
  if (hour == 0) {
    hours = "12";
  } else if (hour <= 12) {
    hours = two_digits(hour);
  } else {
    hours = std::to_string(hour - 12);
  }
  return hours + ":" + two_digits(minute) + ":" + half;
}

std::int64_t local_epoch_seconds(const DateTime& t) { return epoch_seconds(t); }

}  // namespace kor9
