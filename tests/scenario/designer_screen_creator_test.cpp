// The display screen creator: laying out fields, the checks that keep them
// apart, editing, and the file it saves.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/formats/display_screen_file.h"
#include "designer/screen_creator.h"
#include "tests/scenario/designer_fixture.h"

namespace kor9::testing {
namespace {

using namespace std::string_literals;

constexpr char mark = 1;  // shown where a data area starts while its width is asked

class ScreenCreatorTest : public DesignerTest {
 protected:
  // F3 of the first menu opens the creator, so tests on the fixture's machine start on an empty
  // layout. Tests that make a ScriptedMachine of their own have to press F3 themselves.
  void SetUp() override { machine.function(3); }

  // EXPECT_TRUE and not ASSERT_TRUE, because a GoogleTest ASSERT can't be used in a function that
  // returns a value. A file that can't be read gives an empty list, so the caller's comparison
  // fails as well.
  std::vector<ScreenField> saved_fields(const std::string& name) const {
    const auto screen = read_display_screen(machine.file('A', name));
    EXPECT_TRUE(screen) << screen.reason;
    return screen ? screen->fields : std::vector<ScreenField>{};
  }
  void press(int times, int scan_code) { machine.press(times, extended_key(scan_code)); }
};

TEST_F(ScreenCreatorTest, EntryScreenShowsTheStatusLine) {
  run();
  EXPECT_EQ(row(25), row_with(2, "F1:DONE   F2:EDIT   Fields  0    Bytes  0 "));
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << "row " << r;
  EXPECT_EQ(machine.screen().cursor_row(), 1);
  EXPECT_EQ(machine.screen().cursor_column(), 1);
  EXPECT_EQ(machine.screen().cursor_shape(), (CursorShape{0, 7}));
}

// The file starts with the number of fields and the sum of their widths, " 1 , 20 ". Each field
// follows as its name, then row, column and width, " 1 , 1 , 20 ", then an empty line; \x1A ends
// the file.
TEST_F(ScreenCreatorTest, OneFieldSavedByteForByte) {
  define("NAME", "20");
  save_as("TEST", "a");
  run();
  EXPECT_EQ(machine.file('A', "TEST.dsp"),
            "\x20\x31\x20\x2C\x20\x32\x30\x20\x0D\x0A"
            "\x4E\x41\x4D\x45\x0D\x0A"
            "\x20\x31\x20\x2C\x20\x31\x20\x2C\x20\x32\x30\x20\x0D\x0A"
            "\x0D\x0A"
            "\x1A"s);
  // Back at the first menu.
  EXPECT_EQ(text_at(8, 20, 30), "Print Form/Display Screen Menu");
}

// Four letters and twenty dots fill columns 1 to 24 in inverse. Column 25 keeps the normal
// attribute 7, and the cursor waits there for the next field.
TEST_F(ScreenCreatorTest, FieldIsDrawnInInverseWithItsDataArea) {
  define("NAME", "20");
  run();
  for (int c = 1; c <= 24; ++c) EXPECT_EQ(cell(1, c).attr, 0x70) << "column " << c;
  EXPECT_EQ(text_at(1, 1, 25), "NAME" + std::string(20, '.') + " ");
  EXPECT_EQ(cell(1, 25).attr, 7);
  EXPECT_EQ(row(25), row_with(2, "F1:DONE   F2:EDIT   Fields  1    Bytes  20 "));
  EXPECT_EQ(machine.screen().cursor_column(), 25);
}

// "0", an empty answer and a letter all count as width 0, so the three files are the same. Each
// answer needs a fresh machine; ScriptEnded is the normal way out once its keys are used up.
TEST_F(ScreenCreatorTest, WidthZeroMakesALabel) {
  for (const char* answer : {"0", "", "x"}) {
    SCOPED_TRACE(answer);
    ScriptedMachine m;
    m.function(3).type("LABEL").enter().type(answer).enter();
    m.function(1).type("y").enter().type("LBL").enter().type("a").enter();
    EXPECT_THROW(run_kor9form(m), ScriptEnded);
    EXPECT_EQ(m.file('A', "LBL.dsp"), " 1 , 0 \r\nLABEL\r\n 1 , 1 , 0 \r\n\r\n\x1A"s);
  }
}

// While the width is asked, the mark stands at column 6, just behind the name. A label has no data
// area to draw over it, so the cell must be put back to a plain blank.
TEST_F(ScreenCreatorTest, LabelLeavesNoMarkAndNoArea) {
  define("LABEL", "0");
  run();
  EXPECT_EQ(cell(1, 5).attr, 0x70);
  EXPECT_EQ(cell(1, 6), (Cell{' ', 7}));
  EXPECT_EQ(row(25), row_with(2, "F1:DONE   F2:EDIT   Fields  1    Bytes  0 "));
}

// A name at column 1 and a width; its data area starts at column 5.
TEST_F(ScreenCreatorTest, DataAreaMustEndBeforeColumn80AndNotTouchAField) {
  struct Case {
    const char* what;
    bool label_at_column_10;
    const char* width;
    bool accepted;
  };
  // The area runs from column 5 to column 4 + width: 75 ends at 79 and fits, 76 would end at 80.
  // With FIRST at column 10, width 4 ends at 8 and leaves column 9 free, while width 5 would end
  // at 9, right against the field.
  const std::vector<Case> cases = {
      {"ends at column 79", false, "75", true},
      {"would reach column 80", false, "76", false},
      {"ends one place short of a field", true, "4", true},
      {"ends right against a field", true, "5", false},
      {"negative", false, "-5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedMachine m;
    m.function(3);
    if (c.label_at_column_10) {
      // The first Enter ends the name, the second answers the width with nothing, which makes a
      // label, and the third takes the cursor back to column 1 for NAME.
      m.press(9, extended_key(scan::right)).type("FIRST").enter().enter().enter();
    }
    m.type("NAME").enter().type(c.width).enter();
    EXPECT_THROW(run_kor9form(m), ScriptEnded);
    const int fields = c.label_at_column_10 ? 2 : 1;
    if (c.accepted) {
      const int width = std::stoi(c.width);
      EXPECT_EQ(m.screen().cell(1, 4 + width), (Cell{'.', 0x70}));
      EXPECT_EQ(m.screen().cell(1, 5 + width).attr, 7);
      EXPECT_EQ(m.screen().row_text(25), row_with(2, "F1:DONE   F2:EDIT   Fields  " + std::to_string(fields) +
                                                         "    Bytes  " + std::to_string(width) + " "));
    } else {
      EXPECT_EQ(m.tones().back(), (Tone{444, 7}));
      // Asked again, with the mark still at the start of the area.
      EXPECT_EQ(m.screen().row_text(25).substr(0, 48),
                "   HOW MANY BYTES FOR DATA FIELD? .." + std::string(12, ' '));
      EXPECT_EQ(m.screen().cell(1, 5), (Cell{mark, 7}));
    }
  }
}

// The answer field holds two characters, but the reading of the answer is
// the place that must survive any number at all: one too large for an int
// is as wide as the screen, a large negative one stays negative.
TEST(ScreenCreatorWidthAnswer, NumbersBeyondAnyWidthFitNowhere) {
  // Only the kind of result counts for numbers beyond the screen. The test asks for at least
  // Screen::columns or below zero, so that data_width_answer() may choose the exact value.
  enum class Gives { width, too_wide, negative };
  struct Case {
    const char* answer;
    Gives gives;
    int width = 0;
  };
  // A fraction is cut off, not rounded: "2.9" gives 2. The exponents go beyond the range of an int
  // in both directions, where the sign must survive.
  const std::vector<Case> cases = {
      {"75", Gives::width, 75},  {"0", Gives::width, 0},     {"", Gives::width, 0},
      {"2.9", Gives::width, 2},  {"-5", Gives::negative},    {"1e30", Gives::too_wide},
      {"1E38", Gives::too_wide}, {"-1e30", Gives::negative},
  };
  for (const Case& c : cases) {
    const int width = data_width_answer(c.answer);
    switch (c.gives) {
      case Gives::width:
        EXPECT_EQ(width, c.width) << c.answer;
        break;
      case Gives::too_wide:
        EXPECT_GE(width, Screen::columns) << c.answer;
        break;
      case Gives::negative:
        EXPECT_LT(width, 0) << c.answer;
        break;
    }
  }
}

// Each key of the layout from row 2, column 2, with and without a name
// pending: where the cursor ends, what the name holds and the tone, if any.
TEST(ScreenCreatorKeys, EachKeyMovesTheCursorOrEditsThePendingName) {
  struct Case {
    const char* what;
    const char* pending;  // typed before the key
    Key key;
    int row;
    int column;         // of the cursor afterwards
    const char* shown;  // row 2 from column 2
    std::optional<Tone> tone;
  };
  const Key up = extended_key(scan::up), down = extended_key(scan::down);
  const Key left = extended_key(scan::left), right = extended_key(scan::right);
  // With no name pending, Home, PgUp, End and PgDn move diagonally, so from row 2, column 2, PgDn
  // ends at 3, 3. With "AB" pending the cursor is at column 4; blanks and removals then change the
  // name, while Up and F1 are refused and leave it as it was.
  const std::vector<Case> cases = {
      {"Up", "", up, 1, 2, "", std::nullopt},
      {"Down", "", down, 3, 2, "", std::nullopt},
      {"Left", "", left, 2, 1, "", std::nullopt},
      {"Right", "", right, 2, 3, "", std::nullopt},
      {"Home", "", extended_key(scan::home), 1, 1, "", std::nullopt},
      {"PgUp", "", extended_key(scan::page_up), 1, 3, "", std::nullopt},
      {"End", "", extended_key(scan::end), 3, 1, "", std::nullopt},
      {"PgDn", "", extended_key(scan::page_down), 3, 3, "", std::nullopt},
      {"Space", "", Key(1, ' '), 2, 3, "", std::nullopt},
      {"Enter", "", Key(1, enter_key), 2, 1, "", std::nullopt},
      {"Backspace", "", Key(1, backspace_key), 2, 2, "", std::nullopt},
      {"another extended key", "", extended_key(scan::f1 + 2), 2, 2, "", Tone{444, 2}},
      {"Tab is ignored", "", Key(1, '\t'), 2, 2, "", std::nullopt},
      {"255 is ignored", "", Key(1, '\xff'), 2, 2, "", std::nullopt},
      {"Right adds a blank", "AB", right, 2, 5, "AB ", std::nullopt},
      {"Space adds a blank", "AB", Key(1, ' '), 2, 5, "AB ", std::nullopt},
      {"Left takes a character off", "AB", left, 2, 3, "A ", std::nullopt},
      {"Backspace takes a character off", "AB", Key(1, backspace_key), 2, 3, "A ", std::nullopt},
      {"Up is refused", "AB", up, 2, 4, "AB", Tone{444, 2}},
      {"F1 is refused", "AB", function_key(1), 2, 4, "AB", Tone{444, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedMachine m;
    m.function(3).press(down).press(right).type(c.pending).press(c.key);
    EXPECT_THROW(run_kor9form(m), ScriptEnded);
    EXPECT_EQ(m.screen().cursor_row(), c.row);
    EXPECT_EQ(m.screen().cursor_column(), c.column);
    const std::string shown = c.shown;
    // substr(1) starts at column 2. One character more than the expected name is compared, and it
    // must be blank: after Left the row has to read "A" and two blanks, which shows that the "B"
    // is gone from the screen.
    EXPECT_EQ(m.screen().row_text(2).substr(1, shown.size() + 1), shown + " ");
    if (c.tone) {
      EXPECT_EQ(m.tones(), (std::vector<Tone>{*c.tone}));
    } else {
      EXPECT_TRUE(m.tones().empty());
    }
  }
}

TEST(ScreenCreatorKeys, CursorStaysWithinRows1To24AndColumns1To78) {
  struct Case {
    const char* what;
    int rows_down;
    int columns_right;  // from row 1, column 1, before the key
    int scan_code;
  };
  // The other coordinate is kept away from its limits, so that one edge is tested at a time. Home
  // on row 1 starts at column 4 and must stay there: a diagonal move that can't go up may not slip
  // to the left either.
  const std::vector<Case> cases = {{"Up on row 1", 0, 3, scan::up},
                                   {"Left on column 1", 3, 0, scan::left},
                                   {"Home on row 1", 0, 3, scan::home},
                                   {"PgUp on row 1", 0, 3, scan::page_up},
                                   {"End on column 1", 3, 0, scan::end},
                                   {"Down on row 24", 23, 3, scan::down},
                                   {"PgDn on row 24", 23, 3, scan::page_down},
                                   {"Right on column 78", 3, 77, scan::right}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedMachine m;
    m.function(3)
        .press(c.rows_down, extended_key(scan::down))
        .press(c.columns_right, extended_key(scan::right));
    m.press(extended_key(c.scan_code));
    EXPECT_THROW(run_kor9form(m), ScriptEnded);
    // Exactly one tone: the moves up to the edge, such as the 77 to column 78, have to be silent,
    // and the refused key sounds once.
    EXPECT_EQ(m.tones(), (std::vector<Tone>{{444, 2}}));
    EXPECT_EQ(m.screen().cursor_row(), 1 + c.rows_down);
    EXPECT_EQ(m.screen().cursor_column(), 1 + c.columns_right);
  }
}

// The nine letters end at column 9, so the data area would have to start at column 10, on the "F"
// of FIRST. The refusal comes at Enter, before the width question, and wipes the name from the
// screen.
TEST_F(ScreenCreatorTest, NameWhoseDataAreaWouldStartOnAFieldIsRefusedAtEnter) {
  // A label at columns 10 to 14, then a name at columns 1 to 9 against it.
  press(9, scan::right);
  define("FIRST", "0");
  machine.enter().type("ABCDEFGHI").enter();
  run();
  EXPECT_EQ(last_tone(), (Tone{444, 7}));
  EXPECT_EQ(text_at(1, 1, 14), "         FIRST");
  EXPECT_EQ(cell(1, 1).attr, 7);
  EXPECT_EQ(row(25), row_with(2, "F1:DONE   F2:EDIT   Fields  1    Bytes  0 "));
}

TEST_F(ScreenCreatorTest, WipedNameIsSkippedByEnter) {
  press(9, scan::right);
  define("FIRST", "0");
  machine.enter().type("ABCDEFGHI").enter();  // refused: the buffer holds nine blanks
  machine.enter();                            // moves past them
  press(1, scan::down);
  machine.type("X").enter().enter();
  run();
  ASSERT_EQ(machine.screen().cell(2, 10), (Cell{'X', 0x70}));
  EXPECT_EQ(row(25), row_with(2, "F1:DONE   F2:EDIT   Fields  2    Bytes  0 "));
}

// The low three bits of the colour become the background and the letters turn black: 12 leaves 4
// and gives 0x40, 9 leaves 1 and gives 0x10. Colour 8 leaves 0, hence its fallback to 0x70.
TEST_F(ScreenCreatorTest, TypingOntoAFieldIsRefused) {
  struct Case {
    int colour;
    std::uint8_t field_attribute;
  };
  // Colour 8 would be black on black; its fields are shown black on grey.
  for (const Case& c : std::vector<Case>{{7, 0x70}, {12, 0x40}, {9, 0x10}, {8, 0x70}}) {
    SCOPED_TRACE(c.colour);
    ScriptedMachine m;
    m.put_file('C', "color.dat", " " + std::to_string(c.colour) + " \r\n");
    m.function(3).type("AB").enter().enter();
    // After "AB" the cursor is at column 3, so two moves to the left put it on the "A", which the
    // "X" must not overwrite.
    m.press(2, extended_key(scan::left)).type("X");
    EXPECT_THROW(run_kor9form(m), ScriptEnded);
    EXPECT_EQ(m.screen().cell(1, 1), (Cell{'A', c.field_attribute}));
    EXPECT_EQ(m.tones().back(), (Tone{444, 7}));
  }
}

// One refusal for each character, and neither the screen nor the cursor changes. \x1A is also the
// byte that ends a saved screen file.
TEST_F(ScreenCreatorTest, ControlCharactersAreNotTakenIntoNames) {
  machine.type("\x1a\x1b");
  run();
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{222, 8}, {222, 8}}));
  EXPECT_EQ(cell(1, 1), (Cell{' ', 7}));
  EXPECT_EQ(machine.screen().cursor_column(), 1);
}

// The second NAME is refused at its Enter, before a width is asked. It still stands on row 2 in
// the normal attribute, not inverse, because it has not become a field.
TEST_F(ScreenCreatorTest, DuplicateNameIsTakenOffAgain) {
  define("NAME", "0");
  press(1, scan::down);
  machine.enter().type("NAME").enter();
  run();
  EXPECT_EQ(last_tone(), (Tone{220, 9}));
  EXPECT_EQ(row(25), row_with(2, "DUPLICATE OR BLANK FIELD NAME - Press any key to continue"));
  EXPECT_EQ(cell(2, 1), (Cell{'N', 7}));
}

// The "x" is used up by the message and does not join the name. The refused name is still pending,
// so typing "2" makes it NAME2, which is then taken with width 3.
TEST_F(ScreenCreatorTest, DuplicateNameCanBeChangedAndSaved) {
  define("NAME", "0");
  press(1, scan::down);
  machine.enter().type("NAME").enter();
  machine.type("x");  // the key that ends the message
  machine.type("2").enter().type("3").enter();
  save_as("TWO", "a");
  run();
  EXPECT_EQ(saved_fields("TWO.dsp"), (std::vector<ScreenField>{{"NAME", 1, 1, 0}, {"NAME2", 2, 1, 3}}));
}

// Labels "F00" to "F99" of three characters, four columns apart, nineteen to a
// row; the blank after the last one is the key that ends the message.
void define_hundred_labels(ScriptedMachine& m) {
  // A label of three letters and the blank after it take four columns, so the nineteenth starts at
  // column 73 and ends at 75. Before label 19, 38 and so on, Down and Enter go to column 1 of the
  // next row. The numbers keep the names apart, since a duplicate would be refused.
  m.function(3);
  for (int n = 0; n < 100; ++n) {
    if (n > 0 && n % 19 == 0) m.press(extended_key(scan::down)).enter();
    m.type((n < 10 ? "F0" : "F") + std::to_string(n)).enter().enter().type(" ");
  }
}

// The hundredth field ends the layout by itself: the script presses no F1 and answers no question
// whether done, yet the save name is asked, with the cursor at column 26 behind the question.
TEST(ScreenCreatorMaximum, HundredthFieldGoesStraightToTheSaveName) {
  ScriptedMachine m;
  define_hundred_labels(m);
  EXPECT_THROW(run_kor9form(m), ScriptEnded);
  EXPECT_EQ(m.tones().back(), (Tone{440, 9}));
  EXPECT_EQ(m.screen().row_text(25).substr(0, 74),
            " Name of Display Screen? ........  .DSP" + std::string(35, ' '));
  EXPECT_EQ(m.screen().cursor_row(), 25);
  EXPECT_EQ(m.screen().cursor_column(), 26);
}

TEST(ScreenCreatorMaximum, HundredFieldsAreSaved) {
  ScriptedMachine m;
  define_hundred_labels(m);
  m.type("MAX").enter().type("a").enter();
  EXPECT_THROW(run_kor9form(m), ScriptEnded);
  const auto screen = read_display_screen(m.file('A', "MAX.dsp"));
  ASSERT_TRUE(screen) << screen.reason;
  ASSERT_EQ(screen->fields.size(), 100u);
  // Label 99 is 5 * 19 + 4, so it is the fifth on row 6 and starts at column 4 * 4 + 1 = 17.
  EXPECT_EQ(screen->fields[99], (ScreenField{"F99", 6, 17, 0}));
}

// In the creator, "FIRST NAME" of width 10 at row 1 and "NAME" of width 5 at
// row 3, both at column 1; the cursor ends at row 3, column 10.
void two_fields(ScriptedMachine& m) {
  // The widths add up to 15 bytes. "NAME" is contained in "FIRST NAME" on purpose, which lets the
  // lookup test tell an exact match from a partial one.
  m.function(3).type("FIRST NAME").enter().type("10").enter();
  m.press(2, extended_key(scan::down)).enter().type("NAME").enter().type("5").enter();
}

class EditFieldTest : public DesignerTest {
 protected:
  void SetUp() override { two_fields(machine); }
  void press(int times, int scan_code) { machine.press(times, extended_key(scan_code)); }
};

TEST(EditFieldLookup, ExactNameFirstElseFirstNameHoldingTheAnswer) {
  struct Case {
    const char* answer;
    int row;  // of the field whose name is edited
  };
  // "NAME" finds row 3 although the field on row 1 also holds it and was defined first. "NAM" and
  // "ST N" equal no name, so the first field that contains them is taken.
  for (const Case& c : std::vector<Case>{{"NAME", 3}, {"NAM", 1}, {"ST N", 1}}) {
    SCOPED_TRACE(c.answer);
    ScriptedMachine m;
    two_fields(m);
    m.function(2).type(c.answer).enter();
    EXPECT_THROW(run_kor9form(m), ScriptEnded);
    // The name is edited in place, in the normal colours.
    EXPECT_EQ(m.screen().cursor_row(), c.row);
    EXPECT_EQ(m.screen().cell(c.row, 1).attr, 7);
  }
}

TEST_F(EditFieldTest, NoFieldHoldingTheAnswer) {
  machine.function(2).type("CITY").enter();
  run();
  EXPECT_EQ(text_at(25, 1, 17), " NOT Found   CITY");
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{444, 2}, {222, 4}}));
}

