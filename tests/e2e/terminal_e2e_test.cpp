// The terminal layer under the main program: it gives the terminal back
// however the program ends, and waits out a window that is too small.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "tests/e2e/at_main_menu.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

// The notice gives columns before rows, while resize() below takes rows first. Its 45 characters
// fit on one row of the 60-column window, so the search for it can match unbroken text.
constexpr const char* too_small_notice = "Korvane needs a terminal of 80 x 25 or larger";

class TerminalTest : public AtMainMenu {};

TEST(TerminalSignalTest, EndingAndFatalSignalsRestoreTheTerminal) {
  // Each signal ends the program, so every round needs its own folder and terminal.
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(signal_number);
    TempFolder folder;
    PtyTerminal terminal({program_path("kor9data"), folder.path(), {}});
    ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt));
    // The later check that the alternate screen was left means something only if it was entered
    // first, so this one stops the test.
    ASSERT_TRUE(terminal.entered_alternate_screen());
    EXPECT_FALSE(terminal.cooked_mode());
    terminal.signal(signal_number);
    const auto status = terminal.wait_exit();
    ASSERT_TRUE(status.has_value());
    // SIGTERM is 15 and must give 143; SIGSEGV is 11 and must give 139.
    EXPECT_EQ(*status, 128 + signal_number);
    EXPECT_TRUE(terminal.left_alternate_screen());
    EXPECT_TRUE(terminal.cooked_mode());
  }
}

TEST_F(TerminalTest, CtrlCIsAKeyNotAnInterrupt) {
  // Counted before the key goes out, so a bell rung during the start cannot satisfy the wait.
  const int bells = terminal_.bells();
  terminal_.send("\x03");
  EXPECT_TRUE(terminal_.wait_until([&] { return terminal_.bells() > bells; }, 2s));
  EXPECT_FALSE(terminal_.wait_exit(200ms).has_value());
}

TEST_F(TerminalTest, SmallWindowShowsANoticeAndTheScreenComesBack) {
  const std::string menu = terminal_.screen_text();
  // 20 rows by 60 columns, too small both ways.
  terminal_.resize(20, 60);
  ASSERT_TRUE(terminal_.wait_for_text(too_small_notice)) << terminal_.screen_text();
  // A key typed meanwhile is kept for when the screen is back.
  terminal_.send(function_key_bytes(4));
  // Time for the program to act on the key; without it the check that the menu is absent could
  // pass merely by being early.
  terminal_.pump(200ms);
  EXPECT_EQ(terminal_.screen_text().find("Data File Maintenance Menu"), std::string::npos);

  terminal_.resize(25, 80);
  // F4 is not sent again: the menu can appear only from the key typed while the notice was up.
  ASSERT_TRUE(terminal_.wait_for_text("Data File Maintenance Menu")) << terminal_.screen_text();
  terminal_.send(function_key_bytes(1));
  ASSERT_TRUE(terminal_.wait_for_text(main_menu_prompt));
  // The prompt can arrive before the rest of the screen, and the comparison below takes in the
  // whole text.
  terminal_.wait_quiet();
  EXPECT_EQ(terminal_.screen_text(), menu);
}

TEST_F(TerminalTest, LargerWindowShowsTheScreenInItsTopLeftCorner) {
  terminal_.resize(30, 100);
  terminal_.wait_quiet(200ms);
  // Offsets count from 0, so 17 is the 18th column. Centring in 100 columns would move the prompt
  // right, and centring in 30 rows would move it down.
  EXPECT_EQ(terminal_.row_text(24).substr(0, 80).find(main_menu_prompt), 17u);
  EXPECT_EQ(terminal_.row_text(2).substr(19, 20), "KOR9 - Korvane  v2.5");
}

