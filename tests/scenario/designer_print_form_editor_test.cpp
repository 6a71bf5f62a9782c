// The print form editor on the scripted machine: the page settings of a new
// form, opening a form or any file, the save questions, and the editing
// screen's moves, searches, line inserts and margins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "designer/form_text.h"
#include "tests/scenario/designer_fixture.h"

namespace kor9::testing {
namespace {

// The tests compare both numbers of a Tone, so these constants tell apart a number out of its
// limits, an unusable answer, the edge of the text and a margin that can't be passed.
const Tone refusal{222, 9};
const Tone input_refusal{222, 8};
const Tone edge{666, 4};
const Tone margin_refused{444, 2};

const Key backspace(1, backspace_key);

// Replaces the two-digit answer of a number question.
void replace_number(ScriptedMachine& m, std::string_view digits) {
  // Two backspaces take off both offered digits first, so a one-digit answer such as "3" stands by
  // itself.
  m.press(2, backspace).type(digits).enter();
}

// The helpers only queue keys; nothing is played until run(). The expectations after it see the
// screen as it stands when the keys have run out, so a script has to stop exactly at the question
// or screen under test.
class PrintFormEditorTest : public DesignerTest {
 protected:
  // From the first menu to the page settings of a new form.
  void to_create() { machine.function(2).function(3); }
  // This member hides the free function of the same name. Without the qualification the call would
  // find just the one-parameter member and not compile.
  void replace_number(std::string_view digits) { kor9::testing::replace_number(machine, digits); }
  // The page settings taken as offered but for the length, then the editing screen.
  void create_with_length(std::string_view length) {
    // Enter takes width 79, the new length replaces the offered one, two more Enters take 6 lines
    // per inch and the marker "@", and "y" confirms the settings.
    to_create();
    machine.enter();
    replace_number(length);
    machine.enter().enter();
    answer("y");
  }
  // Length 66 makes pages of 65 text lines and one separator. Slot 1 is the separator that opens
  // page 1, so slot s is line (s - 1) % 66 of page (s - 1) / 66 + 1; the positions expected below
  // rest on this.
  void create_default() { create_with_length("66"); }
  // F4 of the menu: a print form on drive A.
  void open_on_drive_a(std::string_view name) {
    machine.function(2).function(4);
    answer("a");
    answer(name);
  }
  // A new form with one line of text, done: at the name question.
  void to_name_question() {
    // The typed word matters: a text of nothing but blanks would leave no file and lead to a new
    // form.
    create_default();
    machine.type("text").function(1);
    answer("y");
  }
  // F1 and yes to the question whether done, then the name and the drive.
  void done_and_save(std::string_view name, std::string_view drive) {
    machine.function(1);
    answer("y");
    answer(name);
    answer(drive);
  }
  // The count comes first. Both parameters are plain ints, so swapped arguments would still
  // compile and press the wrong key.
  void press(int times, int scan_code) { machine.press(times, extended_key(scan_code)); }
  void press(int scan_code) { press(1, scan_code); }
  std::string status_line() { return row(25); }
  // "Line number  n   Page number  p" as the status line shows it.
  static std::string position(int line, int page) {
    // The blank at the end closes the number: without it page 1 would also match page 13. The
    // blanks before "Page" do the same for the line.
    return "Line number  " + std::to_string(line) + "   Page number  " + std::to_string(page) + " ";
  }
  bool status_shows(int line, int page) {
    return status_line().find(position(line, page)) != std::string::npos;
  }
  int cursor_row() { return machine.screen().cursor_row(); }
  int cursor_column() { return machine.screen().cursor_column(); }
};

// ---- Creating: the page settings dialogue ----

TEST_F(PrintFormEditorTest, PageSettingsScreen) {
  // No key follows, so the script ends at the width question. The text starts at column 20, which
  // puts the offered 79 at columns 38 and 39 and the cursor behind it at 40. The later questions
  // don't show their offers yet.
  to_create();
  run();
  EXPECT_EQ(row(1), row_with(20, "KOR9 - Korvane  v2.5"));
  EXPECT_EQ(row(4), row_with(20, "Create New Print Form "));
  EXPECT_EQ(row(8), row_with(20, "Enter page width  79"));
  EXPECT_EQ(row(11), row_with(20, "Enter page length"));
  EXPECT_EQ(row(14), row_with(20, "Enter lines per inch - 6 or 8"));
  EXPECT_EQ(row(17), row_with(20, "Data field marker"));
  EXPECT_EQ(row(25), row_with(2, "F1: Print Form Editor/Creator Menu"));
  EXPECT_EQ(cursor_row(), 8);
  EXPECT_EQ(cursor_column(), 40);
}

struct SettingsCase {
  const char* name;
  std::function<void(ScriptedMachine&)> keys;  // after F3
  std::vector<Tone> tones;
  // Rows 8, 11, 14 and 17 ask for width, length, lines per inch and marker. A refused answer stays
  // on its row, a taken one moves on to the next.
  int asked_row;  // the question the script ends at
};

// The cases sit close to the limits: width 3 is refused and 4 taken, 80 is refused; length 1 is
// refused and 99, the largest two-digit number, taken. The Enters in front of an answer take the
// earlier questions as offered.
const SettingsCase settings_cases[] = {
    {"WidthBelowFour", [](auto& m) { replace_number(m, "3"); }, {refusal}, 8},
    {"WidthAboveSeventyNine", [](auto& m) { replace_number(m, "80"); }, {refusal}, 8},
    {"WidthFourTaken", [](auto& m) { replace_number(m, "4"); }, {}, 11},
    {"LengthBelowTwo", [](auto& m) { m.enter().press(2, backspace).type("1").enter(); }, {refusal}, 11},
    {"LengthNinetyNineTaken", [](auto& m) { m.enter().press(2, backspace).type("99").enter(); }, {}, 14},
    {"LinesPerInchSeven",
     [](auto& m) { m.enter().enter().press(backspace).type("7").enter(); },
     {refusal},
     14},
    {"LinesPerInchEightTaken", [](auto& m) { m.enter().enter().press(backspace).type("8").enter(); }, {}, 17},
    {"EmptyMarker", [](auto& m) { m.enter().enter().enter().press(backspace).enter(); }, {input_refusal}, 17},
    // A marker that could not be read back from the header as typed.
    {"MarkerWithQuoteAndComma",
     [](auto& m) { m.enter().enter().enter().press(backspace).type("\",").enter(); },
     {input_refusal},
     17},
    {"NoGoesBackToTheWidth", [](auto& m) { m.enter().enter().enter().enter().type("n").enter(); }, {}, 8},
};

class PageSettingsTest : public PrintFormEditorTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(PageSettingsTest, Limits) {
  to_create();
  GetParam().keys(machine);
  run();
  EXPECT_EQ(machine.tones(), GetParam().tones);
  EXPECT_EQ(cursor_row(), GetParam().asked_row);
}

INSTANTIATE_TEST_SUITE_P(Answers, PageSettingsTest, ::testing::ValuesIn(settings_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The "n" at the end sends the dialogue back to the width. Three Enters then pass the three
// numbers and stop at the marker, so all four offers are on the screen again when the script ends.
TEST_F(PrintFormEditorTest, NoAfterAChangedMarkerOffersTheDefaultsAgain) {
  to_create();
  replace_number("40");
  replace_number("20");
  machine.press(backspace).type("8").enter();
  machine.press(backspace).type("#").enter();
  answer("n");
  // Width and length keep what was given; lines per inch and the marker start again.
  machine.enter().enter().enter();
  run();
  EXPECT_EQ(text_at(8, 38, 2), "40");
  EXPECT_EQ(text_at(11, 39, 2), "20");
  EXPECT_EQ(text_at(14, 51, 1), "6");
  EXPECT_EQ(text_at(17, 39, 3), "@..");
  EXPECT_EQ(cursor_row(), 17);
}

TEST_F(PrintFormEditorTest, F1InTheSettingsGoesBackToTheMenu) {
  to_create();
  machine.enter().function(1);
  run();
  EXPECT_EQ(text_at(8, 20, 30), "Print Form Editor/Creator Menu");
}

class CapacityTest : public PrintFormEditorTest,
                     public ::testing::WithParamInterface<std::tuple<const char*, int, int>> {};

// PgDn to the end of the text: slot C, whose line and page the status line shows.
TEST_P(CapacityTest, LastSlot) {
  const auto [length, last_line, last_page] = GetParam();
  create_with_length(length);
  // More presses than the text has screens, so the script ends on the last slot whatever the page
  // length.
  press(80, scan::page_down);
  run();
  EXPECT_TRUE(status_shows(last_line, last_page)) << status_line();
}

INSTANTIATE_TEST_SUITE_P(PageLengths, CapacityTest,
                         ::testing::Values(std::tuple{"8", 899 % 8, 899 / 8 + 1},
                                           std::tuple{"10", 1399 % 10, 1399 / 10 + 1}));

// ---- The editing screen ----

TEST_F(PrintFormEditorTest, EditingScreenLayout) {
  create_default();
  run();
  EXPECT_EQ(row(1), std::string(79, '-') + " ");
  for (int r = 2; r <= 23; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << "row " << r;
  // The string counts from 0, so indices 0, 77 and 78 are columns 1, 78 and 79: the left margin,
  // the right margin and the page width.
  std::string ruler(80, ' ');
  ruler[0] = 24;
  ruler[77] = 24;
  ruler[78] = 18;
  EXPECT_EQ(row(24), ruler);
  // A new form already counts 23 rows of 79 characters, 1817 in all, against the space shown at
  // the end of the row.
  EXPECT_EQ(row(25), row_with(1, "F1:Done  F9:Field marker   1      Line number  1   Page number  1 " +
                                     std::to_string(kTextSpaceBudget - 23 * 79) + " "));
  EXPECT_EQ(cursor_row(), 2);
  EXPECT_EQ(cursor_column(), 1);
}

TEST_F(PrintFormEditorTest, DownFromTheLastLineOfAPageSkipsTheSeparator) {
  create_default();
  press(65, scan::down);
  run();
  EXPECT_TRUE(status_shows(1, 2)) << status_line();
  // Slot 67 is the separator on the row above.
  EXPECT_EQ(row(cursor_row() - 1), std::string(79, '-') + " ");
  EXPECT_TRUE(machine.tones().empty());
}

TEST_F(PrintFormEditorTest, UpFromTheFirstLineOfAPageSkipsTheSeparator) {
  create_default();
  press(65, scan::down);
  press(scan::up);
  run();
  EXPECT_TRUE(status_shows(65, 1)) << status_line();
  EXPECT_EQ(row(cursor_row() + 1), std::string(79, '-') + " ");
}

// Row r shows slot r here, so at length 3 the separators are on rows 1, 4, 7 and so on to 22, with
// two text rows between them.
TEST_F(PrintFormEditorTest, PageLengthThreeShowsSeparatorsEveryThirdRow) {
  create_with_length("3");
  run();
  for (int r = 1; r <= 23; ++r) {
    const bool separator = (r - 1) % 3 == 0;
    EXPECT_EQ(row(r), separator ? std::string(79, '-') + " " : std::string(80, ' ')) << "row " << r;
  }
}

TEST_F(PrintFormEditorTest, UpFromTheFirstLineSoundsTheEdgeTone) {
  create_default();
  press(scan::up);
  run();
  EXPECT_EQ(machine.tones(), std::vector<Tone>{edge});
  EXPECT_TRUE(status_shows(1, 1));
}

TEST_F(PrintFormEditorTest, PageDownStopsAtTheLastSlot) {
  create_default();
  press(80, scan::page_down);
  run();
  EXPECT_TRUE(status_shows(1399 % 66, 1399 / 66 + 1)) << status_line();
  EXPECT_EQ(cursor_row(), 22);
  EXPECT_EQ(row(23), std::string(79, '*') + " ");
  EXPECT_EQ(last_tone(), edge);
}

TEST_F(PrintFormEditorTest, CtrlHomeGoesToTheFirstLine) {
  create_default();
  press(3, scan::page_down);
  press(scan::ctrl_home);
  run();
  EXPECT_TRUE(status_shows(1, 1));
  EXPECT_EQ(cursor_row(), 2);
  EXPECT_EQ(row(1), std::string(79, '-') + " ");
}

TEST_F(PrintFormEditorTest, EnterGoesAfterTheNextLinesText) {
  create_default();
  machine.type("long line here").enter().type("short").enter();
  press(2, scan::up);
  machine.enter();
  run();
  EXPECT_EQ(cursor_row(), 3);
  EXPECT_EQ(cursor_column(), 6);
}

// End puts the cursor behind fourteen characters, at column 15. Down passes the shorter "short"
// and reaches a blank line without pulling it back, unlike Enter.
TEST_F(PrintFormEditorTest, DownKeepsTheCursorColumn) {
  create_default();
  machine.type("long line here").enter().type("short").enter();
  press(2, scan::up);
  press(scan::end);
  press(2, scan::down);
  run();
  EXPECT_EQ(cursor_row(), 4);
  EXPECT_EQ(cursor_column(), 15);
}

TEST_F(PrintFormEditorTest, EnterToABlankLineGoesToTheLeftMargin) {
  create_default();
  machine.type("long line here").enter().enter();
  run();
  EXPECT_EQ(cursor_row(), 4);
  EXPECT_EQ(cursor_column(), 1);
}

// The first line holds "apple" too, but the cursor stands on it, so the search passes it over and
// goes on to the third line, which is slot 4 because slot 1 is a separator.
TEST_F(PrintFormEditorTest, SearchFindsTheNextLineHoldingTheText) {
  create_default();
  machine.type("apple pie").enter().type("no fruit").enter().type("an apple").enter();
  press(scan::ctrl_home);
  press(scan::alt_s);
  answer("apple");
  run();
  // The hit is slot 4, shown on row 1, the cursor on its "a".
  EXPECT_EQ(row(1).substr(0, 9), "an apple ");
  EXPECT_EQ(cursor_row(), 1);
  EXPECT_EQ(cursor_column(), 4);
  EXPECT_TRUE(status_shows(3, 1));
}

TEST_F(PrintFormEditorTest, SearchForATextOnlyInTheCurrentLineIsNotFound) {
  create_default();
  machine.type("only here").enter();
  press(scan::up);
  press(scan::alt_s);
  answer("here");
  run();
  EXPECT_EQ(row(25).substr(0, 13), " NOT Found   ");
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{444, 2}, {222, 4}}));
}

TEST_F(PrintFormEditorTest, AfterNotFoundTheEditGoesOnWithTheAnswerKept) {
  create_default();
  machine.type("only here").enter();
  press(scan::up);
  press(scan::alt_s);
  answer("here");
  machine.type("x");
  press(scan::alt_s);
  run();
  EXPECT_EQ(text_at(25, 15, 20), "here................");
  EXPECT_EQ(cursor_row(), 25);
}

// With insert on, Alt-L opens a blank line at the cursor. Opened at slot 65, it pushes the text of
// slot 66 past the separator at 67 to slot 68; the separator keeps its place.
TEST_F(PrintFormEditorTest, InsertPushesTheLastLineOfPageOneOverTheSeparator) {
  create_default();
  press(64, scan::down);
  machine.type("last of page 1");
  press(scan::up);
  press(scan::insert);
  press(scan::alt_l);
  done_and_save("PUSHED", "c");
  run();
  std::string expected = "@, 79 , 66 , 6 \r\n";
  // Slots 2 to 67 make 66 empty lines, the separator being written as an empty line too. The blank
  // slots after the text are left out.
  for (int slot = 2; slot <= 67; ++slot) expected += "\r\n";
  expected += "last of page 1\r\n\x1A";
  EXPECT_EQ(machine.file('C', "PUSHED.frm"), expected);
}

// "kept" goes into slot 1399, one before the last. With text there, opening a line at the top is
// refused with the edge tone, and "top" stays on row 2.
TEST_F(PrintFormEditorTest, InsertThatWouldLoseTheLineBeforeTheEndIsRefused) {
  create_default();
  machine.type("top");
  press(80, scan::page_down);
  press(scan::up);
  machine.type("kept");
  press(scan::ctrl_home);
  press(scan::insert);
  press(scan::alt_l);
  run();
  EXPECT_EQ(last_tone(), edge);
  EXPECT_EQ(row(2).substr(0, 4), "top ");
}

// With insert off, Alt-L cuts the line and closes the gap, so "second" moves up to the first line.
// Alt-U then puts the cut line back at the cursor, one line lower.
TEST_F(PrintFormEditorTest, DeletedLineComesBackWithAltU) {
  create_default();
  machine.type("first").enter().type("second").enter();
  press(2, scan::up);
  press(scan::alt_l);
  press(scan::down);
  press(scan::alt_u);
  done_and_save("CUT", "c");
  run();
  EXPECT_EQ(machine.file('C', "CUT.frm"), "@, 79 , 66 , 6 \r\nsecond\r\nfirst\r\n\x1A");
}

TEST_F(PrintFormEditorTest, F9TypesTheMarker) {
  to_create();
  machine.enter().enter().enter().press(backspace).type("##").enter();
  answer("y");
  machine.type("Dear ").press(function_key(9)).type("NAME").press(function_key(9));
  run();
  EXPECT_EQ(row(2).substr(0, 14), "Dear ##NAME## ");
  EXPECT_EQ(text_at(25, 27, 3), " 14");
}

// Alt-M moves the left margin first and the right one after Enter. The right margin starts at 78,
// so the second press to the right is refused at 79, and 75 presses to the left bring it to 4.
TEST_F(PrintFormEditorTest, MarginLimits) {
  create_default();
  press(scan::alt_m);
  press(scan::left);  // not below 1
  press(2, scan::right);
  machine.enter();
  press(2, scan::right);  // to W, not past it
  press(75, scan::left);  // down to 4, one past the left margin at 3
  press(scan::left);      // not onto the left margin
  machine.enter();
  // Back in the line, Alt-Z goes to the left margin; past the right margin each key rings.
  press(scan::alt_z);
  machine.type("ab");
  run();
  std::string ruler(80, ' ');
  ruler[2] = 24;
  ruler[3] = 24;
  ruler[78] = 18;
  EXPECT_EQ(row(24), ruler);
  // Three refused margin moves and one typed letter: "a" goes into column 3 and "b" into column 4,
  // which leaves the cursor at 5, past the right margin.
  EXPECT_EQ(machine.tones(), std::vector<Tone>(4, margin_refused));
  EXPECT_EQ(cursor_column(), 5);
}

// ---- Saving ----

class ReservedNameTest : public PrintFormEditorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReservedNameTest, IsRefused) {
  to_name_question();
  answer(GetParam());
  run();
  EXPECT_EQ(row(9), row_with(10, "TUTOR is a reserved filename.  Save under a different filename."));
  EXPECT_EQ(last_tone(), input_refusal);
  EXPECT_EQ(cursor_row(), 8);
}

INSTANTIATE_TEST_SUITE_P(AnyCase, ReservedNameTest, ::testing::Values("tutor", "Tutor", "TUTOR"));

TEST_F(PrintFormEditorTest, SaveQuestions) {
  to_name_question();
  answer("LETTER");
  run();
  EXPECT_EQ(row(8), row_with(10, "Name of Print Form File   LETTER..  .FRM"));
  EXPECT_EQ(row(12), row_with(10, "What drive to store the Print Form?  .:"));
  EXPECT_EQ(row(25), row_with(1, "F1: Print Form Editor/Creator Menu"));
}

TEST_F(PrintFormEditorTest, AnEmptyTextIsNotWrittenAndANewFormIsStarted) {
  create_default();
  machine.type("   ");
  done_and_save("EMPTY", "c");
  run();
  EXPECT_FALSE(std::filesystem::exists(machine.path('C', "EMPTY.frm")));
  EXPECT_EQ(row(4), row_with(20, "Create New Print Form "));
}

TEST_F(PrintFormEditorTest, AnEmptyNameAsksWhetherToCancel) {
  to_name_question();
  machine.enter();
  run();
  EXPECT_EQ(row(14), row_with(10, "Cancel Print Form? y/n   ."));
}

TEST_F(PrintFormEditorTest, NoToCancelAsksTheNameAgain) {
  to_name_question();
  machine.enter();
  answer("n");
  run();
  EXPECT_EQ(row(14), std::string(80, ' '));
  EXPECT_EQ(cursor_row(), 8);
}

TEST_F(PrintFormEditorTest, YesToCancelStartsANewForm) {
  to_name_question();
  machine.enter();
  answer("y");
  run();
  EXPECT_EQ(row(4), row_with(20, "Create New Print Form "));
}

// The name typed in lower case reaches the file LETTER.FRM, whose old text is replaced. A save
// that works ends at the menu, whereas a cancelled one starts a new form.
TEST_F(PrintFormEditorTest, AnExistingFormIsReplacedWithoutAQuestion) {
  machine.put_file('C', "LETTER.FRM", "@, 79 , 66 , 6 \r\nold text\r\n\x1A");
  create_default();
  machine.type("new text");
  done_and_save("letter", "c");
  run();
  EXPECT_EQ(machine.file('C', "LETTER.FRM"), "@, 79 , 66 , 6 \r\nnew text\r\n\x1A");
  EXPECT_EQ(text_at(8, 20, 30), "Print Form Editor/Creator Menu");
}

// The header takes 17 bytes, so a limit of 40 is reached within the seventy x of the first line.
// The new text can't be written whole, and the old file must still have all its bytes.
TEST_F(PrintFormEditorTest, AFailingWriteLeavesTheOldFileAsItWas) {
  const std::string old = "@, 79 , 66 , 6 \r\nold text\r\n\x1A";
  machine.put_file('C', "LETTER.frm", old);
  create_default();
  machine.type(std::string(70, 'x')).enter().type(std::string(70, 'y'));
  done_and_save("LETTER", "c");
  {
    // The limit is bound to this object's scope, so it covers the run but neither put_file()
    // before it nor the reading back after it.
    const ScriptedMachine::FileSizeLimit full_after(40);
    run();
  }
  EXPECT_EQ(row(25), row_with(1, "The diskette is full. Press any key to continue"));
  EXPECT_EQ(machine.file('C', "LETTER.frm"), old);
}

// The "x" is the key that ends the message. The name question comes back with the name still in
// it, while the drive question is wiped until it is asked again.
TEST_F(PrintFormEditorTest, AfterAFailingWriteTheQuestionsStartAgain) {
  machine.put_file('C', "LETTER.frm", "old");
  create_default();
  machine.type(std::string(70, 'x'));
  done_and_save("LETTER", "c");
  machine.type("x");
  {
    const ScriptedMachine::FileSizeLimit full_after(40);
    run();
  }
  EXPECT_EQ(row(8), row_with(10, "Name of Print Form File   LETTER..  .FRM"));
  EXPECT_EQ(row(12), std::string(80, ' '));
}

// ---- Opening ----

TEST_F(PrintFormEditorTest, OpenAsksForTheDrive) {
  machine.function(2).function(4);
  run();
  EXPECT_EQ(row(16), row_with(10, "What drive is the Print Form to be edited?   .:"));
  EXPECT_EQ(row(25), row_with(2, "F1: Print Form Editor/Creator Menu"));
}

TEST_F(PrintFormEditorTest, OpenListsTheFormsOfTheDrive) {
  machine.put_file('A', "ONE.frm", "@, 79 , 66 , 6 \r\none\r\n\x1A");
  machine.put_file('A', "NOTES.TXT", "notes\r\n");
  machine.function(2).function(4);
  answer("a");
  run();
  EXPECT_EQ(row(1), row_with(5, "Print Form Files on drive a:"));  // as typed
  EXPECT_EQ(row(2), row_with(1, "ONE     .FRM"));
  EXPECT_EQ(row(18), row_with(10, "What Print Form to Edit?  ........  .FRM"));
}

// The header gives marker "##", width 40 and length 3. The empty third line of the text falls on
// the separator in slot 4, so "three" comes to row 5. F9 types behind "one" because the cursor
// opens at the end of the first line.
TEST_F(PrintFormEditorTest, AFormOpensInTheEditingScreen) {
  machine.put_file('A', "ONE.frm", "##, 40 , 3 , 8 \r\none\r\ntwo\r\n\r\nthree\r\n\x1A");
  open_on_drive_a("one");
  machine.press(function_key(9));
  run();
  EXPECT_EQ(row(1), std::string(40, '-') + std::string(40, ' '));
  EXPECT_EQ(row(2), row_with(1, "one##"));
  EXPECT_EQ(row(5), row_with(1, "three"));
}

// F10 in place of Enter after the drive letter opens the way to other files than forms. Such a
// text is saved without a header line, but with the end mark \x1A, which the file did not have
// before.
TEST_F(PrintFormEditorTest, F10ListsEveryFileAndSavesTextWithoutAHeader) {
  machine.put_file('A', "ONE.frm", "@, 79 , 66 , 6 \r\none\r\n\x1A");
  machine.put_file('A', "NOTES.TXT", "first note\r\nsecond note\r\n");
  machine.function(2).function(4).type("a").function(10);
  answer("notes.txt");
  press(scan::down);
  press(scan::end);
  machine.type(" changed");
  machine.function(1);
  answer("y");
  machine.enter();
  answer("a");
  run();
  EXPECT_EQ(machine.file('A', "NOTES.TXT"), "first note\r\nsecond note changed\r\n\x1A");
}

TEST_F(PrintFormEditorTest, F10ListsEveryFile) {
  machine.put_file('A', "ONE.frm", "@, 79 , 66 , 6 \r\none\r\n\x1A");
  machine.put_file('A', "NOTES.TXT", "first note\r\nsecond note\r\n");
  machine.function(2).function(4).type("a").function(10);
  answer("notes.txt");
  machine.function(1);
  answer("y");
  run();
  EXPECT_EQ(row(8), row_with(10, "Name of File to Save as   notes.txt..."));
}

TEST_F(PrintFormEditorTest, F10AnyFileListing) {
  machine.put_file('A', "ONE.frm", "@, 79 , 66 , 6 \r\none\r\n\x1A");
  machine.put_file('A', "NOTES.TXT", "first note\r\n");
  machine.function(2).function(4).type("a").function(10);
  run();
  EXPECT_EQ(row(2), row_with(1, "NOTES   .TXT ONE     .FRM"));
  EXPECT_EQ(row(18), row_with(10, "What File to Edit?  ............"));
}

TEST_F(PrintFormEditorTest, AFormOpenedWithF10LosesItsHeader) {
  machine.put_file('A', "ONE.frm", "@, 79 , 66 , 6 \r\none\r\n\x1A");
  machine.function(2).function(4).type("a").function(10);
  answer("one.frm");
  machine.function(1);
  answer("y");
  machine.enter();
  answer("a");
  run();
  EXPECT_EQ(machine.file('A', "ONE.frm"), "one\r\n\x1A");
}

TEST_F(PrintFormEditorTest, OtherFileNamesMustBeFileNamesOfTheDrive) {
  machine.put_file('A', "NOTES.TXT", "notes\r\n");
  machine.function(2).function(4).type("a").function(10);
  answer("../x");
  run();
  EXPECT_EQ(last_tone(), input_refusal);
  EXPECT_EQ(cursor_row(), 18);
}

TEST_F(PrintFormEditorTest, AFileWithoutHeaderOpensAsLengthSixtySix) {
  std::string bytes;
  for (int n = 1; n <= 10; ++n) bytes += "line " + std::to_string(n) + "\r\n";
  machine.put_file('A', "PLAIN.frm", bytes);
  open_on_drive_a("plain");
  press(9, scan::down);
  run();
  for (int r = 2; r <= 11; ++r) EXPECT_EQ(row(r), row_with(1, "line " + std::to_string(r - 1))) << r;
  EXPECT_TRUE(status_shows(10, 1));
}

TEST_F(PrintFormEditorTest, AFileWithoutHeaderIsSavedWithOne) {
  std::string bytes;
  for (int n = 1; n <= 10; ++n) bytes += "line " + std::to_string(n) + "\r\n";
  machine.put_file('A', "PLAIN.frm", bytes);
  open_on_drive_a("plain");
  machine.function(1);
  answer("y");
  machine.enter();
  answer("a");
  run();
  EXPECT_EQ(machine.file('A', "PLAIN.frm"), "@, 79 , 66 , 6 \r\n" + bytes + "\x1A");
}

TEST_F(PrintFormEditorTest, TheSampleLetterOpenedAndSavedIsTheSameFile) {
  std::ifstream sample(std::string(KOR9_SAMPLES_DIR) + "/A/LETTER.frm", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(sample), std::istreambuf_iterator<char>()};
  // A sample that can't be read leaves an empty string, so the test stops here instead of going on
  // to open an empty file.
  ASSERT_FALSE(bytes.empty());
  machine.put_file('A', "LETTER.frm", bytes);
  open_on_drive_a("LETTER");
  press(5, scan::down);
  machine.function(1);
  answer("y");
  machine.enter();
  answer("a");
  run();
  EXPECT_EQ(machine.file('A', "LETTER.frm"), bytes);
}

// At length 8 a page has seven text lines, so 800 lines would run to page 115, while CapacityTest
// finds the last slot on page 113.
TEST_F(PrintFormEditorTest, AFileLongerThanTheSlotsIsTold) {
  std::string bytes = "@, 79 , 8 , 6 \r\n";
  for (int n = 1; n <= 800; ++n) bytes += "line\r\n";
  machine.put_file('A', "LONG.frm", bytes);
  open_on_drive_a("long");
  run();
  EXPECT_EQ(row(25), row_with(1, "Insufficient Memory - Press any key to continue"));
}

TEST_F(PrintFormEditorTest, AFormThatIsNotThereIsReported) {
  machine.put_file('A', "ONE.frm", "@, 79 , 66 , 6 \r\none\r\n\x1A");
  open_on_drive_a("two");
  run();
  EXPECT_EQ(row(25), row_with(1, "File(s) not found on this diskette - Press any key to continue"));
}

TEST_F(PrintFormEditorTest, AfterAFormThatIsNotThereOpenStartsAgain) {
  machine.put_file('A', "ONE.frm", "@, 79 , 66 , 6 \r\none\r\n\x1A");
  open_on_drive_a("two");
  machine.type("x");
  run();
  EXPECT_EQ(row(16), row_with(10, "What drive is the Print Form to be edited?   .:"));
  EXPECT_EQ(row(18), std::string(80, ' '));
}

// An empty file is not opened as a blank form: the script is back at the drive question without a
// further key.
TEST_F(PrintFormEditorTest, AnEmptyFileIsRefused) {
  machine.put_file('A', "EMPTY.frm", "");
  open_on_drive_a("empty");
  run();
  EXPECT_EQ(cursor_row(), 16);
  EXPECT_EQ(row(16), row_with(10, "What drive is the Print Form to be edited?   .:"));
}

}  // namespace
}  // namespace kor9::testing
