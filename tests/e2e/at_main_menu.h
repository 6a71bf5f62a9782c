#pragma once
// The fixture of the end-to-end tests that begin at the main menu.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {

// The main program started in an empty folder, its main menu drawn.
class AtMainMenu : public ::testing::Test {
 protected:
  AtMainMenu() : terminal_({program_path("kor9data"), folder_.path(), {}}) {}

  void SetUp() override {
    ASSERT_TRUE(terminal_.wait_for_text(main_menu_prompt)) << terminal_.screen_text();
    terminal_.wait_quiet();
  }

  TempFolder folder_;
  PtyTerminal terminal_;
};

}  // namespace kor9::e2e