TEST_F(TerminalTest, InsertModeShowsAnUnderlineCursorAndTheInputABlockOne) {
  // The drive prompt of adding to a data file is a field input.
  terminal_.send(function_key_bytes(4));
  ASSERT_TRUE(terminal_.wait_for_text("Data File Maintenance Menu")) << terminal_.screen_text();
  terminal_.send(function_key_bytes(4));
  // The cursor reaching row 16 is the sign that the field input has begun; a key sent sooner could
  // go to the menu instead.
  ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.cursor_row() == 16; })) << terminal_.screen_text();
  terminal_.wait_quiet();
  EXPECT_EQ(terminal_.cursor_shape(), VTERM_PROP_CURSORSHAPE_BLOCK);
  // The Insert key's sequence. It toggles: the first press brings the underline, the second the
  // block again.
  const std::string insert = "\x1b[2~";
  terminal_.send(insert);
  EXPECT_TRUE(
      terminal_.wait_until([&] { return terminal_.cursor_shape() == VTERM_PROP_CURSORSHAPE_UNDERLINE; }));
  terminal_.send(insert);
  EXPECT_TRUE(terminal_.wait_until([&] { return terminal_.cursor_shape() == VTERM_PROP_CURSORSHAPE_BLOCK; }));
}

TEST(SetUpFileTest, FaultsAreReportedBeforeTheScreenStarts) {
  TempFolder folder;
  std::ofstream(folder.path() / "kor9.conf") << "sound = off\ncolour = red\ndiskettes = 9\n";
  PtyTerminal terminal({program_path("kor9data"), folder.path(), {}});
  ASSERT_TRUE(terminal.wait_for_text("Press Enter")) << terminal.screen_text();
  terminal.send("\r");
  ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
  const std::string& output = terminal.output();
  // ESC [?1049h switches to the alternate screen, so this is all that was printed before it. Were
  // the switch absent, find would give npos and substr the whole output, menu included, and the
  // comparison would fail.
  const std::string before_screen = output.substr(0, output.find("\x1b[?1049h"));
  // An exact match, so the valid first line must add no message, and the prompt comes once after
  // both faults.
  EXPECT_EQ(before_screen,
            "kor9.conf line 2: unknown key 'colour'\r\n"
            "kor9.conf line 3: diskettes = 9: not 1, 2, 3 or 4; 2 kept\r\n"
            "Press Enter to go on with the defaults for these lines.\r\n");
}

TEST(SetUpFileTest, SoundOffSilencesTheBell) {
  TempFolder folder;
  std::ofstream(folder.path() / "kor9.conf") << "sound = off\n";
  PtyTerminal terminal({program_path("kor9data"), folder.path(), {}});
  ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
  terminal.send("\x03");  // a refused key: a tone
  // Silence gives no event to wait for, so the test listens for a fixed time.
  terminal.pump(300ms);
  EXPECT_EQ(terminal.bells(), 0);
}

TEST(TerminalTypeTest, ATerminalThatCannotPlaceTheCursorIsRefusedWithAMessage) {
  // Drawn on such a terminal the screens run together into one garbled line.
  TempFolder folder;
  // 25 rows, 80 columns and the terminal type the program is told it runs on.
  PtyTerminal terminal({program_path("kor9data"), folder.path(), {}, 25, 80, "dumb"});
  const auto status = terminal.wait_exit();
  ASSERT_TRUE(status.has_value()) << terminal.screen_text();
  EXPECT_NE(*status, 0);
  EXPECT_NE(terminal.output().find("cannot place the cursor"), std::string::npos) << terminal.output();
  EXPECT_EQ(terminal.output().find("Main Menu"), std::string::npos);
  EXPECT_TRUE(terminal.cooked_mode());
}

TEST(MonochromeTerminalTest, InverseIsReverseVideo) {
  TempFolder folder;
  PtyTerminal terminal({program_path("kor9data"), folder.path(), {}, 25, 80, "xterm-mono"});
  ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
  // Checked before F9, so the reverse video found afterwards cannot be something the whole display
  // had from the start.
  EXPECT_FALSE(terminal.cell(2, 20).attrs.reverse);
  terminal.send(function_key_bytes(9));
  ASSERT_TRUE(terminal.wait_for_text("Thank you for using")) << terminal.screen_text();
  EXPECT_TRUE(terminal.cell(1, 1).attrs.reverse);
}

}  // namespace
}  // namespace kor9::e2e
