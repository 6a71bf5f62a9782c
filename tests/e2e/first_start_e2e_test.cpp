// The first start of the built programs for a user with nothing set up (a
// home of the test's own): the set-up is made and said before the screen,
// a second start anywhere goes straight to the screen, and a folder with its
// own kor9.conf or drive folders is left as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* made = "Your own set-up has been made:";

struct FirstStartE2eTest : ::testing::Test {
  TempFolder home;
  // No user set-up of the tests' own: the home's is the one that applies.
  std::vector<std::string> environment{"HOME=" + home.path().string(), "XDG_CONFIG_HOME=", "XDG_DATA_HOME="};
  fs::path config = home.path() / ".config/korvane/kor9.conf";
  fs::path data = home.path() / ".local/share/korvane";

  PtyOptions options(const std::string& program, const fs::path& folder) const {
    return {program_path(program), folder, environment};
  }
};

TEST_F(FirstStartE2eTest, TheFirstStartMakesTheSetUpAndTheNextOneUsesIt) {
  TempFolder start;
  {
    PtyTerminal first(options("kor9data", start.path()));
    ASSERT_TRUE(first.wait_for_text(made)) << first.screen_text();
    EXPECT_NE(first.screen_text().find(config.string()), std::string::npos) << first.screen_text();
    // The built programs have no installed samples beside them: nothing to ask.
    ASSERT_TRUE(first.wait_for_text("Press Enter to start.")) << first.screen_text();
    EXPECT_TRUE(fs::exists(config));
    first.send("\r");
    ASSERT_TRUE(first.wait_for_text(main_menu_prompt)) << first.screen_text();
  }
  for (const char* drive : {"A", "B", "C"}) EXPECT_TRUE(fs::is_directory(data / drive)) << drive;
  // Started anywhere else, a program takes the set-up: kor9sort lists drive A's files there.
  std::ofstream(data / "A" / "MINE.ADA") << "";
  TempFolder elsewhere;
  PtyTerminal second(options("kor9sort", elsewhere.path()));
  ASSERT_TRUE(second.wait_for_text("SORTING/SELECTING MENU")) << second.screen_text();
  EXPECT_EQ(second.output().find(made), std::string::npos);
  second.send("A\r");
  EXPECT_TRUE(second.wait_for_text("MINE")) << second.screen_text();
}

// Where the set-up cannot be made, the program goes on with the defaults,
// and a program it starts does not try again.
TEST_F(FirstStartE2eTest, ASetUpThatFailsIsSaidOnceAndAHandOverDoesNotAsk) {
  std::ofstream(home.path() / ".local") << "a file where the folder should be";
  TempFolder start;
  PtyTerminal terminal(options("kor9data", start.path()));
  ASSERT_TRUE(terminal.wait_for_text("Press Enter to go on with the defaults.")) << terminal.screen_text();
  EXPECT_NE(terminal.screen_text().find("Your own set-up could not be made"), std::string::npos)
      << terminal.screen_text();
  terminal.send("\r");
  ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
  terminal.send(function_key_bytes(2));
  ASSERT_TRUE(terminal.wait_for_text("Print Form/Display Screen Menu")) << terminal.screen_text();
  EXPECT_EQ(terminal.output().find("Welcome to Korvane"), terminal.output().rfind("Welcome to Korvane"));
  EXPECT_FALSE(fs::exists(config));
}

TEST_F(FirstStartE2eTest, AFolderWithItsOwnSetUpFileOrDriveFoldersStartsAsBefore) {
  TempFolder with_config;
  std::ofstream(with_config.path() / "kor9.conf") << "sound = off\n";
  TempFolder with_drives;
  fs::create_directories(with_drives.path() / "A");
  fs::create_directories(with_drives.path() / "B");
  for (const TempFolder* folder : {&with_config, &with_drives}) {
    PtyTerminal terminal(options("kor9data", folder->path()));
    ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
    EXPECT_EQ(terminal.output().find(made), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(home.path() / ".config"));
  EXPECT_FALSE(fs::exists(home.path() / ".local"));
}

}  // namespace
}  // namespace kor9::e2e
