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

// Joins key lists in the order they are pressed. A single key has to be wrapped in Keys{} first,
// as the cases do with function keys.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Makes one key of each character, control characters included, so "\r" is Enter and "\b" is
// Backspace.
Keys t(std::string_view text) {
  Keys keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}
// The same extended key pressed the given number of times: x(scan::left, 4) moves four places to
// the left.
Keys x(int scan_code, int times = 1) { return Keys(times, extended_key(scan_code)); }
const Keys enter = t("\r");
const Keys f1 = {function_key(1)};

// Sounded when a character is typed behind the last place of a full field, such as the ninth
// letter in a field of eight.
const Tone refusal{222, 9};
// Sounded when a field that takes only file name characters is given something else, a Tab for
// example.
const Tone input_refusal{222, 8};
// Sounded when an insert finds no room, and also when Alt-U has no cut text to type.
const Tone field_full{444, 6};

constexpr int field_row = 5;
constexpr int field_column = 10;

// One script of keys and the state it must lead to. The defaults describe a dotted field of eight
// places in the main program's style, empty and in overtype, so a case names only what differs
// from that.
struct FieldCase {
  const char* name;
  Keys keys;  // ends the input (Enter, a function key, Up or Down)
  std::string value;
  int position;  // where the cursor stands at the end, 1 = on the first character
  std::vector<Tone> tones = {};
  std::string start = "";
  // When false, the cursor starts behind the start text: Left and then Backspace on ABCD remove
  // the C and give ABD.
  bool cursor_at_start = false;
  // Its length is the width of the field, and its characters show in the places the value does not
  // fill.
  std::string templ = "........";
  bool file_name_only = false;
  FieldOptions options = {};
  // The style decides which keys work. The designer and the sort program ignore Up and Down even
  // when up_down_leave is set, and the designer also has no Alt-R.
  ConsoleStyle style = ConsoleStyle::main_program();
  // The number of the function key that ended the input, or 0 when another key did.
  int key_number = 0;
  // -1 when Up ended the input, 1 when Down did, otherwise 0.
  int leave = 0;
};

// The editor way on a line of width 10: its template is blanks and the
// line always keeps its 10 characters.
const std::string editor_line(10, ' ');
// The editor way gives back the whole line, so an expected abcd has to be written with the six
// blanks that follow it.
std::string line(std::string_view text) {
  std::string padded(text);
  padded.resize(editor_line.size(), ' ');
  return padded;
}
// The position comes first here because every case sets it, while EditorWay has it behind the
// margins and the marker, the ## that F9 types. In insert mode only the blanks at the end of the
// line can be used up: xyz put in at position 3 of abcdefgh gives abxycdefgh, as the line of 10
// has room for two letters and the z is refused.
FieldOptions editor(int position, bool insert = false, int left_margin = 1, int right_margin = 9) {
  return {.editor = EditorWay{left_margin, right_margin, "##", position, insert}};
}
// Sounded for each character typed at the right margin or beyond it. With the margin at 3, abcd
// sounds it twice, for c and for d. A letter refused at the end of the line sounds it as well,
// after the refusal.
const Tone margin_bell{444, 2};

// Types a letter and cuts the whole field, thirteen times. The list of cuts holds twelve, so the a
// is lost: counted from the latest, m is the first, l the second, d the tenth and b the twelfth,
// which are the ones that Alt-1, Alt-2, Alt-0 and Alt-= recall.
Keys thirteen_cuts() {
  Keys keys;
  for (char c : std::string("abcdefghijklm")) keys = keys + t(std::string(1, c)) + x(scan::ctrl_end);
  return keys;
}