// The name shrinks from ten characters to FIRST but is saved with five blanks behind it. Its
// length stays 10, so the data area still starts at column 11.
TEST_F(EditFieldTest, ShortenedNameKeepsItsLength) {
  machine.function(2).type("FIRST").enter();
  press(5, scan::left);  // the cursor on "NAME"
  machine.press(extended_key(scan::ctrl_right)).enter();
  machine.enter();  // the width stays 10
  save_as("SHORT", "a");
  run();
  EXPECT_EQ(machine.file('A', "SHORT.dsp"),
            " 2 , 15 \r\nFIRST     \r\n 1 , 1 , 10 \r\n\r\nNAME\r\n 3 , 1 , 5 \r\n\r\n\x1A"s);
}

// The total goes from 15 to 15 - 5 + 2 = 12. The area shrinks from columns 5 to 9 to columns 5 and
// 6, and the places it gives up have to be wiped back to normal blanks.
TEST_F(EditFieldTest, NewWidthReplacesTheOldInTheTotal) {
  machine.function(2).type("NAME").enter().enter();
  machine.press(extended_key(scan::ctrl_end)).type("2").enter();
  run();
  EXPECT_EQ(row(25), row_with(2, "F1:DONE   F2:EDIT   Fields  2    Bytes  12 "));
  EXPECT_EQ(text_at(3, 1, 8), "NAME..  ");
  EXPECT_EQ(cell(3, 7).attr, 7);
  // The cursor is back where it was before F2.
  EXPECT_EQ(machine.screen().cursor_row(), 3);
  EXPECT_EQ(machine.screen().cursor_column(), 10);
}

