// The Debian package made by cpack from the install rules: lintian finds no
// error or warning in it, its binaries are hardened, and, unpacked into a
// folder without /usr/share/doc (as small systems have it), its main program
// makes a new user's set-up with the packaged samples and hands over to the
// kor9sort beside it, kor9demo plays the packaged demonstration anywhere,
// and kor9sqlite(7)'s example gives what the page prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"
#include "tests/printed_output.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

using printed::output_of;

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line of a manual page's example as it is shown.
std::string as_shown(std::string line) {
  for (const auto& [roff, shown] : {std::pair{"\\(aq", "'"}, {"\\-", "-"}, {"\\&", ""}}) {
    for (std::size_t at; (at = line.find(roff)) != std::string::npos;) line.replace(at, strlen(roff), shown);
  }
  return line;
}

// The package is made once for all the tests, in a folder of its own, and
// unpacked there.
class PackageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#ifdef KOR9_SANITIZED
    return;  // every test skips: no package to make
#endif
    if (std::system("command -v cpack >/dev/null && command -v dpkg-deb >/dev/null") != 0) return;
    out_ = new TempFolder;
    const fs::path folder = out_->path();
    const std::string make = "cd '" KOR9_BUILD_DIR "' && cpack -G DEB -B " + quoted(folder) + " >" +
                             quoted(folder / "cpack.log") + " 2>&1";
    if (std::system(make.c_str()) != 0) return;
    std::string arch = output_of("dpkg --print-architecture");
    while (!arch.empty() && arch.back() == '\n') arch.pop_back();
    deb_ = folder / ("korvane_" KOR9_PROJECT_VERSION "_" + arch + ".deb");
    root_ = folder / "root";
    if (std::system(("dpkg -x " + quoted(deb_) + " " + quoted(root_)).c_str()) != 0) root_.clear();
  }
  static void TearDownTestSuite() {
    delete out_;
    out_ = nullptr;
  }

  void SetUp() override {
#ifdef KOR9_SANITIZED
    GTEST_SKIP() << "the package is made from a build without the sanitizers";
#endif
    if (out_ == nullptr) GTEST_SKIP() << "cpack or dpkg-deb is not installed";
    ASSERT_TRUE(fs::exists(deb_)) << read_file(out_->path() / "cpack.log");
    ASSERT_FALSE(root_.empty());
  }

  static TempFolder* out_;
  static fs::path deb_;
  static fs::path root_;
};

TempFolder* PackageTest::out_ = nullptr;
fs::path PackageTest::deb_;
fs::path PackageTest::root_;

TEST_F(PackageTest, LintianFindsNoErrorOrWarning) {
  ASSERT_EQ(std::system("command -v lintian >/dev/null"), 0)
      << "lintian is not installed (scripts/install-deps.sh installs it)";
  const std::string report = output_of("lintian --pedantic -I -E " + quoted(deb_) + " 2>&1");
  // Errors and warnings, and what says a binary is not hardened as asked.
  for (const std::string& line : lines_of(report)) {
    EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ")) << line;
    for (const char* tag :
         {"hardening-no-relro", "hardening-no-bindnow", "hardening-no-pie", "binary-has-unneeded-section"})
      EXPECT_EQ(line.find(tag), std::string::npos) << line;
  }
}

TEST_F(PackageTest, HoldsTheSystemWithItsDependenciesAndNoMaintainerScripts) {
  const std::string contents = output_of("dpkg-deb -c " + quoted(deb_));
  std::vector<std::string> expected;
  for (const char* program : {"kor9data", "kor9form", "kor9sort", "kor9demo", "kor9csv"}) {
    expected.push_back(std::string("./usr/bin/") + program + "\n");
    expected.push_back(std::string("./usr/share/man/man1/") + program + ".1.gz\n");
  }
  for (const char* file :
       {"./usr/share/man/man5/kor9.conf.5.gz\n", "./usr/share/doc/korvane/copyright\n",
        "./usr/share/doc/korvane/changelog.gz\n", "./usr/share/doc/korvane/examples/kor9.conf.example\n",
        "./usr/share/korvane/samples/kor9.conf\n", "./usr/share/korvane/samples/A/CONTACTS.ADA\n",
        "./usr/share/korvane/demo/display1.frm\n", "./usr/lib/korvane/kor9-print.so\n"})
    expected.push_back(file);
  for (const std::string& file : expected)
    EXPECT_NE(contents.find(file), std::string::npos) << file << contents;
  EXPECT_EQ(contents.find("samples/demo"), std::string::npos) << contents;
  // The run-time dependencies come from the binaries: the system's shared
  // C and C++ libraries and ncurses, and the print module's libraries.
  const std::string depends = output_of("dpkg-deb -f " + quoted(deb_) + " Depends");
  for (const char* library : {"libc6", "libstdc++6", "libncursesw6", "libcairo2"})
    EXPECT_NE(depends.find(library), std::string::npos) << library << ": " << depends;
  const std::string control = output_of("dpkg-deb -I " + quoted(deb_));
  for (const char* script : {"postinst", "postrm", "preinst", "prerm"})
    EXPECT_EQ(control.find(script), std::string::npos) << control;
}