// Two cases traced by hand. Ctrl-Left: two steps right put the cursor on the C of ABCDE, the cut
// takes ABC and leaves DE with the cursor behind it, so Alt-1 adds ABC at the end and the value is
// DEABC. Shift-Tab: it goes back five places, from 9 to 4, so that x replaces the d of abcdefgh,
// but from position 5 it does not move, since fewer than five places lie to the left.
const FieldCase field_cases[] = {
    {"NinthLetterRefused", t("abcdefghi") + enter, "abcdefgh", 9, {refusal}},
    {.name = "InsertInFullField",
     .keys = x(scan::insert) + t("z") + enter,
     .value = "abcdefgh",
     .position = 1,
     .tones = {field_full},
     .start = "abcdefgh",
     .cursor_at_start = true},
    {.name = "OvertypeFromSlotInTheMiddle",
     .keys = x(scan::right) + x(scan::alt_f1) + enter,
     .value = "AxyDE",
     .position = 4,
     .start = "ABCDE",
     .cursor_at_start = true},
    {.name = "InsertFromSlotCutToFit",
     .keys = x(scan::right) + x(scan::insert) + x(scan::alt_f1 + 1) + enter,
     .value = "A123BCDE",
     .position = 5,
     .start = "ABCDE",
     .cursor_at_start = true},
    {.name = "TabRefusedInFileNameField",
     .keys = t("\t") + enter,
     .value = "",
     .position = 1,
     .tones = {input_refusal},
     .file_name_only = true},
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
    {.name = "FileNameCharactersOnly",
     .keys = t("a*!") + enter,
     .value = "a!",
     .position = 3,
     .tones = {input_refusal},
     .file_name_only = true},
    // A longer text (recalled, cut, repeated) is let in only when it stands
    // in the list of file name characters as a whole.
    {.name = "FileNameOnlyTakesALongerTextThatOccursWhole",
     .keys = t("ba") + x(scan::ctrl_end) + x(scan::alt_u) + x(scan::alt_f1) + enter,
     .value = "xy",
     .position = 3,
     .tones = {input_refusal},
     .file_name_only = true},
    {.name = "CtrlLeftCutsThroughCursorAndAlt1RecallsIt",
     .keys = x(scan::right, 2) + x(scan::ctrl_left) + x(scan::alt_1) + enter,
     .value = "DEABC",
     .position = 6,
     .start = "ABCDE",
     .cursor_at_start = true},
    {.name = "CtrlRightCutsFromCursorAndAltURecallsIt",
     .keys = x(scan::right, 2) + x(scan::ctrl_right) + x(scan::alt_u) + enter,
     .value = "ABCDE",
     .position = 6,
     .start = "ABCDE",
     .cursor_at_start = true},
    {"RingHoldsTwelveCuts", thirteen_cuts() + x(scan::alt_equals) + enter, "b", 2},
    {"Alt2RecallsTheCutBeforeTheLast", thirteen_cuts() + x(scan::alt_1 + 1) + enter, "l", 2},
    {"Alt0RecallsTheTenthLatestCut", thirteen_cuts() + x(scan::alt_1 + 9) + enter, "d", 2},
    {.name = "FunctionKeyThatIsOffDoesNothing",
     .keys = t("ab") + Keys{function_key(2)} + f1,
     .value = "ab",
     .position = 3,
     .key_number = 1},
    {"UpWithoutFlagDoesNothing", t("ab") + x(scan::up) + enter, "ab", 3},
    {.name = "UpWithFlagLeaves",
     .keys = t("ab") + x(scan::up),
     .value = "ab",
     .position = 3,
     .options = {.up_down_leave = true},
     .leave = -1},
    {.name = "DownWithFlagLeaves",
     .keys = x(scan::down),
     .value = "",
     .position = 1,
     .options = {.up_down_leave = true},
     .leave = 1},
    {"BackspaceAtStartDoesNothing", t("\b") + t("a\b\bb") + enter, "b", 2},
    {.name = "BackspaceInTheMiddle",
     .keys = x(scan::left) + t("\b") + enter,
     .value = "ABD",
     .position = 3,
     .start = "ABCD"},
    {.name = "DelRemovesUnderCursor",
     .keys = x(scan::del) + enter,
     .value = "BC",
     .position = 1,
     .start = "ABC",
     .cursor_at_start = true},
    {.name = "ShiftTabFiveLeft",
     .keys = x(scan::shift_tab) + t("x") + enter,
     .value = "abcxefgh",
     .position = 5,
     .start = "abcdefgh"},
    {.name = "ShiftTabNotBelowSix",
     .keys = x(scan::left, 4) + x(scan::shift_tab) + enter,
     .value = "abcdefgh",
     .position = 5,
     .start = "abcdefgh"},
    {.name = "RightStopsAfterValue",
     .keys = x(scan::right, 3) + t("x") + enter,
     .value = "abx",
     .position = 4,
     .start = "ab",
     .cursor_at_start = true},
    {.name = "AltZToStart",
     .keys = x(scan::alt_z) + t("x") + enter,
     .value = "xbc",
     .position = 2,
     .start = "abc"},
    {.name = "EndLeavesInsertAndGoesAfterValue",
     .keys = x(scan::alt_z) + x(scan::insert) + x(scan::end) + t("x") + enter,
     .value = "abcx",
     .position = 5,
     .start = "abc"},
    {.name = "InsOnceMoreIsOvertype",
     .keys = x(scan::alt_z) + x(scan::insert, 2) + t("x") + enter,
     .value = "xbc",
     .position = 2,
     .start = "abc"},
    {"AltTTypesTimeText", x(scan::alt_t) + enter, "09:05:AM", 9},
    {.name = "AltDTypesDate",
     .keys = x(scan::alt_d) + enter,
     .value = "03-15-1985",
     .position = 11,
     .templ = ".........."},
    {"ShiftFStoresAltFTypes",
     t("ab") + x(scan::shift_f1 + 2) + x(scan::ctrl_end) + x(scan::alt_f1 + 2) + enter, "ab", 3},
    {.name = "AltRTypesRepeatText",
     .keys = x(scan::alt_r) + enter,
     .value = "old",
     .position = 4,
     .options = {.up_down_leave = false, .repeat = "old"}},
    {"AltROffWithoutRepeat", x(scan::alt_r) + enter, "", 1},
    {"AltUWithNothingCutIsFieldFull", x(scan::alt_u) + enter, "", 1, {field_full}},
    {.name = "DesignerHasNoUpDownLeave",
     .keys = x(scan::up) + x(scan::down) + enter,
     .value = "",
     .position = 1,
     .options = {.up_down_leave = true},
     .style = ConsoleStyle::designer()},
    {.name = "DesignerHasNoAltR",
     .keys = x(scan::alt_r) + enter,
     .value = "",
     .position = 1,
     .options = {.up_down_leave = false, .repeat = "old"},
     .style = ConsoleStyle::designer()},
    {.name = "DesignerHasNoShiftTab",
     .keys = x(scan::shift_tab) + enter,
     .value = "abcdefgh",
     .position = 9,
     .start = "abcdefgh",
     .style = ConsoleStyle::designer()},
    {.name = "DesignerCtrlEndCutsTrimmed",
     .keys = x(scan::ctrl_end) + x(scan::alt_u) + enter,
     .value = "ab",
     .position = 3,
     .start = "ab   ",
     .cursor_at_start = true,
     .style = ConsoleStyle::designer()},
    {.name = "DesignerCtrlEndKeepsWhatStandsBeforeCursor",
     .keys = x(scan::ctrl_end) + x(scan::alt_u) + enter,
     .value = "ab   ",
     .position = 6,
     .start = "ab   ",
     .style = ConsoleStyle::designer()},
    {.name = "SortProgramCutsOnlyTheLastCut",
     .keys = t("ab") + x(scan::ctrl_end) + x(scan::alt_1) + x(scan::alt_u) + enter,
     .value = "ab",
     .position = 3,
     .style = ConsoleStyle::sort_program()},
    {.name = "EditorBackspaceKeepsTheWidth",
     .keys = t("\b") + enter,
     .value = line("abcd"),
     .position = 5,
     .start = "abcde",
     .templ = editor_line,
     .options = editor(6),
     .style = ConsoleStyle::designer()},
    {.name = "EditorDelAddsABlankAtTheEnd",
     .keys = x(scan::del) + enter,
     .value = line("acdefghij"),
     .position = 2,
     .start = "abcdefghij",
     .templ = editor_line,
     .options = editor(2),
     .style = ConsoleStyle::designer()},
    {.name = "EditorInsertUsesOnlyTheBlanksAtTheEnd",
     .keys = t("xyz") + enter,
     .value = "abxycdefgh",
     .position = 5,
     .tones = {field_full},
     .start = "abcdefgh",
     .templ = editor_line,
     .options = editor(3, true),
     .style = ConsoleStyle::designer()},
    {.name = "EditorInsertPastTheTextMakesRoomFromTheCursor",
     .keys = t("xyz") + enter,
     .value = "ab      xy",
     .position = 11,
     .tones = {margin_bell, margin_bell, refusal, margin_bell},
     .start = "ab",
     .templ = editor_line,
     .options = editor(9, true),
     .style = ConsoleStyle::designer()},
    {.name = "EditorOvertypeDropsWhatPassesTheEnd",
     .keys = t("xyz") + enter,
     .value = "abcdefghxy",
     .position = 11,
     .tones = {margin_bell, margin_bell, refusal, margin_bell},
     .start = "abcdefghij",
     .templ = editor_line,
     .options = editor(9),
     .style = ConsoleStyle::designer()},
    {.name = "EditorEndGoesAfterTheText",
     .keys = x(scan::end) + enter,
     .value = line("abc"),
     .position = 4,
     .start = "abc",
     .templ = editor_line,
     .options = editor(1),
     .style = ConsoleStyle::designer()},
    {.name = "EditorEndNotLeftOfTheLeftMargin",
     .keys = x(scan::end) + enter,
     .value = line("abc"),
     .position = 6,
     .start = "abc",
     .templ = editor_line,
     .options = editor(1, false, 6),
     .style = ConsoleStyle::designer()},
    {.name = "EditorAltZGoesToTheLeftMargin",
     .keys = x(scan::alt_z) + enter,
     .value = line("abcdefgh"),
     .position = 4,
     .start = "abcdefgh",
     .templ = editor_line,
     .options = editor(8, false, 4),
     .style = ConsoleStyle::designer()},
    {.name = "EditorCtrlLeftFillsWithBlanks",
     .keys = x(scan::ctrl_left) + x(scan::alt_u) + enter,
     .value = line("defabc"),
     .position = 7,
     .start = "abcdef",
     .templ = editor_line,
     .options = editor(3),
     .style = ConsoleStyle::designer()},
    {.name = "EditorCtrlRightFillsWithBlanks",
     .keys = x(scan::ctrl_right) + enter,
     .value = line("ab"),
     .position = 3,
     .start = "abcdef",
     .templ = editor_line,
     .options = editor(3),
     .style = ConsoleStyle::designer()},
    {.name = "EditorCtrlEndLeavesBlanksWithTheCursorAtTheLeftMargin",
     .keys = x(scan::ctrl_end) + x(scan::alt_u) + enter,
     .value = line("  abc"),
     .position = 6,
     .start = "abc",
     .templ = editor_line,
     .options = editor(1, false, 3),
     .style = ConsoleStyle::designer()},
    {.name = "EditorHasShiftTab",
     .keys = x(scan::shift_tab) + enter,
     .value = line("abcdefgh"),
     .position = 4,
     .start = "abcdefgh",
     .templ = editor_line,
     .options = editor(9),
     .style = ConsoleStyle::designer()},
    {.name = "EditorF9TypesTheMarker",
     .keys = t("a") + Keys{function_key(9)} + enter,
     .value = line("a##"),
     .position = 4,
     .templ = editor_line,
     .options = editor(1),
     .style = ConsoleStyle::designer()},
    {.name = "EditorMarginBellPastTheRightMargin",
     .keys = t("abcd") + enter,
     .value = line("abcd"),
     .position = 5,
     .tones = {margin_bell, margin_bell},
     .templ = editor_line,
     .options = editor(1, false, 1, 3),
     .style = ConsoleStyle::designer()},
    {.name = "SortProgramHasNoUpDownLeave",
     .keys = x(scan::down) + enter,
     .value = "",
     .position = 1,
     .options = {.up_down_leave = true},
     .style = ConsoleStyle::sort_program()},
};

