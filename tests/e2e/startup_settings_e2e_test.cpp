// The start on a Linux system: kor9.conf's errors shown before the screen
// starts and waited on once, the user's own kor9.conf where the folder has
// none, programs found on the PATH when they are not beside the running
// one, and the temporaries of killed programs removed once the first screen
// is up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/temporary_names.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* enter_prompt = "Press Enter to go on with the defaults for these lines.";
constexpr const char* designer_menu = "Print Form/Display Screen Menu";

void write_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(StartupSettingsTest, BadLinesWaitForEnterOnceAndNotAgainAfterAHandOver) {
  TempFolder folder;
  write_file(folder.path() / "kor9.conf", "drive.A = A\nsound = loud\ncolour = 3\n");
  PtyTerminal terminal({program_path("kor9data"), folder.path(), {}});
  ASSERT_TRUE(terminal.wait_for_text(enter_prompt)) << terminal.screen_text();
  EXPECT_NE(terminal.screen_text().find("kor9.conf line 2: sound = loud: not bell or off; bell kept"),
            std::string::npos);
  EXPECT_NE(terminal.screen_text().find("kor9.conf line 3: unknown key 'colour'"), std::string::npos);
  // It waits for Enter, not for any key.
  terminal.send("x");
  terminal.wait_quiet(200ms);
  EXPECT_EQ(terminal.screen_text().find(main_menu_prompt), std::string::npos);
  terminal.send("\r");
  ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
  // The designer reads the same file and starts straight into its menu.
  terminal.send(function_key_bytes(2));
  ASSERT_TRUE(terminal.wait_for_text(designer_menu)) << terminal.screen_text();
  EXPECT_EQ(terminal.screen_text().find(enter_prompt), std::string::npos);
  EXPECT_EQ(terminal.output().find(enter_prompt), terminal.output().rfind(enter_prompt));
}

TEST(StartupSettingsTest, TheUsersOwnFileIsReadWhereTheFolderHasNone) {
  TempFolder folder;
  TempFolder config_home;
  const fs::path own = config_home.path() / "korvane" / "kor9.conf";
  write_file(own, "sound = maybe\n");
  PtyTerminal terminal(
      {program_path("kor9data"), folder.path(), {"XDG_CONFIG_HOME=" + config_home.path().string()}});
  ASSERT_TRUE(terminal.wait_for_text(enter_prompt)) << terminal.screen_text();
  EXPECT_NE(terminal.screen_text().find("In " + own.string() + ":"), std::string::npos)
      << terminal.screen_text();
  EXPECT_NE(terminal.screen_text().find("kor9.conf line 1: sound = maybe: not bell or off; bell kept"),
            std::string::npos);

  // A kor9.conf of the folder's own comes first, and a good one starts at once.
  write_file(folder.path() / "kor9.conf", "drive.A = A\n");
  PtyTerminal second(
      {program_path("kor9data"), folder.path(), {"XDG_CONFIG_HOME=" + config_home.path().string()}});
  ASSERT_TRUE(second.wait_for_text(main_menu_prompt)) << second.screen_text();
  EXPECT_EQ(second.output().find(enter_prompt), std::string::npos);
}

TEST(StartupSettingsTest, AProgramNotBesideTheRunningOneIsTakenFromThePath) {
  TempFolder folder;
  TempFolder programs;
  fs::copy_file(program_path("kor9data"), folder.path() / "kor9data");
  write_file(programs.path() / "kor9sort", "#!/bin/sh\necho started > sort-ran.txt\nexec sleep 30\n");
  fs::permissions(programs.path() / "kor9sort", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  PtyTerminal terminal({(folder.path() / "kor9data").string(),
                        folder.path(),
                        {"PATH=" + programs.path().string() + ":" + (path ? path : "/usr/bin:/bin")}});
  ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
  terminal.send(function_key_bytes(5));
  EXPECT_TRUE(terminal.wait_until([&] { return fs::exists(folder.path() / "sort-ran.txt"); }))
      << terminal.screen_text();
}

// They go after the first screen is shown, with no key pressed, from every
// drive's folder; another host's stays.
TEST(StartupSettingsTest, TheTemporariesOfKilledProgramsGoOnceTheFirstScreenIsUp) {
  TempFolder folder;
  write_file(folder.path() / "kor9.conf", "drive.A = A\ndrive.B = B\n");
  const TemporaryWriter self = this_writer();
  const std::string killed = temporary_name({self.host, 99999999, 1}, "1");
  const std::string elsewhere = temporary_name({"another-host", 99999999, 1}, "1");
  for (const char* drive : {"A", "B"}) {
    write_file(folder.path() / drive / killed, "half written");
    write_file(folder.path() / drive / elsewhere, "half written");
  }
  PtyTerminal terminal({program_path("kor9data"), folder.path(), {}});
  ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
  EXPECT_TRUE(terminal.wait_until([&] {
    return !fs::exists(folder.path() / "A" / killed) && !fs::exists(folder.path() / "B" / killed);
  }));
  EXPECT_TRUE(fs::exists(folder.path() / "A" / elsewhere));
  EXPECT_TRUE(fs::exists(folder.path() / "B" / elsewhere));
}

}  // namespace
}  // namespace kor9::e2e
