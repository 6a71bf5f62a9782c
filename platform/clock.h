#pragma once
// The system clock: the host's local time plus an offset. Setting the date or
// time changes the offset only.
#include <cstdint>
#include <functional>
#include <string>

namespace kor9 {

struct DateTime {
  int year = 1985, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
};

class Clock {
 public:
  // host: seconds since the epoch, the host's idea of now.
  explicit Clock(std::function<std::int64_t()> host, std::int64_t offset_seconds = 0);

  DateTime now() const;
  // false when the date or time is impossible (the caller reports error 5).
  bool set_date(int year, int month, int day);
  bool set_time(int hour, int minute, int second);
  std::int64_t offset_seconds() const { return offset_; }

 private:
  std::function<std::int64_t()> host_;
  std::int64_t offset_;
};

// Seconds since the epoch of a local date and time.
std::int64_t local_epoch_seconds(const DateTime& t);

// "mm-dd-yyyy"
std::string date_text(const DateTime& t);
// The time text of a time of day: 12-hour clock, "A" or "P" ("09:05:A",
// "1:30:P").
std::string time_text(int hour, int minute);

}  // namespace kor9
