// The programs as commands in a shell: the arguments every program answers,
// and kor9csv's export and import in a data folder of their own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/e2e_support.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs program with arguments (shell words) in folder, input on standard input.
Outcome run(const fs::path& folder, const std::string& program, const std::string& arguments,
            const std::string& input = "") {
  std::ofstream(folder / ".in", std::ios::binary) << input;
  const std::string command =
      "cd '" + folder.string() + "' && '" + program_path(program) + "' " + arguments + " <.in >.out 2>.err";
  const int raw = std::system(command.c_str());
  Outcome result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = read_file(folder / ".out");
  result.err = read_file(folder / ".err");
  return result;
}

TEST(CommandLineTest, EveryProgramAnswersHelpAndVersionAndRefusesTheRest) {
  TempFolder folder;
  for (const std::string program : {"kor9data", "kor9form", "kor9sort", "kor9demo", "kor9csv"}) {
    if (!fs::exists(program_path(program))) continue;  // not built yet
    const Outcome help = run(folder.path(), program, "--help");
    EXPECT_EQ(help.status, 0) << program;
    EXPECT_EQ(help.out.rfind("Usage: " + program + " ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("man " + program), std::string::npos) << help.out;
    const Outcome version = run(folder.path(), program, "--version");
    EXPECT_EQ(version.status, 0) << program;
    EXPECT_EQ(version.out.rfind(program + " (Korvane) ", 0), 0u) << version.out;
    const Outcome wrong = run(folder.path(), program, "--frobnicate");
    EXPECT_EQ(wrong.status, 2) << program;
    EXPECT_EQ(wrong.out, "") << program;
    EXPECT_EQ(std::count(wrong.err.begin(), wrong.err.end(), '\n'), 1) << wrong.err;
  }
}

class Kor9csvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(KOR9_SAMPLES_DIR, folder_.path(), fs::copy_options::recursive);
    sample_ = read_file(folder_.path() / "A" / "CONTACTS.ADA");
  }
  fs::path path(const std::string& name) const { return folder_.path() / name; }

  TempFolder folder_;
  std::string sample_;
};

