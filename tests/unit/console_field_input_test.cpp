// The field input's keys and its typing rule, case by case.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/console.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

using Keys = std::vector<Key>;

// Takes the left operand by value and appends to that copy, so shared constants such as enter and
// f1 stay as they are and a script can be chained from pieces in the order they are pressed.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Makes one key of each character, control characters included: "\r" is Enter, "\b" Backspace,
// "\t" Tab. A script of n characters is n key presses, not one pasted text.
Keys t(std::string_view text) {
  Keys keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}
// Repeats one extended key. Cases also add to a scan code, as in x(scan::alt_1 + 9) for Alt-0,
// which holds as long as the codes of such a row of keys follow one another.
Keys x(int scan_code, int times = 1) { return Keys(times, extended_key(scan_code)); }
const Keys enter = t("\r");
const Keys f1 = {function_key(1)};

// The tones are compared by value and order, so the near-equal refusals are told apart: refusal
// answers a letter typed past the end, input_refusal a character that a file name field does not
// take.
const Tone refusal{222, 9};
const Tone input_refusal{222, 8};
// Sounds when an insert finds no room in the field, and also when Alt-U is pressed with nothing
// cut yet.
const Tone field_full{444, 6};

constexpr int field_row = 5;
constexpr int field_column = 10;

// Cases fill the members by position, so a new member belongs at the end. The defaults let a case
// stop early, but one that needs a late member has to spell out those before it.
struct FieldCase {
  const char* name;
  Keys keys;  // ends the input (Enter, a function key, Up or Down)
  std::string value;
  int position;  // where the cursor stands at the end, 1 = on the first character
  std::vector<Tone> tones = {};
  // With cursor_at_start false the cursor begins behind this value: for "ABCD" it stands at 5,
  // Left takes it to 4, and Backspace removes the C, leaving "ABD" with the cursor at 3.
  std::string start = "";
  bool cursor_at_start = false;
  // Its length is the width of the field, so eight dots take eight characters. It must be at least
  // as long as the expected value, which is why the Alt-D case passes ten dots for its date.
  std::string templ = "........";
  bool file_name_only = false;
  FieldOptions options = {};
  ConsoleStyle style = ConsoleStyle::main_program();
  // Stays 0 when Enter ends the input; F1 gives 1.
  int key_number = 0;
  // The direction in which the input was left: -1 for Up, 1 for Down, 0 for any other end.
  int leave = 0;
};

// Types a letter and cuts it, thirteen times, the field being empty again after each cut. The ring
// keeps twelve, so "a" drops out: Alt-1 would give "m", Alt-2 gives "l", Alt-0 the tenth latest,
// "d", and Alt-= the oldest left, "b".
Keys thirteen_cuts() {
  Keys keys;
  for (char c : std::string("abcdefghijklm")) keys = keys + t(std::string(1, c)) + x(scan::ctrl_end);
  return keys;
}