// Renaming reports a duplicate with other tones and at another place of row 25 than defining a new
// field does. The blank between the two labels keeps them from touching.
TEST_F(ScreenCreatorTest, RenamingToAnotherFieldsNameIsRefused) {
  define("ONE", "0");
  machine.type(" ");
  define("TWO", "0");
  machine.function(2).type("TWO").enter();
  machine.press(extended_key(scan::ctrl_end)).type("ONE").enter();
  run();
  EXPECT_EQ(text_at(25, 50, 29), "DUPLICATE OR BLANK FIELD NAME");
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{444, 2}, {222, 4}}));
}

TEST_F(EditFieldTest, BlankNameIsRefused) {
  machine.function(2).type("NAME").enter();
  machine.press(extended_key(scan::ctrl_end)).enter();
  run();
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{444, 2}, {222, 4}}));
  EXPECT_EQ(text_at(3, 1, 4), "NAME");  // edited again from the name it had
}

TEST_F(ScreenCreatorTest, F1WithNoFieldsSaysSo) {
  machine.function(1);
  run();
  EXPECT_EQ(row(25), row_with(1, "         NO SCREEN DEFINED/PRESS ANY KEY TO RETURN TO MENU    "));
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{666, 7}}));
}

TEST_F(ScreenCreatorTest, F1WithNoFieldsReturnsToTheMenuAfterAKey) {
  machine.function(1).type("x");
  run();
  EXPECT_EQ(text_at(8, 20, 30), "Print Form/Display Screen Menu");
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{666, 7}}));
}

