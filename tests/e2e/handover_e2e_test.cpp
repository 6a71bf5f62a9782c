// Starting another program by name: the programs are looked for beside the
// running executable, which these tests copy into their own folder so they
// can put stand-in programs beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

class HandOverTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::copy_file(program_path("kor9data"), folder_.path() / "kor9data"); }

  void put_program(const std::string& name, const std::string& text) {
    const auto path = folder_.path() / name;
    std::ofstream(path) << text;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }

  std::string read(const std::string& name) {
    std::ifstream in(folder_.path() / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  PtyTerminal start() { return PtyTerminal({(folder_.path() / "kor9data").string(), folder_.path(), {}}); }

  TempFolder folder_;
};

TEST_F(HandOverTest, NextProgramGetsTheClockAndACookedTerminalOnTheSameScreen) {
  put_program("kor9sort",
              "#!/bin/sh\n"
              "{ echo \"$KOR9_CLOCK_OFFSET\"; echo $$; stty -a; } > handover.txt\n"
              "exec sleep 30\n");
  PtyTerminal terminal = start();
  ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
  terminal.send(function_key_bytes(5));
  ASSERT_TRUE(terminal.wait_until([&] { return read("handover.txt").find("speed") != std::string::npos; }));

  std::istringstream lines(read("handover.txt"));
  std::string offset, pid, modes;
  std::getline(lines, offset);
  std::getline(lines, pid);
  std::getline(lines, modes, '\0');
  // The clock offset is tagged with the process id that exec keeps.
  EXPECT_EQ(offset, "0," + std::to_string(terminal.pid()));
  EXPECT_EQ(pid, std::to_string(terminal.pid()));
  EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
  EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
  // The menu is still on the alternate screen for the next program to draw over.
  EXPECT_FALSE(terminal.left_alternate_screen());
  EXPECT_NE(terminal.screen_text().find(main_menu_prompt), std::string::npos);
}

TEST_F(HandOverTest, AProgramThatCannotRunLeavesTheTerminalWorking) {
  struct Case {
    const char* name;
    std::string text;
    bool executable;
  } cases[] = {{"not a program", "this is no program\n", true}, {"not executable", "#!/bin/sh\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put_program("kor9sort", c.text);
    if (!c.executable)
      std::filesystem::permissions(folder_.path() / "kor9sort", std::filesystem::perms::owner_read);
    PtyTerminal terminal = start();
    ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
    terminal.send(function_key_bytes(5));
    // Whatever message comes first, a key leads on to the reinsert prompt.
    ASSERT_TRUE(terminal.wait_until(
        [&] {
          if (terminal.screen_text().find("Press any key") == std::string::npos) return false;
          if (terminal.screen_text().find("PLEASE REINSERT") != std::string::npos) return true;
          terminal.send("x");
          terminal.pump(100ms);
          return false;
        },
        5s))
        << terminal.screen_text();
    terminal.send("\x1b");
    ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
    EXPECT_FALSE(terminal.left_alternate_screen());
  }
}

}  // namespace
}  // namespace kor9::e2e
