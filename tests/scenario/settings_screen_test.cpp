// The settings screen on the scripted machine: the clock offset it sets, the
// colour it puts in force, and the color.dat it saves.
#include "main/settings_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/formats/settings_file.h"
#include "platform/scripted_machine.h"

namespace kor9::testing {
namespace {

const Key clear_field = extended_key(scan::ctrl_end);

class SettingsScreenTest : public ::testing::Test {
 protected:
  // The program starts after the test has put its color.dat in place.
  MainProgram& start() {
    program = std::make_unique<MainProgram>(machine);
    return *program;
  }
  // Runs the screen; true when it went back to the main menu.
  bool run() {
    if (!program) start();
    try {
      settings_screen(*program);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  ScriptedMachine& retype(std::string_view text) { return machine.press(clear_field).type(text); }
  std::string row(int r) { return machine.screen().row_text(r); }

  // The machine's clock as set: the host's time, which the scripted machine
  // holds at 09:05:00 on 03-15-1985, plus the offset.
  DateTime now() { return machine.clock().now(); }

  ScriptedMachine machine;
  std::unique_ptr<MainProgram> program;
};

struct TimeCase {
  const char* name;
  const char* typed;
  std::optional<DateTime> clock;  // nullopt: refused, the clock as it was
  bool screen_again = false;      // refused by starting the whole screen again
};

class SettingsTimeTest : public SettingsScreenTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(SettingsTimeTest, TheClockTakesTheTypedTime) {
  const TimeCase& c = GetParam();
  retype(c.typed).enter();
  // Taken: F1 at the date leaves (setting the date as shown). Refused: F1 at
  // the time field leaves without touching the clock.
  machine.function(1);
  ASSERT_TRUE(run());
  EXPECT_EQ(now(), c.clock.value_or(DateTime{1985, 3, 15, 9, 5, 0}));
  const std::vector<Tone> refused{{444, 5}};
  EXPECT_EQ(machine.tones(), c.clock ? std::vector<Tone>() : refused);
  if (c.screen_again) {
    EXPECT_EQ(row(6).substr(11, 22), "Present time - 09:05:A");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsTimeTest,
    ::testing::Values(TimeCase{"AfternoonGetsTwelveHours", "02:45:P", DateTime{1985, 3, 15, 14, 45, 0}},
                      TimeCase{"NoonStays", "12:10:P", DateTime{1985, 3, 15, 12, 10, 0}},
                      TimeCase{"MidnightHourIsZero", "12:10:A", DateTime{1985, 3, 15, 0, 10, 0}},
                      TimeCase{"MorningAsTyped", "9:30:a", DateTime{1985, 3, 15, 9, 30, 0}},
                      TimeCase{"HoursZeroStartTheScreenAgain", "00:10:A", std::nullopt, true},
                      TimeCase{"ATimeTheClockRefuses", "25:00:A", std::nullopt},
                      TimeCase{"HoursAndMinutesRunTogether", "1:30:P", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsScreenTest, ScreenShowsTheSettingsInTheirPlaces) {
  MainProgram& p = start();
  p.settings.dial_code = "9";
  ASSERT_FALSE(run());
  EXPECT_EQ(row(6).substr(11, 23), "Present time - 09:05:AM");
  EXPECT_EQ(row(8).substr(11, 25), "Present date - 03-15-1985");
  EXPECT_EQ(row(10).substr(11, 17), "Present Color - 7");
  EXPECT_EQ(row(13).substr(11, 24), "F8:Present dial code - 9");
  EXPECT_EQ(row(17).substr(11, 49), "Present modem setup - com1:300,n,8,1,cs,ds,cd5000");
  EXPECT_EQ(row(25).substr(0, 23), "F1: Return to Main Menu");
}

TEST_F(SettingsScreenTest, F1InAnEmptiedTimeFieldIsRefusedUntilItEndsInItsHalfOfTheDay) {
  machine.press(clear_field).function(1).type("10:00:A").function(1);
  ASSERT_TRUE(run());
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{444, 5}}));
  EXPECT_EQ(now(), (DateTime{1985, 3, 15, 9, 5, 0}));
}

TEST_F(SettingsScreenTest, F1InTheDateFieldSetsTheDateThenLeaves) {
  machine.enter();
  retype("12/31/99").function(1);
  ASSERT_TRUE(run());
  EXPECT_EQ(now(), (DateTime{1999, 12, 31, 9, 5, 0}));
  // The offset carries the change; the host's own time is where it was.
  EXPECT_NE(machine.clock().offset_seconds(), 0);
  EXPECT_EQ(Clock([] {
              return local_epoch_seconds(DateTime{1985, 3, 15, 9, 5, 0});
            }).now(),
            (DateTime{1985, 3, 15, 9, 5, 0}));
}

TEST_F(SettingsScreenTest, ADateTheClockRefusesIsTypedAgain) {
  machine.enter();
  retype("13-01-1985").enter();
  retype("01-13-1985").function(1);
  ASSERT_TRUE(run());
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{444, 5}}));
  EXPECT_EQ(now(), (DateTime{1985, 1, 13, 9, 5, 0}));
}

struct RefusedDateCase {
  const char* name;
  std::function<void(ScriptedMachine&)> typed;  // what is done to the shown date
  std::vector<Tone> typing_tones;               // the field input's own tones while typing
};

class SettingsRefusedDateTest : public SettingsScreenTest,
                                public ::testing::WithParamInterface<RefusedDateCase> {};

// A date the clock cannot take is refused with its tone whether Enter or F1
// ends it; F1 does not leave, so the date field is edited again until it
// holds a date.
TEST_P(SettingsRefusedDateTest, EnterAndF1GiveTheToneAndTheFieldAgain) {
  const RefusedDateCase& c = GetParam();
  machine.enter();
  c.typed(machine);
  machine.enter().function(1);
  // Had F1 left, this date would never be typed.
  retype("07-04-1986").function(1);
  ASSERT_TRUE(run());
  std::vector<Tone> tones = c.typing_tones;
  tones.insert(tones.end(), 2, Tone{444, 5});
  EXPECT_EQ(machine.tones(), tones);
  EXPECT_EQ(now(), (DateTime{1986, 7, 4, 9, 5, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsRefusedDateTest,
    ::testing::Values(
        RefusedDateCase{"Letters", [](ScriptedMachine& m) { m.press(clear_field).type("hello"); }, {}},
        RefusedDateCase{"Empty", [](ScriptedMachine& m) { m.press(clear_field); }, {}},
        RefusedDateCase{"NoYear", [](ScriptedMachine& m) { m.press(clear_field).type("1-1-"); }, {}},
        RefusedDateCase{
            "ThreeDigitYear", [](ScriptedMachine& m) { m.press(clear_field).type("1-1-198"); }, {}},
        RefusedDateCase{"NoSuchDay", [](ScriptedMachine& m) { m.press(clear_field).type("02-30-1985"); }, {}},
        RefusedDateCase{"YearTheClockCannotHold",
                        [](ScriptedMachine& m) { m.press(clear_field).type("01-01-1979"); },
                        {}},
        // Typing onto the shown date, which fills the field: each key is
        // refused, then two rubbed out and two letters typed.
        RefusedDateCase{"TypedOntoTheFullField",
                        [](ScriptedMachine& m) { m.type("1231").press(2, Key(1, '\b')).type("ab"); },
                        std::vector<Tone>(4, Tone{222, 9})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsScreenTest, ColoursOutsideOneToFifteenGiveSevenAndTheFieldAgain) {
  machine.enter().enter();
  std::string after_zero;
  retype("0").enter().then([&] { after_zero = row(10).substr(11, 18); });
  retype("16").enter();
  retype("3").enter();
  ASSERT_FALSE(run());
  EXPECT_EQ(after_zero, "Present Color - 7.");
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{444, 2}, {444, 2}}));
  EXPECT_EQ(program->console.colour, 3);
  // The fields after it are drawn in colour 3 at once.
  EXPECT_EQ(machine.screen().cell(12, 40).attr, 3);
}

TEST_F(SettingsScreenTest, SaveWritesTheSixLinesWithTheReservedLineAsRead) {
  machine.put_file('C', "color.dat", std::string(" 7 \r\n\r\n\r\n\r\nkept as it was\r\n5\r\n\x1a"));
  machine.enter().enter();
  retype("3").enter();
  machine.type("0,").enter();  // the dial prenumber
  retype("123").enter();
  machine.enter().enter();
  retype("com2:1200,e,7,1").enter();
  machine.type("y").enter().type("y").enter();
  ASSERT_TRUE(run());
  EXPECT_EQ(machine.file('C', "color.dat"),
            " 3 \r\nATDT \r\nATH  \r\ncom2:1200,e,7,1\r\nkept as it was\r\n123\r\n\x1a");
  // A new start reads them back; the dial prenumber was never stored.
  MainProgram again(machine);
  EXPECT_EQ(again.console.colour, 3);
  EXPECT_EQ(again.settings.dial_code, "123");
  EXPECT_EQ(again.settings.modem_setup, "com2:1200,e,7,1");
  EXPECT_EQ(again.settings.dial_prenumber, "");
  EXPECT_EQ(program->settings.dial_prenumber, "0,");
}

TEST_F(SettingsScreenTest, NoToSaveKeepsTheValuesInMemoryOnly) {
  machine.enter().enter().enter();
  machine.enter();
  retype("77").enter();
  machine.enter().enter().enter();
  machine.type("y").enter().type("n").enter();
  ASSERT_TRUE(run());
  EXPECT_EQ(program->settings.dial_code, "77");
  EXPECT_FALSE(machine.disk().exists('C', "color.dat"));
}

TEST_F(SettingsScreenTest, NoToTheCheckStartsTheScreenAgainWithTheValuesAsChanged) {
  machine.enter().enter().enter().enter();
  retype("55").enter();
  machine.enter().enter().enter();
  machine.type("n").enter();
  ASSERT_FALSE(run());
  EXPECT_EQ(row(13).substr(11, 25), "F8:Present dial code - 55");
  EXPECT_EQ(row(20).substr(11, 21), std::string(21, ' '));
}

TEST_F(SettingsScreenTest, AFailedSaveAsksAgainAndKeepsTheOldFile) {
  machine.put_file('C', "color.dat", " 7 \r\n");
  machine.enter().enter().enter();
  for (int i = 0; i < 5; ++i) machine.enter();
  machine.type("y").enter().type("y");
  machine.then([this] { machine.faults.fail(1, dos::disk_full, FaultPlan::Repeat::once); }).enter();
  machine.press("x");  // the error handler's message
  machine.type("n").enter();
  ASSERT_TRUE(run());
  EXPECT_EQ(machine.file('C', "color.dat"), " 7 \r\n");
}

}  // namespace
}  // namespace kor9::testing