// Slot texts come from the test body: "xy" on Alt-F1, "12345" on Alt-F2. In "ABCDE" with the
// cursor at 2, "xy" typed over gives "AxyDE". Inserting "12345" there finds three free places of
// eight, so "123" goes in and the cursor ends at 5. The table uses enter and f1 while it is
// initialised, so both must be defined above it.
const FieldCase field_cases[] = {
    {"NinthLetterRefused", t("abcdefghi") + enter, "abcdefgh", 9, {refusal}},
    {"InsertInFullField", x(scan::insert) + t("z") + enter, "abcdefgh", 1, {field_full}, "abcdefgh", true},
    {"OvertypeFromSlotInTheMiddle", x(scan::right) + x(scan::alt_f1) + enter, "AxyDE", 4, {}, "ABCDE", true},
    {"InsertFromSlotCutToFit",
     x(scan::right) + x(scan::insert) + x(scan::alt_f1 + 1) + enter,
     "A123BCDE",
     5,
     {},
     "ABCDE",
     true},
    {"TabRefusedInFileNameField", t("\t") + enter, "", 1, {input_refusal}, "", false, "........", true},
    {"TabTypesFiveBlanks", t("a\t") + enter, "a     ", 7},
    {"EscBecomesPartOfValue",
     t("a\x1b"
       "b") +
         enter,
     "a\x1b"
     "b",
     4},
    {"IgnoredCodesDoNothing",
     t("a\x07\x0a\x1c"
       "b") +
         enter,
     "ab", 3},
    {"FileNameCharactersOnly", t("a*!") + enter, "a!", 3, {input_refusal}, "", false, "........", true},
    // A longer text (recalled, cut, repeated) is let in only when it stands
    // in the list of file name characters as a whole.
    {"FileNameOnlyTakesALongerTextThatOccursWhole",
     t("ba") + x(scan::ctrl_end) + x(scan::alt_u) + x(scan::alt_f1) + enter,
     "xy",
     3,
     {input_refusal},
     "",
     false,
     "........",
     true},
    {"CtrlLeftCutsThroughCursorAndAlt1RecallsIt",
     x(scan::right, 2) + x(scan::ctrl_left) + x(scan::alt_1) + enter,
     "DEABC",
     6,
     {},
     "ABCDE",
     true},
    {"CtrlRightCutsFromCursorAndAltURecallsIt",
     x(scan::right, 2) + x(scan::ctrl_right) + x(scan::alt_u) + enter,
     "ABCDE",
     6,
     {},
     "ABCDE",
     true},
    {"RingHoldsTwelveCuts", thirteen_cuts() + x(scan::alt_equals) + enter, "b", 2},
    {"Alt2RecallsTheCutBeforeTheLast", thirteen_cuts() + x(scan::alt_1 + 1) + enter, "l", 2},
    {"Alt0RecallsTheTenthLatestCut", thirteen_cuts() + x(scan::alt_1 + 9) + enter, "d", 2},
    {"FunctionKeyThatIsOffDoesNothing",
     t("ab") + Keys{function_key(2)} + f1,
     "ab",
     3,
     {},
     "",
     false,
     "........",
     false,
     {},
     ConsoleStyle::main_program(),
     1},
    {"UpWithoutFlagDoesNothing", t("ab") + x(scan::up) + enter, "ab", 3},
    {"UpWithFlagLeaves",
     t("ab") + x(scan::up),
     "ab",
     3,
     {},
     "",
     false,
     "........",
     false,
     {.up_down_leave = true},
     ConsoleStyle::main_program(),
     0,
     -1},
    {"DownWithFlagLeaves",
     x(scan::down),
     "",
     1,
     {},
     "",
     false,
     "........",
     false,
     {.up_down_leave = true},
     ConsoleStyle::main_program(),
     0,
     1},
    {"BackspaceAtStartDoesNothing", t("\b") + t("a\b\bb") + enter, "b", 2},
    {"BackspaceInTheMiddle", x(scan::left) + t("\b") + enter, "ABD", 3, {}, "ABCD"},
    {"DelRemovesUnderCursor", x(scan::del) + enter, "BC", 1, {}, "ABC", true},
    {"ShiftTabFiveLeft", x(scan::shift_tab) + t("x") + enter, "abcxefgh", 5, {}, "abcdefgh"},
    {"ShiftTabNotBelowSix", x(scan::left, 4) + x(scan::shift_tab) + enter, "abcdefgh", 5, {}, "abcdefgh"},
    {"RightStopsAfterValue", x(scan::right, 3) + t("x") + enter, "abx", 4, {}, "ab", true},
    {"AltZToStart", x(scan::alt_z) + t("x") + enter, "xbc", 2, {}, "abc"},
    {"EndLeavesInsertAndGoesAfterValue",
     x(scan::alt_z) + x(scan::insert) + x(scan::end) + t("x") + enter,
     "abcx",
     5,
     {},
     "abc"},
    {"InsOnceMoreIsOvertype", x(scan::alt_z) + x(scan::insert, 2) + t("x") + enter, "xbc", 2, {}, "abc"},
    {"AltTTypesTimeText", x(scan::alt_t) + enter, "09:05:AM", 9},
    {"AltDTypesDate", x(scan::alt_d) + enter, "03-15-1985", 11, {}, "", false, ".........."},
    {"ShiftFStoresAltFTypes",
     t("ab") + x(scan::shift_f1 + 2) + x(scan::ctrl_end) + x(scan::alt_f1 + 2) + enter, "ab", 3},
    {"AltRTypesRepeatText",
     x(scan::alt_r) + enter,
     "old",
     4,
     {},
     "",
     false,
     "........",
     false,
     {.up_down_leave = false, .repeat = "old"}},
    {"AltROffWithoutRepeat", x(scan::alt_r) + enter, "", 1},
    {"AltUWithNothingCutIsFieldFull", x(scan::alt_u) + enter, "", 1, {field_full}},
    {"DesignerHasNoUpDownLeave",
     x(scan::up) + x(scan::down) + enter,
     "",
     1,
     {},
     "",
     false,
     "........",
     false,
     {.up_down_leave = true},
     ConsoleStyle::designer()},
    {"DesignerHasNoAltR",
     x(scan::alt_r) + enter,
     "",
     1,
     {},
     "",
     false,
     "........",
     false,
     {.up_down_leave = false, .repeat = "old"},
     ConsoleStyle::designer()},
    {"DesignerHasNoShiftTab",
     x(scan::shift_tab) + enter,
     "abcdefgh",
     9,
     {},
     "abcdefgh",
     false,
     "........",
     false,
     {},
     ConsoleStyle::designer()},
    {"DesignerCtrlEndCutsTrimmed",
     x(scan::ctrl_end) + x(scan::alt_u) + enter,
     "ab",
     3,
     {},
     "ab   ",
     true,
     "........",
     false,
     {},
     ConsoleStyle::designer()},
    {"DesignerCtrlEndKeepsWhatStandsBeforeCursor",
     x(scan::ctrl_end) + x(scan::alt_u) + enter,
     "ab   ",
     6,
     {},
     "ab   ",
     false,
     "........",
     false,
     {},
     ConsoleStyle::designer()},
    {"SortProgramCutsOnlyTheLastCut",
     t("ab") + x(scan::ctrl_end) + x(scan::alt_1) + x(scan::alt_u) + enter,
     "ab",
     3,
     {},
     "",
     false,
     "........",
     false,
     {},
     ConsoleStyle::sort_program()},
    {"SortProgramHasNoUpDownLeave",
     x(scan::down) + enter,
     "",
     1,
     {},
     "",
     false,
     "........",
     false,
     {.up_down_leave = true},
     ConsoleStyle::sort_program()},
};