TEST_F(PackageTest, EveryBinaryIsHardenedAndUsesTheSharedSystemLibraries) {
  std::vector<fs::path> binaries;
  for (const char* folder : {"usr/bin", "usr/lib/korvane"})
    for (const auto& entry : fs::directory_iterator(root_ / folder)) binaries.push_back(entry.path());
  ASSERT_EQ(binaries.size(), 7u);
  for (const fs::path& binary : binaries) {
    const std::string dynamic = output_of("readelf -d " + quoted(binary));
    EXPECT_NE(dynamic.find("BIND_NOW"), std::string::npos) << binary;
    EXPECT_NE(output_of("readelf -lW " + quoted(binary)).find("GNU_RELRO"), std::string::npos) << binary;
    EXPECT_EQ(output_of("readelf -SW " + quoted(binary)).find(".comment"), std::string::npos) << binary;
    EXPECT_NE(dynamic.find("libc.so.6"), std::string::npos) << binary;
  }
  for (const char* program : {"kor9data", "kor9form", "kor9sort", "kor9demo"}) {
    const std::string dynamic = output_of("readelf -d " + quoted(root_ / "usr/bin" / program));
    EXPECT_NE(dynamic.find("libstdc++.so.6"), std::string::npos) << program;
    EXPECT_NE(dynamic.find("libncursesw.so.6"), std::string::npos) << program;
  }
}

// Small systems delete /usr/share/doc; nothing the programs need is there.
class UnpackedWithoutDocs : public PackageTest {
 protected:
  void SetUp() override {
    PackageTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    fs::remove_all(root_ / "usr/share/doc");
  }

  // A new user: no set-up of the tests' own, and no print service to find.
  std::vector<std::string> new_user() const {
    return {"HOME=" + home.path().string(), "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_DOCUMENTS_DIR=",
            "CUPS_SERVER=" + (home.path() / "no-print-service").string()};
  }

  TempFolder home;
  TempFolder start;
};

TEST_F(UnpackedWithoutDocs, TheFirstStartCopiesTheSamplesAndHandsOverBesideItself) {
  PtyTerminal terminal({(root_ / "usr/bin/kor9data").string(), start.path(), new_user()});
  const fs::path samples = root_ / "usr/share/korvane/samples/A";
  ASSERT_TRUE(terminal.wait_for_text("onto drive A? y/n")) << terminal.screen_text();
  EXPECT_NE(terminal.output().find(samples.string()), std::string::npos) << terminal.output();
  // No print queue: PDFs into the home folder (it has no Documents).
  const std::string pdf = "pdf:" + (home.path() / "korvane.pdf").string();
  EXPECT_NE(terminal.output().find("Printing goes into PDF files in " + home.path().string()),
            std::string::npos)
      << terminal.output();
  // The key alone answers, and the lines stay until Enter.
  terminal.send("y");
  ASSERT_TRUE(terminal.wait_for_text("Press Enter to start.")) << terminal.screen_text();
  terminal.wait_quiet();
  const auto sample_count = std::distance(fs::directory_iterator(samples), fs::directory_iterator());
  EXPECT_NE(terminal.screen_text().find(std::to_string(sample_count) + " sample files copied onto drive A."),
            std::string::npos)
      << terminal.screen_text();
  terminal.send("\r");
  ASSERT_TRUE(terminal.wait_for_text(main_menu_prompt)) << terminal.screen_text();
  EXPECT_EQ(read_file(home.path() / ".local/share/korvane/A/CONTACTS.ADA"),
            read_file(samples / "CONTACTS.ADA"));
  EXPECT_NE(read_file(home.path() / ".config/korvane/kor9.conf").find("\nprinter = " + pdf + "\n"),
            std::string::npos);
  terminal.send(function_key_bytes(5));
  ASSERT_TRUE(terminal.wait_for_text("SORTING/SELECTING MENU")) << terminal.screen_text();
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(terminal.pid()) + "/exe"), root_ / "usr/bin/kor9sort");
}