// The field laid out before F1 is still there after "n", so the second one brings the total to 3 +
// 1 = 4 bytes.
TEST_F(ScreenCreatorTest, NotDoneGoesBackToTheLayout) {
  define("NAME", "3");
  machine.function(1).type("n").enter();
  define("X", "1");
  run();
  EXPECT_EQ(row(25), row_with(2, "F1:DONE   F2:EDIT   Fields  2    Bytes  4 "));
}

TEST_F(ScreenCreatorTest, EmptySaveNameAsksWhetherToCancel) {
  define("NAME", "3");
  machine.function(1).type("y").enter().enter();
  run();
  EXPECT_EQ(text_at(25, 1, 63), " Cancel Screen? y/n ." + std::string(42, ' '));
}

TEST_F(ScreenCreatorTest, CancelledScreenWritesNothing) {
  define("NAME", "3");
  machine.function(1).type("y").enter().enter().type("y").enter();
  run();
  EXPECT_EQ(text_at(8, 20, 30), "Print Form/Display Screen Menu");
  EXPECT_TRUE(std::filesystem::is_empty(machine.base() / "A"));
}

// With "n" the script ends at the save name, where another name can be given; with "y" the old
// bytes are replaced as a whole.
TEST_F(ScreenCreatorTest, FileThatHoldsDataIsReplacedOnlyWhenTheUserAgrees) {
  for (const char* reply : {"n", "y"}) {
    SCOPED_TRACE(reply);
    ScriptedMachine m;
    m.put_file('A', "OLD.DSP", "old bytes");
    m.function(3).type("NAME").enter().type("3").enter();
    m.function(1).type("y").enter().type("OLD").enter().type("a").enter().type(reply).enter();
    EXPECT_THROW(run_kor9form(m), ScriptEnded);
    if (reply[0] == 'n') {
      EXPECT_EQ(m.file('A', "OLD.DSP"), "old bytes");
      // Back at the save name, which still holds the name.
      EXPECT_EQ(m.screen().row_text(25).substr(0, 36), " Name of Display Screen? OLD.....  .");
    } else {
      EXPECT_EQ(m.file('A', "OLD.DSP"), " 1 , 3 \r\nNAME\r\n 1 , 1 , 3 \r\n\r\n\x1A"s);
    }
  }
}