// Test lists and failures show the case's name, not a dump of its bytes.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class FieldInputTest : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldInputTest, EditsTheValue) {
  const FieldCase& c = GetParam();
  ScriptedMachine m;
  // The whole script is queued before the call, because field_input returns only when a key ends
  // it.
  for (const Key& key : c.keys) m.press(key);
  Console console(m, c.style);
  console.memory_slots[0] = "xy";
  console.memory_slots[1] = "12345";
  console.cursor_at_start = c.cursor_at_start;
  console.restrict_to_file_name = c.file_name_only;
  // Turns on F1 and no other key, so that a case can press F2, see it ignored, and then leave with
  // F1.
  const Console::KeysOn keys(console, {1});

  const FieldOutcome out = console.field_input({field_row, field_column, c.templ}, c.start, c.options);

  EXPECT_EQ(out.value, c.value);
  EXPECT_EQ(out.key_number, c.key_number);
  EXPECT_EQ(out.leave, c.leave);
  EXPECT_EQ(m.tones(), c.tones);
  // A key left over means the input ended too early, for instance at an Up that should have been
  // ignored.
  EXPECT_EQ(m.keys_left(), 0u);
  EXPECT_EQ(m.screen().cursor_row(), field_row);
  // Position 1 is the field's own column, so position 9 in an eight-character field is column 18,
  // one behind its last character.
  EXPECT_EQ(m.screen().cursor_column(), field_column + c.position - 1);
  // The flag holds for one input: field_input clears it, also in the cases that set it.
  EXPECT_FALSE(console.cursor_at_start);
  // The field shows the value and the dots beyond it.
  const std::string shown = c.value + c.templ.substr(c.value.size());
  // Screen columns count from 1 and the row's text from 0, hence the - 1.
  EXPECT_EQ(m.screen().row_text(field_row).substr(field_column - 1, shown.size()), shown);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Keys, FieldInputTest, testing::ValuesIn(field_cases),
                         [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

TEST(FieldInput, InsertShapesTheCursorHalfHighAndDelMakesItABlockAgain) {
  const struct {
    int bottom;
    CursorShape insert, block;
  } cases[] = {{7, {3, 7}, {0, 7}}, {13, {6, 13}, {0, 13}}};
  for (const auto& c : cases) {
    ScriptedMachine m;
    Console console(m);
    console.cursor_bottom_line = c.bottom;
    m.press(extended_key(scan::insert));
    // No key ends this input, so it runs out of script and throws. That leaves the cursor in the
    // shape it had during the input, where it can be looked at.
    EXPECT_THROW(console.field_input_empty({1, 1, "...."}), ScriptEnded);
    EXPECT_EQ(m.screen().cursor_shape(), c.insert) << c.bottom;
    // Ins comes before Del again, so the shape seen afterwards is the one Del set last.
    m.press(extended_key(scan::insert)).press(extended_key(scan::del));
    EXPECT_THROW(console.field_input_empty({1, 1, "...."}), ScriptEnded);
    EXPECT_EQ(m.screen().cursor_shape(), c.block) << c.bottom;
  }
}

TEST(FieldInput, DesignerShowsTheFieldInTheNormalAttribute) {
  ScriptedMachine m;
  m.type("ab").enter();
  Console console(m, ConsoleStyle::designer());
  console.set_colour(3);
  console.field_input_empty({2, 5, "...."});
  EXPECT_EQ(m.screen().row_text(2).substr(4, 4), "ab..");
  // Column 5 holds the typed "a" and column 8 the last dot, so both the value and the unused rest
  // of the field are checked.
  EXPECT_EQ(m.screen().cell(2, 5).attr, 3);
  EXPECT_EQ(m.screen().cell(2, 8).attr, 3);
}

TEST(FieldInput, ValueLongerThanTheFieldIsCutToIt) {
  ScriptedMachine m;
  m.enter();
  Console console(m);
  // The start value keeps its first characters, as many as the template has dots; Enter alone then
  // returns them.
  EXPECT_EQ(console.field_input({1, 1, "..."}, "abcdef").value, "abc");
}

}  // namespace
}  // namespace kor9
