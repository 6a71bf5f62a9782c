// The system installed with cmake --install into a prefix of its own: the
// installed main program, started from a data folder elsewhere, hands over
// to the installed designer with F2; the pages and samples are in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"
#include "tests/printed_output.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

TEST(InstallTest, TheInstalledProgramsFindEachOtherFromAnyFolder) {
  TempFolder prefix;
  ASSERT_EQ(install_build(prefix.path()), 0);
  for (const char* installed :
       {"bin/kor9data", "bin/kor9form", "bin/kor9csv", "share/man/man5/kor9.conf.5.gz",
        "share/doc/korvane/copyright", "share/doc/korvane/changelog.gz",
        "share/doc/korvane/examples/kor9.conf.example", "share/korvane/samples/A/CONTACTS.ADA",
        "share/korvane/samples/kor9.conf", "share/korvane/demo/COMMAND1.FRM",
        "share/korvane/linux-console.keymap", "lib/korvane/libkor9sqlite.so", "lib/korvane/kor9-print.so",
        "share/man/man7/kor9sqlite.7.gz"})
    EXPECT_TRUE(fs::exists(prefix.path() / installed)) << installed;
  // The pages name the places under the prefix installed to.
  const auto page = [&](const char* name) {
    return printed::output_of("zcat '" + (prefix.path() / "share/man" / name).string() + "'");
  };
  const std::string prefix_text = prefix.path().string();
  EXPECT_NE(page("man7/kor9sqlite.7.gz").find("\n\\&.load " + prefix_text + "/lib/korvane/libkor9sqlite\n"),
            std::string::npos);
  EXPECT_NE(
      page("man1/kor9data.1.gz").find(".B loadkeys " + prefix_text + "/share/korvane/linux\\-console.keymap"),
      std::string::npos);
  EXPECT_EQ(page("man1/kor9demo.1.gz").find("@KOR9_"), std::string::npos);
  // Every program installed has its manual page.
  for (const auto& program : fs::directory_iterator(prefix.path() / "bin")) {
    const std::string page = "share/man/man1/" + program.path().filename().string() + ".1.gz";
    EXPECT_TRUE(fs::exists(prefix.path() / page)) << page;
  }
  EXPECT_FALSE(fs::exists(prefix.path() / "share/korvane/samples/CMakeLists.txt"));
  EXPECT_FALSE(fs::exists(prefix.path() / "share/korvane/samples/demo"));

  // A data folder of the user's: the installed samples copied out.
  TempFolder data;
  fs::copy(prefix.path() / "share/korvane/samples", data.path(), fs::copy_options::recursive);
  PtyTerminal terminal({(prefix.path() / "bin/kor9data").string(), data.path(), {}});
  ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
  terminal.send(function_key_bytes(2));
  ASSERT_TRUE(terminal.wait_for_text("Print Form/Display Screen Menu")) << terminal.screen_text();
  // The program that answered is the installed designer, beside the installed main program.
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(terminal.pid()) + "/exe"),
            prefix.path() / "bin/kor9form");
}

}  // namespace
}  // namespace kor9::e2e