// Test lists and failures show the case's name, not a dump of its bytes.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class FieldInputTest : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldInputTest, EditsTheValue) {
  const FieldCase& c = GetParam();
  ScriptedMachine m;
  // The whole script is queued before the input starts; field_input then takes keys until one of
  // them ends it.
  for (const Key& key : c.keys) m.press(key);
  Console console(m, c.style);
  // Typed by Alt-F1. In overtype it replaces as many characters as it has: from position 2 of
  // ABCDE it gives AxyDE.
  console.memory_slots[0] = "xy";
  // Typed by Alt-F2, and longer than the room some cases leave. Inserted at position 2 of ABCDE in
  // a field of eight, only 123 fits, which gives A123BCDE.
  console.memory_slots[1] = "12345";
  // Only F1 can end an input here. F2 is off and is passed over, while F9 types the marker in the
  // editor way without being switched on.
  const Console::KeysOn keys(console, {1});
  FieldOptions options = c.options;
  // These two replace whatever the case's options hold, so a case has to set them through its own
  // members.
  options.cursor_at_start = c.cursor_at_start;
  options.file_name_only = c.file_name_only;

  const FieldOutcome out = console.field_input({field_row, field_column, c.templ}, c.start, options);

  EXPECT_EQ(out.value, c.value);
  EXPECT_EQ(out.key_number, c.key_number);
  EXPECT_EQ(out.leave, c.leave);
  EXPECT_EQ(m.tones(), c.tones);
  // A key left over would mean that the input ended before the last key of the script.
  EXPECT_EQ(m.keys_left(), 0u);
  EXPECT_EQ(m.screen().cursor_row(), field_row);
  // Position 1 is the first column of the field, so position 3 stands in column 12.
  EXPECT_EQ(m.screen().cursor_column(), field_column + c.position - 1);
  // The field shows the value and the dots beyond it.
  const std::string shown = c.value + c.templ.substr(c.value.size());
  // The row's text counts from 0 and the columns from 1, hence the minus one. For the value ab the
  // eight places show ab and six dots.
  EXPECT_EQ(m.screen().row_text(field_row).substr(field_column - 1, shown.size()), shown);
}

