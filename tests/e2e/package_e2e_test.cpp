// The Debian package made by cpack from the install rules: its contents list
// and dependencies, and, unpacked into a folder, its main program making a
// new user's set-up with the packaged samples and handing over to the
// kor9sort beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

// The standard output of a shell command.
std::string output_of(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(PackageTest, TheDebianPackageHoldsTheSystemAndRunsUnpacked) {
  if (std::system("command -v cpack >/dev/null && command -v dpkg-deb >/dev/null") != 0)
    GTEST_SKIP() << "cpack or dpkg-deb is not installed";
  TempFolder out;
  const std::string make = "cd '" KOR9_BUILD_DIR "' && cpack -G DEB -B " + quoted(out.path()) + " >" +
                           quoted(out.path() / "cpack.log") + " 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << read_file(out.path() / "cpack.log");
  std::string arch = output_of("dpkg --print-architecture");
  while (!arch.empty() && arch.back() == '\n') arch.pop_back();
  const fs::path deb = out.path() / ("korvane_" KOR9_PROJECT_VERSION "_" + arch + ".deb");
  ASSERT_TRUE(fs::exists(deb)) << deb << "\n" << read_file(out.path() / "cpack.log");

  const std::string contents = output_of("dpkg-deb -c " + quoted(deb));
  std::vector<std::string> expected;
  for (const char* program : {"kor9data", "kor9form", "kor9sort", "kor9demo", "kor9csv"}) {
    expected.push_back(std::string("./usr/bin/") + program + "\n");
    expected.push_back(std::string("./usr/share/man/man1/") + program + ".1.gz\n");
  }
  for (const char* file : {"./usr/share/man/man5/kor9.conf.5.gz\n", "./usr/share/doc/korvane/copyright\n",
                           "./usr/share/doc/korvane/examples/kor9.conf.example\n",
                           "./usr/share/doc/korvane/examples/samples/kor9.conf\n",
                           "./usr/share/doc/korvane/examples/samples/A/CONTACTS.ADA\n",
                           "./usr/share/doc/korvane/examples/samples/demo/display1.frm\n"})
    expected.push_back(file);
  for (const std::string& file : expected)
    EXPECT_NE(contents.find(file), std::string::npos) << file << contents;
  // The run-time dependencies come from the binaries: the printing
  // programs' C library and the print module's libraries. ncurses is linked
  // in; its terminal descriptions come with every Debian system.
  const std::string depends = output_of("dpkg-deb -f " + quoted(deb) + " Depends");
  EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
  EXPECT_NE(depends.find("libcairo2"), std::string::npos) << depends;

  const fs::path root = out.path() / "root";
  ASSERT_EQ(std::system(("dpkg -x " + quoted(deb) + " " + quoted(root)).c_str()), 0);
  TempFolder home;
  TempFolder start;
  PtyTerminal terminal({(root / "usr/bin/kor9data").string(),
                        start.path(),
                        {"HOME=" + home.path().string(), "XDG_CONFIG_HOME=", "XDG_DATA_HOME="}});
  const fs::path samples = root / "usr/share/doc/korvane/examples/samples/A";
  ASSERT_TRUE(terminal.wait_for_text("onto drive A? y/n")) << terminal.screen_text();
  EXPECT_NE(terminal.output().find(samples.string()), std::string::npos) << terminal.output();
  terminal.send("y\r");
  ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
  EXPECT_EQ(read_file(home.path() / ".local/share/korvane/A/CONTACTS.ADA"),
            read_file(samples / "CONTACTS.ADA"));
  terminal.send(function_key_bytes(5));
  ASSERT_TRUE(terminal.wait_for_text("SORTING/SELECTING MENU")) << terminal.screen_text();
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(terminal.pid()) + "/exe"), root / "usr/bin/kor9sort");
}

}  // namespace
}  // namespace kor9::e2e
