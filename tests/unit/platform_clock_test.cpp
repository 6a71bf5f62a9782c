/*
 * Checks a clock that shows the host's time plus an offset. Setting the date or the time changes
 * the offset and leaves the host alone, so the shown time keeps running; an impossible date or
 * time changes nothing. The last test goes through the machine, where a refusal also reaches the
 * error sink.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/scripted_machine.h"
#include "tests/recording_sink.h"

namespace kor9 {
namespace {

const DateTime start{1985, 3, 15, 9, 5, 0};

class ClockTest : public ::testing::Test {
 protected:
  // The clock asks the lambda for the host time, so a test moves time on by adding seconds to this
  // member. It is declared before the clock because members are initialised in that order.
  std::int64_t host = local_epoch_seconds(start);
  Clock clock{[this] { return host; }};
};

TEST_F(ClockTest, ShowsTheHostTime) {
  EXPECT_EQ(clock.now(), start);
  host += 65;
  EXPECT_EQ(clock.now(), (DateTime{1985, 3, 15, 9, 6, 5}));
  EXPECT_EQ(date_text(clock.now()), "03-15-1985");
}

TEST_F(ClockTest, SettingTheDateKeepsTheTimeAndOnlyMovesTheOffset) {
  // 2000 can be divided by 400 and so is a leap year, unlike 1900 among the refused dates below.
  ASSERT_TRUE(clock.set_date(2000, 2, 29));
  EXPECT_EQ(clock.now(), (DateTime{2000, 2, 29, 9, 5, 0}));
  EXPECT_NE(clock.offset_seconds(), 0);
  host += 10;  // the host clock runs on; the offset goes with it
  EXPECT_EQ(clock.now(), (DateTime{2000, 2, 29, 9, 5, 10}));
}

TEST_F(ClockTest, SettingTheTimeKeepsTheDate) {
  ASSERT_TRUE(clock.set_time(23, 59, 59));
  EXPECT_EQ(clock.now(), (DateTime{1985, 3, 15, 23, 59, 59}));
  host += 1;
  EXPECT_EQ(clock.now(), (DateTime{1985, 3, 16, 0, 0, 0}));
}

TEST_F(ClockTest, ImpossibleDatesAndTimesAreRefused) {
  // The accepted years are 1980 to 2099, so 1979-12-31 and 2100-01-01 are refused although they
  // are real dates.
  struct Date {
    int year, month, day;
  } dates[] = {{1987, 2, 29}, {1900, 2, 29}, {1979, 12, 31}, {2100, 1, 1},  {1985, 13, 1},
               {1985, 0, 10}, {1985, 4, 31}, {1985, 1, 0},   {1985, 12, 32}};
  for (const auto& d : dates) {
    EXPECT_FALSE(clock.set_date(d.year, d.month, d.day)) << d.year << "-" << d.month << "-" << d.day;
  }
  struct Time {
    int hour, minute, second;
  } times[] = {{24, 0, 0}, {-1, 0, 0}, {0, 60, 0}, {0, 0, 60}, {0, -1, 0}};
  for (const auto& t : times) EXPECT_FALSE(clock.set_time(t.hour, t.minute, t.second)) << t.hour;
  // A refused call must not leave a partial change behind, so the offset is still 0 after all of
  // them.
  EXPECT_EQ(clock.offset_seconds(), 0);
  EXPECT_EQ(clock.now(), start);
  EXPECT_TRUE(clock.set_date(1980, 1, 1));
  EXPECT_TRUE(clock.set_date(2099, 12, 31));
}

TEST(MachineClock, AnImpossibleDateIsError5ForTheHandler) {
  ScriptedMachine m;
  RecordingSink sink;
  m.set_error_sink(&sink);
  EXPECT_EQ(m.set_date(1985, 2, 30), dos::illegal_function_call);
  EXPECT_EQ(m.set_time(12, 0, 0), dos::ok);
  EXPECT_EQ(m.clock().now(), (DateTime{1985, 3, 15, 12, 0, 0}));
  // The one entry comes from 30 February; the accepted time adds none.
  EXPECT_EQ(sink.errors, std::vector<int>{5});
}

}  // namespace
}  // namespace kor9