// The names become part of the test names, so a case's name may hold only letters, digits and
// underscores, and no two may be alike.
INSTANTIATE_TEST_SUITE_P(Keys, FieldInputTest, testing::ValuesIn(field_cases),
                         [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

TEST(FieldInput, EditorWayEndsTheLineEditOnTheMovesAndGoesOnInInsertMode) {
  // Each of these keys must end the input by itself; one that did not would run the script empty
  // and throw.
  for (const int code : {scan::up, scan::down, scan::page_up, scan::page_down, scan::home, scan::ctrl_home,
                         scan::alt_l, scan::alt_s, scan::alt_m}) {
    SCOPED_TRACE(code);
    ScriptedMachine m;
    m.type("x").press(extended_key(code));
    Console console(m, ConsoleStyle::designer());
    // Starts on the b in insert mode, so the x pushes it to the right and the cursor ends on
    // position 3.
    const FieldOutcome out = console.field_input({1, 1, editor_line}, "ab", editor(2, true));
    EXPECT_EQ(out.value, line("axb"));
    EXPECT_EQ(out.position, 3);
    // Position and insert mode are handed back so that the caller can go on in the same way on
    // another line.
    EXPECT_TRUE(out.insert);
    // Still the half-high shape of insert mode, as the end of the input does not reset it.
    EXPECT_EQ(m.screen().cursor_shape(), (CursorShape{3, 7}));
    // The outcome does not say which move was asked for; the caller reads it here.
    EXPECT_EQ(console.last_key, extended_key(code));
  }
}

TEST(FieldInput, EditorWayAltLInOvertypeCutsTheLineFirst) {
  for (const bool insert : {false, true}) {
    ScriptedMachine m;
    m.press(extended_key(scan::alt_l));
    Console console(m, ConsoleStyle::designer());
    // The cursor on position 6 has five places before it, so overtype cuts abc together with two
    // blanks. In insert mode nothing is cut.
    console.field_input({1, 1, editor_line}, "abc", editor(6, insert));
    // Without trailing blanks, but not shorter than what stands before the cursor.
    EXPECT_EQ(console.last_cut, insert ? "" : "abc  ") << insert;
  }
}

TEST(FieldInput, EditorWayShowsTheCursorColumnOnTheMessageRow) {
  ScriptedMachine m;
  m.type("abcdefghi").press(extended_key(scan::alt_z));
  // No key in the script ends the input, so it throws while waiting and leaves the row as the last
  // key set it.
  EXPECT_THROW(Console(m, ConsoleStyle::designer()).field_input({3, 1, editor_line}, "", editor(1)),
               ScriptEnded);
  // These are columns 27 to 29. Nine letters had brought the cursor to column 10 before Alt-Z took
  // it back to 1, so the blank behind the 1 shows that no second digit is left over.
  EXPECT_EQ(m.screen().row_text(25).substr(26, 3), " 1 ");
}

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
    // With nothing after Ins the input throws, and the cursor keeps the shape that Ins gave it.
    EXPECT_THROW(console.field_input_empty({1, 1, "...."}), ScriptEnded);
    EXPECT_EQ(m.screen().cursor_shape(), c.insert) << c.bottom;
    // Ins comes first so that Del has the half-high shape to undo.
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
  EXPECT_EQ(m.screen().cell(2, 5).attr, 3);
  // Column 8 holds one of the dots and column 5 a typed letter; both must have the colour set
  // above.
  EXPECT_EQ(m.screen().cell(2, 8).attr, 3);
}

TEST(FieldInput, ValueLongerThanTheFieldIsCutToIt) {
  ScriptedMachine m;
  m.enter();
  Console console(m);
  // The template's length sets the width, so three dots keep abc, and Enter gives back the text
  // already cut.
  EXPECT_EQ(console.field_input({1, 1, "..."}, "abcdef").value, "abc");
}

}  // namespace
}  // namespace kor9
