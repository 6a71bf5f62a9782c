// The demonstration player: what a script's lines show, sound and wait, and
// how the keys stop it.
#include "demo/demo_player.h"

#include <string>
#include <vector>

#include "tests/scenario/demo_fixture.h"

namespace kor9::testing {
namespace {

// Plays short scripts on the scripted machine and compares what they leave on the screen and in
// the recorded tones, pauses and idles. put_section writes the script, start_section leads to its
// first line, and the keys added after that decide how far it plays: once they are used up, the
// next key check ends the run. Order therefore matters, since keys queued before start_section
// would be taken by the credits or the menu. PlayCase covers undisturbed playing, the single tests
// cover keys that interrupt it, and ErrorCase covers lines that end on the error screen.
const std::vector<ScreenField> first_screen = {{"NAME:", 2, 1, 6}, {"ZIP:", 4, 1, 4}};
// Column 10 is counted from 1, so nine blanks stand before CITY: in the expected rows.
const std::vector<ScreenField> second_screen = {{"CITY:", 7, 10, 8}};

// Tones, pauses and idles are compared whole, so a list left out means that nothing of that kind
// may happen. Rows are compared only where listed.
struct PlayCase {
  const char* name;
  std::vector<std::string> script;
  // One check falls between two lines and a Pause makes one more of its own. For CLS, Pause 0,
  // Pause 1 that is one after CLS, one in the first pause, one between the pauses and one in the
  // second: 4. With 0 only the first line plays.
  int checks;  // key checks that find no key before the script runs out
  std::vector<std::pair<int, std::string>> rows = {};
  // Frequency and length. A dialled digit d sounds 1000 + 120 * d, so 5 gives 1600 and 2 gives
  // 1240; the hyphen in "1-2" sounds like 0, at 1000.
  std::vector<Tone> tones = {};
  // Milliseconds, the factor rounded to whole seconds with 1 as the least: 2.6 gives 3000 and 0
  // gives 1000. The longest is 3600000.
  std::vector<int> pauses = {};
  // Milliseconds after a typed character, twice the TypeOn speed: 5 gives 10, and 0 counts as 1
  // and gives 2. Large speeds stop at longest_typing_delay_ms.
  std::vector<int> idles = {};
};

const Tone click = demo_click;

// The screens have their own counter and start over after the last, as do the forms. DATA fills
// the screen shown last, counting fields from 1 and cutting the value to the width: HELLO in the
// 4-wide ZIP: leaves HELL. "DATA,2,X" has no blank after the word, so it is printed as text where
// the cursor stands, behind the last field. A screen typed out clicks for its labels only: NAME:
// and ZIP: make 9 clicks.
const PlayCase play_cases[] = {
    {.name = "TwoTextLinesShareARow",
     .script = {"CLS", "Hello ", "world", "CLS"},
     .checks = 2,
     .rows = {{1, "Hello world"}}},
    {.name = "AnUnknownWordIsText",
     .script = {"CLS", "cls is not CLS"},
     .checks = 1,
     .rows = {{1, "cls is not CLS"}}},
    {.name = "PauseZeroAndOneWaitAlike",
     .script = {"CLS", "Pause 0", "Pause 1"},
     .checks = 4,
     .pauses = {1000, 1000}},
    {.name = "PauseFactorIsRounded", .script = {"CLS", "Pause 2.6"}, .checks = 2, .pauses = {3000}},
    {.name = "AHugePauseIsAnHour", .script = {"CLS", "Pause 1E+30"}, .checks = 2, .pauses = {3600000}},
    {.name = "SoundWithAndWithoutDuration",
     .script = {"CLS", "Sound 440,9", "Sound 440"},
     .checks = 2,
     .tones = {{440, 9}, {440, 0}}},
    {.name = "DialTones",
     .script = {"CLS", "Dial 555", "Dial 0", "Dial 1-2"},
     .checks = 3,
     .tones = {{1600, 2}, {1600, 2}, {1600, 2}, {1000, 2}, {1120, 2}, {1000, 2}, {1240, 2}}},
    {.name = "TypedOutWithAClickAndADelay",
     .script = {"CLS", "TypeOn 5", "ab"},
     .checks = 2,
     .rows = {{1, "ab"}},
     .tones = {click, click},
     .idles = {10, 10}},
    {.name = "TypingSpeedZeroIsOne",
     .script = {"CLS", "TypeOn 0", "a"},
     .checks = 2,
     .tones = {click},
     .idles = {2}},
    {.name = "AMillionTypesAtTheLongestDelay",
     .script = {"CLS", "TypeOn 1000000", "a"},
     .checks = 2,
     .tones = {click},
     .idles = {longest_typing_delay_ms}},
    {.name = "DataCutToTheFieldWidth",
     .script = {"Display", "DATA 2,HELLO"},
     .checks = 1,
     .rows = {{2, "NAME:......"}, {4, "ZIP:HELL"}}},
    {.name = "DataWithoutCommaOrFieldZeroOrBeyondDoesNothing",
     .script = {"Display", "DATA 2 HELLO", "DATA 0,HELLO", "DATA 3,HELLO", "DATA,2,X"},
     .checks = 4,
     .rows = {{2, "NAME:......"}, {4, "ZIP:....DATA,2,X"}}},
    {.name = "FirstDisplayShowsTheFirstScreen",
     .script = {"Display", "Display", "Display"},
     .checks = 0,
     .rows = {{2, "NAME:......"}, {7, ""}}},
    {.name = "SecondDisplayShowsTheSecond",
     .script = {"Display", "Display", "Display"},
     .checks = 1,
     .rows = {{2, ""}, {7, "         CITY:........"}}},
    {.name = "ThirdDisplayShowsTheFirstAgain",
     .script = {"Display", "Display", "Display"},
     .checks = 2,
     .rows = {{2, "NAME:......"}, {7, ""}}},
    {.name = "DataAfterTheCounterWentBackFillsTheLastScreen",
     .script = {"Display", "Display", "DATA 1,PARIS"},
     .checks = 2,
     .rows = {{7, "         CITY:PARIS..."}}},
    {.name = "PrintformListsTheNextFormEachTime",
     .script = {"CLS", "Locate 3,40", "Printform", "Printform", "Printform"},
     .checks = 4,
     .rows = {{3, "Dear Sir,"}, {4, "Yours"}, {5, "LABEL"}, {6, "Dear Sir,"}, {7, "Yours"}}},
    {.name = "DisplayTypedOutAsksForTheWidth",
     .script = {"TypeOn 1", "Display"},
     .checks = 5,
     .rows = {{2, "NAME:......"}, {4, "ZIP:...."}, {25, ""}},
     .tones = {click, click, click, click, click, click, click, click, click},
     .pauses = {1000, 1000, 1000, 1000},
     .idles = {2, 2, 2, 2, 2, 2, 2, 2, 2}},
};

class DemoPlayCase : public DemoTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(DemoPlayCase, ShowsSoundsAndWaits) {
  const PlayCase& c = GetParam();
  put_section(1, c.script, {first_screen, second_screen}, {{"Dear Sir,", "Yours"}, {"LABEL"}});
  start_section(1);
  // The checks must equal the case's count exactly: one more would let another line play and
  // change the results.
  machine.no_key(c.checks);
  run();
  for (const auto& [r, text] : c.rows) EXPECT_EQ(row(r), text) << "row " << r;
  EXPECT_EQ(machine.tones(), c.tones);
  EXPECT_EQ(machine.pauses(), c.pauses);
  EXPECT_EQ(machine.idles(), c.idles);
}

INSTANTIATE_TEST_SUITE_P(Scripts, DemoPlayCase, ::testing::ValuesIn(play_cases),
                         [](const ::testing::TestParamInfo<PlayCase>& info) { return info.param.name; });

TEST_F(DemoTest, AKeyEndsAPauseAndIsDropped) {
  put_section(1, {"CLS", "Pause 5", "after"});
  start_section(1);
  // The first check follows CLS, "x" ends the pause, and the last check lets "after" play. Had "x"
  // been kept, it would have met that check instead.
  machine.no_key().type("x").no_key();
  run();
  EXPECT_EQ(machine.pauses(), (std::vector<int>{5000}));
  EXPECT_EQ(row(1), "after");
}

TEST_F(DemoTest, NoToTheStopQuestionPlaysAgainFromTheFirstScreen) {
  put_section(1, {"Display", "Display"}, {first_screen, second_screen});
  start_section(1);
  // The first check lets the second screen come up, and Esc is found at the next one.
  machine.no_key().press(Key(1, esc_key));
  // Waiting keys are thrown away before the question until a check finds none, so the no_key must
  // come before the "n" or the answer would be lost.
  machine.no_key().type("n");
  run();
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{stop_question_tone}));
  EXPECT_EQ(row(2), "NAME:......");
  EXPECT_EQ(row(7), "");
}

