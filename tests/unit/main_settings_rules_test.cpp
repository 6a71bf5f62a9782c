#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "main/settings_rules.h"

namespace kor9 {
namespace {

// The time field from what is typed to what the clock is asked for:
// nullopt where the screen refuses before the clock is asked.
struct TimeCase {
  const char* typed;
  std::optional<TimeOfDay> asked;
};

std::optional<TimeOfDay> asked_of(const std::string& typed) {
  if (!ends_in_half_of_day(typed) || typed_hours(typed) == 0) return std::nullopt;
  return clock_time(twenty_four_hour_value(typed));
}

TEST(SettingsTime, TypedTimesAskTheClockForTheTwentyFourHourTime) {
  const TimeCase cases[] = {
      {"02:45:P", TimeOfDay{14, 45}}, {"12:10:P", TimeOfDay{12, 10}}, {"12:10:A", TimeOfDay{0, 10}},
      {"09:05:A", TimeOfDay{9, 5}},   {"9:05:a", TimeOfDay{9, 5}},    {"11:59:p", TimeOfDay{23, 59}},
      {"10.30:A", TimeOfDay{10, 30}}, {"25:00:A", TimeOfDay{25, 0}},  // the clock refuses it
      {"3P", TimeOfDay{15, 0}},       {"1:30:P", std::nullopt},  // 13 and "30:" run together: refused, typed
                                                                 // again
  };
  for (const TimeCase& c : cases) EXPECT_EQ(asked_of(c.typed), c.asked) << c.typed;
}

TEST(SettingsTime, TheHalfOfTheDayAndTheHoursAreCheckedFirst) {
  EXPECT_FALSE(ends_in_half_of_day(""));
  EXPECT_FALSE(ends_in_half_of_day("02:45"));
  EXPECT_FALSE(ends_in_half_of_day("02:45:PM"));
  EXPECT_TRUE(ends_in_half_of_day("02:45:p"));
  EXPECT_EQ(typed_hours("00:10:A"), 0);  // hours 0: the screen starts again
  EXPECT_EQ(typed_hours(":10:A"), 0);    // no hours at all: the same
  EXPECT_EQ(typed_hours(" 7:10:A"), 7);
}

TEST(SettingsDate, DatesOfTwoOrFourDigitYears) {
  EXPECT_EQ(clock_date("03-15-1985"), (CalendarDate{1985, 3, 15}));
  EXPECT_EQ(clock_date("3/5/85"), (CalendarDate{1985, 3, 5}));
  EXPECT_EQ(clock_date("12-31-2026"), (CalendarDate{2026, 12, 31}));
  EXPECT_EQ(clock_date("13-01-1985"), (CalendarDate{1985, 13, 1}));  // the clock refuses month 13
  for (const char* refused : {"", "03-15", "03-15-185", "031-5-1985", "03.15.1985", "03-15-1985x", "a-b-c"}) {
    EXPECT_EQ(clock_date(refused), std::nullopt) << refused;
  }
}

TEST(SettingsColour, WholeNumbersFromOneToFifteen) {
  EXPECT_EQ(colour_choice("3"), 3);
  EXPECT_EQ(colour_choice("15"), 15);
  EXPECT_EQ(colour_choice("2.9"), 2);
  EXPECT_EQ(colour_choice(" 1"), 1);
  for (const char* refused : {"0", "16", "-3", "", "ab"})
    EXPECT_EQ(colour_choice(refused), std::nullopt) << refused;
}

}  // namespace
}  // namespace kor9
