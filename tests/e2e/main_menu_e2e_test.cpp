// The main program started from a shell in an empty folder: its main menu,
// refused keys, a program that is not there, a switch to the designer and
// back, and the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/at_main_menu.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

class MainMenuTest : public AtMainMenu {};

TEST_F(MainMenuTest, ShowsTheMenuRowByRow) {
  std::vector<std::string> rows(24, std::string(80, ' '));
  rows[1] = at_column(20, "KOR9 - Korvane  v2.5 ");
  rows[3] = at_column(20, "Main Menu");
  rows[5] = at_column(20, "F1:  This Menu");
  rows[7] = at_column(20, "F2:  Create/Edit/Print a Print Form or Letter");
  rows[9] = at_column(20, "F3:  Create New Display Screen");
  rows[11] = at_column(20, "F4:  Data File Maintenance");
  rows[13] = at_column(20, "F5:  Sort/Select/Print Data");
  rows[15] = at_column(20, "F6:  Copy Files");
  rows[17] = at_column(20, "F7:  Erase Files");
  rows[19] = at_column(20, "F8:  Set Date/Time/Dial Prefix/Color");
  rows[21] = at_column(20, "F9:  END PROGRAM");
  rows[23] = at_column(18, main_menu_prompt);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(terminal_.row_text(row), rows[row - 1]) << "row " << row;

  // The notice on row 25 starts at column 6.
  const std::string notice = terminal_.row_text(25);
  EXPECT_EQ(notice.substr(0, 5), "     ");
  EXPECT_NE(notice[5], ' ');

  EXPECT_EQ(terminal_.cursor_row(), 24);
  EXPECT_EQ(terminal_.cursor_column(), 17);
  EXPECT_TRUE(terminal_.cursor_visible());

  // Colour 7 on black: light grey (ANSI 7) on black.
  const VTermScreenCell title = terminal_.cell(2, 20);
  ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&title.fg));
  ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&title.bg));
  EXPECT_EQ(title.fg.indexed.idx, 7);
  EXPECT_EQ(title.bg.indexed.idx, 0);
}

TEST_F(MainMenuTest, RefusedKeysRingTheBellAndChangeNothing) {
  struct Refused {
    const char* name;
    std::string bytes;
  } keys[] = {{"F10", function_key_bytes(10)}, {"Esc", "\x1b"}, {"a letter", "q"}, {"Enter", "\r"}};
  const std::string menu = terminal_.screen_text();
  for (const Refused& key : keys) {
    // Tones asked for within a few ticks of each other ring the bell once:
    // each key comes after the last one's burst.
    terminal_.pump(400ms);
    const int bells = terminal_.bells();
    terminal_.send(key.bytes);
    EXPECT_TRUE(terminal_.wait_until([&] { return terminal_.bells() > bells; }, 2s)) << key.name;
    terminal_.wait_quiet();
    EXPECT_EQ(terminal_.screen_text(), menu) << key.name;
  }
}

// A key held down is refused many times a second; however long the run,
// a refused key a moment after it rings the bell again.
TEST_F(MainMenuTest, ARunOfRefusedKeysLeavesTheBellReadyAMomentLater) {
  terminal_.send(std::string(40, 'q'));
  ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.bells() > 0; }, 2s));
  // Their tones would have lasted 20 s on a speaker.
  terminal_.pump(1s);
  const int bells = terminal_.bells();
  terminal_.send("q");
  EXPECT_TRUE(terminal_.wait_until([&] { return terminal_.bells() > bells; }, 2s));
}

// The settings screen's date field starts full, so keys typed onto the
// shown date are refused; a non-date made of it is then refused with a ring
// for Enter and again for F1, and the field stays.
TEST_F(MainMenuTest, ANonDateRingsTheBellForEnterAndForF1) {
  constexpr int date_row = 8;
  terminal_.send(function_key_bytes(8));
  ASSERT_TRUE(terminal_.wait_for_text("Present modem setup - ")) << terminal_.screen_text();
  terminal_.send("\r");
  terminal_.wait_quiet();
  const std::string shown = terminal_.row_text(date_row).substr(26, 10);
  terminal_.send(
      "1231\x7f\x7f"
      "ab");
  const std::string non_date = shown.substr(0, 8) + "ab";
  ASSERT_TRUE(terminal_.wait_for_text(non_date)) << terminal_.screen_text();
  for (const std::string& key : {std::string("\r"), function_key_bytes(1)}) {
    terminal_.pump(400ms);
    const int bells = terminal_.bells();
    terminal_.send(key);
    EXPECT_TRUE(terminal_.wait_until([&] { return terminal_.bells() > bells; }, 2s));
  }
  terminal_.wait_quiet();
  EXPECT_EQ(terminal_.row_text(date_row).substr(11, 25), "Present date - " + non_date);
  EXPECT_EQ(terminal_.screen_text().find(main_menu_prompt), std::string::npos);
}

TEST_F(MainMenuTest, SortProgramTakesOverAndAnEmptyDriveAnswerHandsBack) {
  terminal_.send(function_key_bytes(5));
  ASSERT_TRUE(terminal_.wait_for_text("SORTING/SELECTING MENU")) << terminal_.screen_text();
  EXPECT_EQ(terminal_.row_text(16), at_column(10, "What drive is the Data file Stored?  .:"));
  terminal_.send("\r");
  ASSERT_TRUE(terminal_.wait_for_text(main_menu_prompt)) << terminal_.screen_text();
  EXPECT_EQ(terminal_.row_text(4), at_column(20, "Main Menu"));
}

TEST_F(MainMenuTest, DesignerTakesOverAndHandsBackWithoutLeavingTheScreen) {
  const std::size_t before = terminal_.output().size();
  terminal_.send(function_key_bytes(2));
  ASSERT_TRUE(terminal_.wait_for_text("F1: Return to Main Menu")) << terminal_.screen_text();
  terminal_.wait_quiet();
  terminal_.send(function_key_bytes(1));
  ASSERT_TRUE(terminal_.wait_for_text("Main Menu")) << terminal_.screen_text();
  ASSERT_TRUE(terminal_.wait_for_text(main_menu_prompt)) << terminal_.screen_text();
  // Neither program left the alternate screen on the way.
  EXPECT_EQ(terminal_.output().find("\x1b[?1049l", before), std::string::npos);
}

TEST_F(MainMenuTest, EndShowsTheClosingScreenAndRestoresTheTerminal) {
  terminal_.send(function_key_bytes(9));
  ASSERT_TRUE(terminal_.wait_for_text("Thank you for using")) << terminal_.screen_text();
  EXPECT_EQ(terminal_.row_text(1).substr(0, 41), "Thank you for using KOR9 - Korvane  v2.5 ");
  // The thanks are in inverse: black on the colour.
  const VTermScreenCell thanks = terminal_.cell(1, 1);
  ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&thanks.bg));
  EXPECT_EQ(thanks.bg.indexed.idx, 7);
  EXPECT_FALSE(terminal_.left_alternate_screen());

  terminal_.wait_quiet();
  terminal_.send("x");
  const auto status = terminal_.wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(terminal_.left_alternate_screen());
  EXPECT_TRUE(terminal_.cooked_mode());
}

}  // namespace
}  // namespace kor9::e2e
