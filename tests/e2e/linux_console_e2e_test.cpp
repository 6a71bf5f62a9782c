// The main program on a Linux console (TERM=linux), typed at with the
// console's own sequences: memory recall and the cut ring are reached
// through Esc and a key, the stand-in for Ctrl-Left, and the sequences the
// shipped keymap gives the console.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

constexpr int time_row = 6;
constexpr int time_column = 27;
const std::string empty_time = ".......";

TEST(LinuxConsoleTest, MemoryRecallAndTheCutRingFromTheConsolesKeys) {
  TempFolder folder;
  PtyTerminal terminal({program_path("kor9data"), folder.path(), {}, 25, 80, "linux"});
  ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
  // The settings screen starts in the time field, holding the time.
  terminal.send(function_key_bytes(8));
  ASSERT_TRUE(terminal.wait_for_text("Present time - ")) << terminal.screen_text();
  const auto time_field = [&] { return terminal.row_text(time_row).substr(time_column - 1, 7); };
  const std::string time = time_field();
  ASSERT_NE(time, empty_time);
  const auto field_becomes = [&](const std::string& text) {
    return terminal.wait_until([&] { return time_field() == text; }, 2s);
  };

  terminal.send("\x1b[23~");  // the console's F11: Shift-F1 stores the field in memory 1
  terminal.send("\x1b,");     // Alt-comma, for Ctrl-Left: cuts the field up to the cursor
  ASSERT_TRUE(field_becomes(empty_time)) << terminal.screen_text();
  // Esc, and F1 a moment later: Alt-F1 types memory 1.
  terminal.send("\x1b");
  terminal.pump(50ms);
  terminal.send("\x1b[[A");
  ASSERT_TRUE(field_becomes(time)) << terminal.screen_text();

  // The keymap's Ctrl-Left and Alt-F1, and Alt-1 as the console sends it.
  terminal.send("\x1b[1;5D");
  ASSERT_TRUE(field_becomes(empty_time)) << terminal.screen_text();
  terminal.send("\x1b[1;3P");
  ASSERT_TRUE(field_becomes(time)) << terminal.screen_text();
  terminal.send("\x1b[1;5D");
  ASSERT_TRUE(field_becomes(empty_time)) << terminal.screen_text();
  terminal.send(
      "\x1b"
      "1");
  ASSERT_TRUE(field_becomes(time)) << terminal.screen_text();
}

}  // namespace
}  // namespace kor9::e2e
