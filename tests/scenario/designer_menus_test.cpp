// The designer's two menus, the colour it reads at start and the way back to
// the main program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/designer_fixture.h"

namespace kor9::testing {
namespace {

// Drives the designer through its two menus and checks their screens, the refused keys, the colour
// taken from color.dat and the start of the main program. Keys are queued first, then the program
// runs until it asks for a key the script lacks, and the screen is read as it stands at that
// moment. Tests that loop over cases build a new ScriptedMachine for each, so that tones and
// screen come from that case alone. MainProgramMissingTest removes the main program beforehand to
// reach the screen asking for the diskette.
struct MenuRow {
  int row;
  int column;
  std::string text;
};

class DesignerMenusTest : public DesignerTest {
 protected:
  // The rows listed hold their texts; every other row is blank but the
  // program's notice.
  void expect_menu(const std::vector<MenuRow>& rows, int notice_row) {
    // row_with pads to 80 columns, so stray text beside the expected one fails as well.
    for (const MenuRow& r : rows) EXPECT_EQ(row(r.row), row_with(r.column, r.text)) << "row " << r.row;
    for (int r = 1; r <= 25; ++r) {
      // The notice row counts as listed, or the blank check below would reject it.
      bool listed = r == notice_row;
      for (const MenuRow& m : rows) listed = listed || m.row == r;
      if (!listed) {
        EXPECT_EQ(row(r), std::string(80, ' ')) << "row " << r;
      }
    }
    // Only some text in columns 4 to 13 is required; its wording is left open.
    EXPECT_NE(text_at(notice_row, 4, 10), std::string(10, ' '));
  }
};

TEST_F(DesignerMenusTest, FirstMenuRows) {
  run();
  expect_menu({{4, 20, "KOR9 - Korvane  v2.5"},
               {8, 20, "Print Form/Display Screen Menu"},
               {10, 20, "F1: Return to Main Menu "},
               {12, 20, "F2: Print Form Editor/Creator - Letters"},
               {14, 20, "F3: Create New Display Screen"},
               {16, 18, "Press the function key for desired action"}},
              20);
  EXPECT_EQ(machine.screen().cursor_row(), 16);
  // One column left of the prompt, which starts at column 18.
  EXPECT_EQ(machine.screen().cursor_column(), 17);
  EXPECT_EQ(machine.screen().cursor_shape(), (CursorShape{0, 7}));
}

TEST_F(DesignerMenusTest, MonochromeAdapterHasTheTallerBlockCursor) {
  machine.monochrome_adapter = true;
  // Goes one screen past the menu before the shape is read.
  machine.function(3);
  run();
  EXPECT_EQ(machine.screen().cursor_shape(), (CursorShape{0, 13}));
}

TEST_F(DesignerMenusTest, SecondMenuRows) {
  machine.function(2);
  run();
  expect_menu({{4, 20, "KOR9 - Korvane  v2.5"},
               {8, 20, "Print Form Editor/Creator Menu"},
               {10, 20, "F1: Return to Main Menu "},
               {12, 20, "F2: Print Form/Display Screen Menu"},
               {14, 20, "F3: Create New Print Form or Letter"},
               {16, 20, "F4: Edit Previous Print Form or Letter"},
               {18, 20, "F5: Print a Print Form or Letter"},
               {21, 18, "Press the function key for desired action"}},
              23);
  EXPECT_EQ(machine.screen().cursor_row(), 21);
  EXPECT_EQ(machine.screen().cursor_column(), 17);
}

TEST_F(DesignerMenusTest, SecondMenuF2GoesBackToTheFirst) {
  // F2 opens the second menu from the first and leads back from the second.
  machine.function(2).function(2);
  run();
  EXPECT_EQ(text_at(8, 20, 30), "Print Form/Display Screen Menu");
}

TEST_F(DesignerMenusTest, KeysAMenuDoesNotTakeAreRefused) {
  struct Case {
    const char* what;
    Key key;
  };
  // F4 is refused here although the second menu takes it, so the keys are judged by the menu
  // shown.
  const std::vector<Case> cases = {{"F4", function_key(4)},
                                   {"F10", function_key(10)},
                                   {"Esc", Key(1, esc_key)},
                                   {"a letter", Key(1, 'x')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedMachine m;
    m.press(c.key);
    EXPECT_THROW(run_kor9form(m), ScriptEnded);
    // Exactly one tone: a second would mean the key was handled twice.
    EXPECT_EQ(m.tones(), (std::vector<Tone>{{222, 9}}));
    // text_at reads the fixture's own machine, so the row is cut by hand; offset 19 is column 20.
    EXPECT_EQ(m.screen().row_text(8).substr(19, 30), "Print Form/Display Screen Menu");
  }
}

TEST_F(DesignerMenusTest, ColourComesFromTheFirstLineOfTheSettingsFile) {
  struct Case {
    std::string file;
    int colour;
  };
  // Only the first line counts, so ATDT is passed over. A fraction is cut, not rounded: 2.9 gives
  // 2. 16, 0 and an empty file all fall back to 7.
  const std::vector<Case> cases = {
      {" 3 \r\nATDT \r\n", 3}, {" 16 \r\n", 7}, {" 2.9 \r\n", 2}, {"0\r\n", 7}, {"", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScriptedMachine m;
    m.put_file('C', "color.dat", c.file);
    EXPECT_THROW(run_kor9form(m), ScriptEnded);
    // Row 8, column 20 holds the first letter of the menu title, so its attribute is the colour in
    // use.
    EXPECT_EQ(m.screen().cell(8, 20).attr, c.colour);
    EXPECT_TRUE(m.tones().empty());
  }
}

TEST_F(DesignerMenusTest, NoSettingsFileMeansColourSevenWithoutAWord) {
  run();
  EXPECT_EQ(cell(4, 20).attr, 7);
  EXPECT_EQ(row(25), std::string(80, ' '));
  EXPECT_TRUE(machine.tones().empty());
}

TEST_F(DesignerMenusTest, F1StartsTheMainProgramFromEitherMenu) {
  for (const bool from_second : {false, true}) {
    SCOPED_TRACE(from_second);
    ScriptedMachine m;
    if (from_second) m.function(2);
    m.function(1);
    // Caught by hand rather than with EXPECT_THROW, because the name of the started program is
    // checked too.
    try {
      run_kor9form(m);
      ADD_FAILURE() << "the designer came back";
    } catch (const ProgramSwitched& switched) {
      EXPECT_EQ(switched.program, "KOR9DATA.exe");
    }
  }
}

class MainProgramMissingTest : public DesignerTest {
 protected:
  // Runs before the test body, so F1 already finds the program gone.
  void SetUp() override { machine.installed.erase("kor9data"); }
};

TEST_F(MainProgramMissingTest, ReinsertScreenComesWithoutAMessage) {
  machine.function(1);
  run();
  EXPECT_EQ(row(12), row_with(8, "PLEASE REINSERT THE PROGRAM DISKETTE - Press any key to continue"));
  // The menu must be gone: row 12 alone may hold text.
  for (int r = 1; r <= 25; ++r) {
    if (r != 12) {
      EXPECT_EQ(row(r), std::string(80, ' ')) << "row " << r;
    }
  }
  // The handler's two tones, and nothing waited for before the screen.
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{555, 3}, {222, 5}}));
}

TEST_F(MainProgramMissingTest, EscEndsTheProgram) {
  // Goes by way of the second menu, so its F1 is covered with the program missing too.
  machine.function(2).function(1).press(Key(1, esc_key));
  EXPECT_THROW(run_kor9form(machine), ProgramEnded);
}

TEST_F(MainProgramMissingTest, AnyOtherKeyTriesAgain) {
  machine.function(1).type("x");
  run();
  // The program is still missing, so the second try fails like the first and the pair of tones
  // comes twice.
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{555, 3}, {222, 5}, {555, 3}, {222, 5}}));
  EXPECT_EQ(text_at(12, 8, 39), "PLEASE REINSERT THE PROGRAM DISKETTE - ");
}

}  // namespace
}  // namespace kor9::testing
