// The demonstration on the real terminal: started in the sample
// demonstration's folder, section 1 plays for a few seconds, Esc and "y" stop
// it, F1 ends the program with the terminal as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

TEST(DemoE2E, PlaysASectionUntilStoppedAndEnds) {
  TempFolder folder;
  fs::copy(fs::path(KOR9_SAMPLES_DIR) / "demo", folder.path());
  PtyOptions options;
  options.program = program_path("kor9demo");
  options.folder = folder.path();
  PtyTerminal terminal(options);

  ASSERT_TRUE(terminal.wait_for_text("KOR9 Demonstration Version 2.00"));
  terminal.send("\r");
  ASSERT_TRUE(terminal.wait_for_text("Press the correct function key for your choice"));
  terminal.send(function_key_bytes(2));
  ASSERT_TRUE(terminal.wait_for_text("press any key to begin"));
  terminal.send(" ");
  // The first lines of section 1 type out its title and first sentences.
  ASSERT_TRUE(terminal.wait_for_text("KORVANE - YOUR RECORDS AT A TEXT TERMINAL"));
  ASSERT_TRUE(terminal.wait_for_text("Korvane keeps the records", 10s));
  terminal.pump(2s);
  // Over a hundred characters typed out, each with its click: the clicks of
  // a line follow each other too closely to ring the bell more than once.
  EXPECT_GE(terminal.bells(), 1);
  EXPECT_LE(terminal.bells(), 4);

  terminal.send("\x1b");
  ASSERT_TRUE(terminal.wait_for_text("stop KOR9 Demo? Y/N", 3s));
  terminal.send("y");
  ASSERT_TRUE(terminal.wait_for_text("Press any key to continue"));
  terminal.send("\r");
  ASSERT_TRUE(terminal.wait_for_text("Press the correct function key for your choice"));
  terminal.send(function_key_bytes(1));
  ASSERT_TRUE(terminal.wait_for_text("Press any key to continue"));
  terminal.send("\r");
  EXPECT_EQ(terminal.wait_exit(), 0);
  EXPECT_TRUE(terminal.left_alternate_screen());
  EXPECT_TRUE(terminal.cooked_mode());
}

}  // namespace
}  // namespace kor9::e2e