TEST_F(ScreenCreatorTest, ReplaceQuestionNamesTheFile) {
  machine.put_file('A', "OLD.DSP", "old bytes");
  define("NAME", "3");
  save_as("OLD", "a");
  run();
  EXPECT_EQ(text_at(25, 1, 45), "OLD IS NOT A NEW FILE/REPLACE IT? y/n  " + std::string(5, ' ') + ".");
}

// A save that cannot be written never costs the user the screen already on
// the diskette, nor leaves a part of the new one; after the message's key the
// save name is asked again.
TEST_F(ScreenCreatorTest, AFailedSaveKeepsTheOldFile) {
  struct Case {
    const char* what;
    const char* name;
    bool write_protected;   // the folder read-only: the existence test meets it
    std::uint64_t fill_at;  // 0: room enough; else the diskette is full after so many bytes
    const char* message;
  } cases[] = {
      {"full while replacing", "OLD", false, 4, "The diskette is full. "},
      {"full with a new name", "NEW", false, 4, "The diskette is full. "},
      {"write-protected", "OLD", true, 0, "Check diskette for write protect tab -- "},
  };
  for (const Case& c : cases) {
    // Each failure is played twice: once the script ends at the message, and once a further key
    // ends it and must lead back to the save name.
    for (const bool key_after_message : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (key_after_message ? ", key pressed" : ""));
      ScriptedMachine m;
      m.put_file('A', "OLD.DSP", "old bytes");
      m.function(3).type("NAME").enter().type("3").enter();
      m.function(1).type("y").enter().type(c.name).enter().type("a").enter();
      // The replace question comes up only for OLD on a drive that can be written; elsewhere the
      // "y" would go to another question or to the message. The std::string literal makes this a
      // comparison of text and not of pointers.
      if (!c.write_protected && c.name == "OLD"s) m.type("y").enter();
      if (key_after_message) m.type("x");
      const std::filesystem::path folder = m.base() / "A";
      if (c.write_protected) {
        // Read and execute without write lets the file be found but no file be created. This has
        // to come after put_file(), which writes into the same folder.
        std::filesystem::permissions(folder,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
      }
      {
        std::optional<ScriptedMachine::FileSizeLimit> limit;
        // The optional stays empty when fill_at is 0, so that case runs without a limit. The block
        // ends the limit before the files are checked.
        if (c.fill_at != 0) limit.emplace(c.fill_at);
        EXPECT_THROW(run_kor9form(m), ScriptEnded);
      }
      const std::string row_25 = m.screen().row_text(25);
      if (key_after_message) {
        const std::string asked = " Name of Display Screen? "s + c.name;
        EXPECT_EQ(row_25.substr(0, asked.size()), asked);
      } else {
        EXPECT_EQ(row_25, row_with(1, std::string(c.message) + "Press any key to continue"));
      }
      EXPECT_EQ(m.file('A', "OLD.DSP"), "old bytes");
      // The owner's write permission is given back before the machine goes out of scope, since
      // nothing could be removed from the folder without it.
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
      // One entry means OLD.DSP alone: neither a NEW file nor a partly written one was left
      // behind.
      EXPECT_EQ(
          std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
          1);
    }
  }
}