TEST_F(UnpackedWithoutDocs, TheDemonstrationPlaysInAFolderWithoutItsFiles) {
  // A set-up of the user's, so that no first start comes first.
  fs::create_directories(home.path() / ".config/korvane");
  std::ofstream(home.path() / ".config/korvane/kor9.conf") << "drive.C = .\n";
  PtyTerminal terminal({(root_ / "usr/bin/kor9demo").string(), start.path(), new_user()});
  ASSERT_TRUE(terminal.wait_for_text("Press any key to continue")) << terminal.screen_text();
  terminal.send("x");
  ASSERT_TRUE(terminal.wait_for_text("Press the correct function key")) << terminal.screen_text();
  terminal.send(function_key_bytes(2));
  ASSERT_TRUE(terminal.wait_for_text("press any key to begin")) << terminal.screen_text();
  EXPECT_EQ(terminal.screen_text().find("FILES NOT FOUND"), std::string::npos) << terminal.screen_text();
}

// The page's example, run as printed: its shell lines copy the samples, its
// sqlite> lines go to sqlite3 (the paths under / found in the unpacked
// package), and what sqlite3 answers is what the page shows.
TEST_F(UnpackedWithoutDocs, TheSqliteExampleWorksAsPrinted) {
  ASSERT_EQ(std::system("command -v sqlite3 >/dev/null"), 0) << "sqlite3 is not installed";
  const std::string page = output_of("zcat " + quoted(root_ / "usr/share/man/man7/kor9sqlite.7.gz"));
  const std::size_t examples = page.find(".SH EXAMPLES");
  ASSERT_NE(examples, std::string::npos);
  const std::size_t begin = page.find(".EX\n", examples) + 4;
  const std::vector<std::string> example = lines_of(page.substr(begin, page.find(".EE", begin) - begin));
  const std::string packaged_samples = "/usr/share/korvane/samples";
  ASSERT_EQ(as_shown(example.at(0)), "$ cp -r " + packaged_samples + " /tmp/kor9-samples");
  ASSERT_EQ(as_shown(example.at(1)), "$ cd /tmp/kor9-samples && sqlite3");
  fs::copy(root_ / packaged_samples.substr(1), start.path() / "samples", fs::copy_options::recursive);

  std::string statements;
  std::vector<std::string> shown;
  for (std::size_t i = 2; i < example.size(); ++i) {
    std::string line = as_shown(example[i]);
    if (line.rfind("sqlite> ", 0) != 0) {
      shown.push_back(line);
      continue;
    }
    line = line.substr(8);
    if (line.rfind(".load /", 0) == 0) {
      ASSERT_TRUE(fs::exists(root_ / (line.substr(7) + ".so"))) << line;
      line = ".load " + (root_ / line.substr(7)).string();
    }
    statements += line + "\n";
  }
  std::ofstream(start.path() / "example.sql") << statements;
  const std::string answers =
      output_of("cd " + quoted(start.path() / "samples") + " && sqlite3 -bail <../example.sql 2>&1; true");
  std::vector<std::string> answered = lines_of(answers);
  ASSERT_EQ(answered.size(), shown.size()) << answers;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Read from a file, sqlite3 names the line of an error.
    std::string answer = answered[i];
    if (answer.starts_with("Runtime error near line "))
      answer = "Runtime error" + answer.substr(answer.find(':'));
    const std::string& line = shown[i];
    if (line.size() > 3 && line.substr(line.size() - 3) == "...") {
      EXPECT_EQ(answer.substr(0, line.size() - 3), line.substr(0, line.size() - 3));
    } else {
      EXPECT_EQ(answer, line);
    }
  }
}

}  // namespace
}  // namespace kor9::e2e