TEST_F(Kor9csvTest, UsageErrorsAreStatus2) {
  for (const char* arguments :
       {"", "export", "export A:CONTACTS B:X", "import A:CONTACTS x.csv", "sort A:CONTACTS",
        "export --skip A:CONTACTS", "import --skip-blank A:CONTACTS x.csv B:X", "export A:MUCHTOOLONG",
        "export A:CONTACTS.TXT"}) {
    const Outcome r = run(folder_.path(), "kor9csv", arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_EQ(r.out, "") << arguments;
    EXPECT_NE(r.err.find("(try kor9csv --help)"), std::string::npos) << arguments << ": " << r.err;
  }
}

TEST_F(Kor9csvTest, ExportByDriveOrByPathFromAnotherFolder) {
  const Outcome by_drive = run(folder_.path(), "kor9csv", "export A:contacts");
  ASSERT_EQ(by_drive.status, 0) << by_drive.err;
  EXPECT_EQ(by_drive.out.substr(0, by_drive.out.find('\n') + 1),
            "Name: ,Company: ,Street: ,City: ,Zip: ,Phone #*: ,Notes: \r\n");
  EXPECT_EQ(std::count(by_drive.out.begin(), by_drive.out.end(), '\n'), 13);
  // Without kor9.conf the folder of the file is a drive of its own.
  TempFolder elsewhere;
  const Outcome by_path =
      run(elsewhere.path(), "kor9csv", "export '" + path("A/CONTACTS.ADA").string() + "'");
  EXPECT_EQ(by_path.status, 0) << by_path.err;
  EXPECT_EQ(by_path.out, by_drive.out);
  const Outcome tsv = run(folder_.path(), "kor9csv", "export --tsv A:CONTACTS");
  EXPECT_EQ(tsv.out.substr(0, tsv.out.find('\n') + 1),
            "Name: \tCompany: \tStreet: \tCity: \tZip: \tPhone #*: \tNotes: \r\n");
}

TEST_F(Kor9csvTest, DataErrorsAreStatus1WithTheFileNamed) {
  const Outcome missing = run(folder_.path(), "kor9csv", "export A:NOPE");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "kor9csv: A:NOPE: not found\n");
  // Cut short of the records its header counts: refused, nothing written.
  std::ofstream(path("B/SHORT.ADA"), std::ios::binary) << sample_.substr(0, sample_.size() - 10);
  fs::copy_file(path("A/CONTACTS.dsp"), path("B/CONTACTS.dsp"));
  const Outcome cut_short = run(folder_.path(), "kor9csv", "export B:SHORT");
  EXPECT_EQ(cut_short.status, 1);
  EXPECT_EQ(cut_short.out, "");
  EXPECT_EQ(cut_short.err, "kor9csv: B:SHORT: shorter than its header says\n");
  fs::remove(path("B/CONTACTS.dsp"));
  fs::remove(path("A/CONTACTS.dsp"));
  const Outcome no_screen = run(folder_.path(), "kor9csv", "export A:CONTACTS");
  EXPECT_EQ(no_screen.status, 1);
  EXPECT_EQ(
      no_screen.err,
      "kor9csv: the display screen CONTACTS.dsp of A:CONTACTS: not found (looked for on drive A: and C:)\n");
  std::ofstream(path("B/BROKEN.ADA"), std::ios::binary) << "not a data file at all, clearly";
  const Outcome broken = run(folder_.path(), "kor9csv", "export B:BROKEN");
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.err.rfind("kor9csv: B:BROKEN: not a valid data file: ", 0), 0u) << broken.err;
}

TEST_F(Kor9csvTest, ImportFromStandardInputMakesTheSampleAgain) {
  const Outcome exported = run(folder_.path(), "kor9csv", "export A:CONTACTS");
  ASSERT_EQ(exported.status, 0);
  const Outcome imported = run(folder_.path(), "kor9csv", "import A:CONTACTS - B:COPY", exported.out);
  ASSERT_EQ(imported.status, 0) << imported.err;
  std::string expected = sample_;
  expected.replace(15, 10, today());  // the new file's creation date
  EXPECT_EQ(read_file(path("B/COPY.ADA")), expected);

  // A new data file only: an existing one is left as it is.
  const Outcome again = run(folder_.path(), "kor9csv", "import A:CONTACTS - B:COPY", "Name: \r\nX\r\n");
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "kor9csv: B:COPY: already there; an import makes a new data file only\n");
  EXPECT_EQ(read_file(path("B/COPY.ADA")), expected);
}

TEST_F(Kor9csvTest, ARefusedImportLeavesNoFile) {
  std::ofstream(path("in.csv"), std::ios::binary) << "Zip: ,Name: \nToo long for five,Ann\n";
  const Outcome r = run(folder_.path(), "kor9csv", "import A:CONTACTS in.csv B:NEW");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("kor9csv: in.csv line 1: no column for the field \"Company: \"", 0), 0u) << r.err;
  std::ofstream(path("in.csv"), std::ios::binary)
      << "Zip: ,Name: ,Company: ,Street: ,City: ,Phone #*: ,Notes: \nToo long for five,Ann,,,,,\n";
  const Outcome too_long = run(folder_.path(), "kor9csv", "import A/CONTACTS.dsp in.csv B:NEW");
  EXPECT_EQ(too_long.status, 1);
  EXPECT_EQ(too_long.err.rfind("kor9csv: in.csv line 2: field \"Zip: \": 17 characters, the field holds", 0),
            0u)
      << too_long.err;
  EXPECT_FALSE(fs::exists(path("B/NEW.ADA")));
}

}  // namespace
}  // namespace kor9::e2e