TEST_F(ScreenCreatorTest, DriveNotInTheTableIsRefused) {
  define("NAME", "3");
  save_as("TEST", "q");
  run();
  EXPECT_EQ(last_tone(), (Tone{222, 8}));
  EXPECT_EQ(text_at(25, 1, 44), " What drive to store the Screen Display?  .:");
}

class DriveNotReadyTest : public ScreenCreatorTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first because it queues the F3 that opens the creator; the name, width
    // and save answers follow it. Removing the folder stands for a drive without a diskette.
    ScreenCreatorTest::SetUp();
    std::filesystem::remove_all(machine.base() / "A");
    define("NAME", "3");
    save_as("TEST", "a");
  }
};

TEST_F(DriveNotReadyTest, IsReported) {
  run();
  EXPECT_EQ(row(25),
            row_with(1, "Disk door is open or diskette is not in drive - Press any key to continue"));
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{555, 3}, {222, 5}}));
}

// The name just typed is offered again, so another try needs no retyping.
TEST_F(DriveNotReadyTest, AfterAKeyTheSaveNameIsAskedAgain) {
  machine.type("x");
  run();
  EXPECT_EQ(text_at(25, 1, 39), " Name of Display Screen? TEST....  .DSP");
}

}  // namespace
}  // namespace kor9::testing