TEST_F(DemoTest, F1DuringAPauseAsksAndYesGoesThroughTheCreditsToTheMenu) {
  put_section(1, {"CLS", "Pause 3"});
  start_section(1);
  // The three keys waiting when the question comes are dropped; "Y" answers
  // it, Enter passes the credits.
  machine.no_key().function(1).type("abc").no_key().type("Y").enter();
  run();
  EXPECT_EQ(machine.keys_left(), 0u);
  EXPECT_EQ(row(6), "                   KOR9 Demonstration Program Version 2.00");
}

TEST_F(DemoTest, TheMenuTakesOnlyF1ToF5AndF1EndsWithTheCredits) {
  // Enter passes the opening credits, three keys are ignored by the menu, F1 leaves it and the
  // last Enter passes the closing credits.
  machine.enter().function(6).type("a").press(extended_key(scan::up)).function(1).enter();
  // The program ends by itself here, so run(), which expects ScriptEnded, cannot be used.
  EXPECT_THROW(run_kor9demo(machine), ProgramEnded);
  EXPECT_EQ(row(6), "                   KOR9 Demonstration Version 2.00");
}

TEST_F(DemoTest, AKeyLeadsFromTheErrorScreenToTheMenu) {
  // No files are put for section 3, so loading fails and the last Enter of start_section meets the
  // error screen.
  start_section(3);
  machine.enter();
  run();
  EXPECT_EQ(machine.keys_left(), 0u);
  EXPECT_EQ(row(20), "                   Press the correct function key for your choice");
}

struct ErrorCase {
  const char* name;
  std::vector<std::string> script;
  std::string row21;
  std::string row22;
};

// Row 22 shows the line at which the error came up. For Color 99 that is the following line,
// Normal, so that case needs a third line. Locate without a column counts as column 0 and is
// refused, whereas Sound without a length plays.
const ErrorCase error_cases[] = {
    {"LocateOutsideTheScreen", {"CLS", "Locate 30,1"}, "          5    6", "?? Locate 30,1"},
    {"LocateColumnZero", {"CLS", "Locate 3"}, "          5    6", "?? Locate 3"},
    {"SoundOfANegativeFrequency", {"CLS", "Sound -440,3"}, "          5    6", "?? Sound -440,3"},
    {"SoundOfAHugeLength", {"CLS", "Sound 440,1E+9"}, "          5    6", "?? Sound 440,1E+9"},
    {"ColorOutsideTheColours", {"CLS", "Color 99", "Normal"}, "          5    6", "?? Normal"},
};

class DemoErrorCase : public DemoTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(DemoErrorCase, ShowsTheErrorScreen) {
  const ErrorCase& c = GetParam();
  put_section(2, c.script);
  start_section(2);
  // One check between lines: two lines need 1, and the three of the Color case need 2.
  machine.no_key(static_cast<int>(c.script.size()) - 1);
  run();
  EXPECT_EQ(row(12), "                     An error has occurred.");
  EXPECT_EQ(row(21), c.row21);
  EXPECT_EQ(row(22), c.row22);
}

INSTANTIATE_TEST_SUITE_P(BadLines, DemoErrorCase, ::testing::ValuesIn(error_cases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kor9::testing
