// The programs as commands in a shell: the arguments every program answers,
// the standard streams they make only for those answers, and kor9csv's
// export and import in a data folder of their own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "common/formats/display_screen_file.h"
#include "platform/files/temporary_names.h"
#include "tests/e2e/e2e_support.h"
#include "tests/printed_output.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

// What a run left: the exit status, or -1 when the shell did not exit by itself, and both outputs
// as bytes.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs program with arguments (shell words) in folder, input on standard input.
Outcome run(const fs::path& folder, const std::string& program, const std::string& arguments,
            const std::string& input = "") {
  // The unnamed stream is closed at the end of this statement, so the input is whole on the disk
  // before the shell opens it.
  std::ofstream(folder / ".in", std::ios::binary) << input;
  // The arguments go in unquoted for the shell to split, so a caller quotes a path or a character
  // the shell would act on. The three dot files lie in the test's folder and are overwritten by
  // the next run there.
  const std::string command =
      "cd '" + folder.string() + "' && '" + program_path(program) + "' " + arguments + " <.in >.out 2>.err";
  const int raw = std::system(command.c_str());
  Outcome result;
  // system answers a wait status, not the exit code itself: an exit with 2 has to be taken out of
  // it with WEXITSTATUS.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = read_file(folder / ".out");
  result.err = read_file(folder / ".err");
  return result;
}

TEST(CommandLineTest, EveryProgramAnswersHelpAndVersionAndRefusesTheRest) {
  TempFolder folder;
  for (const std::string program : {"kor9data", "kor9form", "kor9sort", "kor9demo", "kor9csv"}) {
    const Outcome help = run(folder.path(), program, "--help");
    EXPECT_EQ(help.status, 0) << program;
    EXPECT_EQ(help.out.rfind("Usage: " + program + " ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("man " + program), std::string::npos) << help.out;
    // The usage fits a terminal of 80 columns, and -h is the same.
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << program << ": " << line;
    EXPECT_EQ(run(folder.path(), program, "-h").out, help.out) << program;
    const Outcome version = run(folder.path(), program, "--version");
    EXPECT_EQ(version.status, 0) << program;
    EXPECT_EQ(version.out.rfind(program + " (Korvane) ", 0), 0u) << version.out;
    const Outcome wrong = run(folder.path(), program, "--frobnicate");
    EXPECT_EQ(wrong.status, 2) << program;
    EXPECT_EQ(wrong.out, "") << program;
    EXPECT_EQ(std::count(wrong.err.begin(), wrong.err.end(), '\n'), 1) << wrong.err;
  }
}

// The C++ library's static maker of std::cin, std::cout and std::cerr sets
// up its locale and pages in much of the library before a screen program's
// first screen; the programs make their standard streams for an answer
// only. (Where the library makes them itself, no program asks for it.)
TEST(CommandLineTest, TheScreenProgramsDoNotMakeTheStandardStreamsAtTheirStart) {
  for (const std::string program : {"kor9data", "kor9form", "kor9sort", "kor9demo"}) {
    const std::string imported = printed::output_of("nm -D --undefined-only '" + program_path(program) + "'");
    EXPECT_NE(imported.find("__libc_start_main"), std::string::npos) << program;  // nm read it
    EXPECT_EQ(imported.find("_ZNSt8ios_base4InitC1Ev"), std::string::npos) << program;
  }
}

// Works in a copy of the samples made afresh for each test, so a test may remove or add files on
// its drives. sample_ keeps the data file's bytes as they were before the test ran.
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
  for (const char* arguments : {"",
                                "export",
                                "export A:CONTACTS B:X",
                                "import A:CONTACTS x.csv",
                                "sort A:CONTACTS",
                                "export --skip A:CONTACTS",
                                "import --skip-blank A:CONTACTS x.csv B:X",
                                "export A:MUCHTOOLONG",
                                "export A:CONTACTS.TXT",
                                "export --encoding latin1 A:CONTACTS",
                                "import --encoding utf-16 A:CONTACTS x B:X",
                                "import --replace \xE2\x82\xAC A:CONTACTS x B:X",
                                "import --replace ab A:CONTACTS x B:X",
                                "import A:CONTACTS x B:X --replace",
                                "import --delimiter=ab A:CONTACTS x B:X",
                                "import --delimiter='\"' A:CONTACTS x B:X",
                                "import --delimiter= A:CONTACTS x B:X",
                                "import --tsv --delimiter=';' A:CONTACTS x B:X",
                                "export --delimiter=';' A:CONTACTS",
                                "import --substitute=yes A:CONTACTS x B:X",
                                "import --join-lines='\n' A:CONTACTS x B:X",
                                "import --encoding=cp850 A:CONTACTS x B:X"}) {
    const Outcome r = run(folder_.path(), "kor9csv", arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_EQ(r.out, "") << arguments;
    EXPECT_NE(r.err.find("(try kor9csv --help)"), std::string::npos) << arguments << ": " << r.err;
  }
}

TEST_F(Kor9csvTest, ExportByDriveOrByPathFromAnotherFolder) {
  // The name is given in small letters although the file is CONTACTS.ADA: letter case does not
  // matter in a name on a drive.
  const Outcome by_drive = run(folder_.path(), "kor9csv", "export A:contacts");
  ASSERT_EQ(by_drive.status, 0) << by_drive.err;
  EXPECT_EQ(by_drive.out.substr(0, by_drive.out.find('\n') + 1),
            "Name,Company,Street,City,Zip,Phone #*,Notes\r\n");
  // Thirteen line ends, the heading's among them.
  EXPECT_EQ(std::count(by_drive.out.begin(), by_drive.out.end(), '\n'), 13);
  // Without kor9.conf the folder of the file is a drive of its own.
  TempFolder elsewhere;
  // Run from an empty folder, so nothing but the path itself can lead to the file and its display
  // screen.
  const Outcome by_path =
      run(elsewhere.path(), "kor9csv", "export '" + path("A/CONTACTS.ADA").string() + "'");
  EXPECT_EQ(by_path.status, 0) << by_path.err;
  EXPECT_EQ(by_path.out, by_drive.out);
  const Outcome tsv = run(folder_.path(), "kor9csv", "export --tsv A:CONTACTS");
  // Tab-separated lines end in LF alone, for the tools that cut them.
  EXPECT_EQ(tsv.out.substr(0, tsv.out.find('\n') + 1), "Name\tCompany\tStreet\tCity\tZip\tPhone #*\tNotes\n");
  // The heading alone was compared above; this covers the lines of the records too.
  EXPECT_EQ(tsv.out.find('\r'), std::string::npos);
}

TEST_F(Kor9csvTest, DataErrorsAreStatus1WithTheFileNamed) {
  const Outcome missing = run(folder_.path(), "kor9csv", "export A:NOPE");
  EXPECT_EQ(missing.status, 1);
  // With the host's words, as the SQLite extension says it.
  EXPECT_EQ(missing.err, "kor9csv: A:NOPE: not found (no such file)\n");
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
  // The lone - stands for standard input, which holds the export just made. The new file takes its
  // layout from the display screen of A:CONTACTS.
  const Outcome imported = run(folder_.path(), "kor9csv", "import A:CONTACTS - B:COPY", exported.out);
  ASSERT_EQ(imported.status, 0) << imported.err;
  std::string expected = sample_;
  // The ten bytes from offset 15 are the date, the one part that may differ. The rest must come
  // back byte for byte, so nothing is lost on the way through CSV.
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
  EXPECT_EQ(
      r.err,
      "kor9csv: in.csv line 1: no column for the fields \"Company\", \"Street\", \"City\", \"Phone #*\", "
      "\"Notes\" (--allow-missing leaves them blank)\n");
  std::ofstream(path("in.csv"), std::ios::binary)
      << "Zip: ,Name: ,Company: ,Street: ,City: ,Phone #*: ,Notes: \nToo long for five,Ann,,,,,\n";
  // Now all seven columns are there and the value's length is met: "Too long for five" is 17
  // characters. The layout is named here by the display screen's path instead of a data file.
  const Outcome too_long = run(folder_.path(), "kor9csv", "import A/CONTACTS.dsp in.csv B:NEW");
  EXPECT_EQ(too_long.status, 1);
  EXPECT_EQ(too_long.err.rfind("kor9csv: in.csv line 2: field \"Zip\": 17 characters, the field holds", 0),
            0u)
      << too_long.err;
  // Checked once for both runs: neither refusal may leave a file under the new name.
  EXPECT_FALSE(fs::exists(path("B/NEW.ADA")));
}

TEST_F(Kor9csvTest, ImportMeetsTheFilesOfOtherTools) {
  const auto import = [&](const std::string& options, const std::string& csv) {
    std::ofstream(path("in.csv"), std::ios::binary) << csv;
    fs::remove(path("B/NEW.ADA"));
    return run(folder_.path(), "kor9csv", "import " + options + " A:CONTACTS in.csv B:NEW");
  };
  const auto exported = [&] {
    const Outcome r = run(folder_.path(), "kor9csv", "export B:NEW");
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  const std::string latin1 = "name,CITY:\r\nCaf\xE9 M\xFCller,K\xF6ln\r\n";
  const Outcome as_utf8 = import("--allow-missing", latin1);
  EXPECT_EQ(as_utf8.status, 1);
  EXPECT_EQ(as_utf8.err,
            "kor9csv: in.csv line 2: not UTF-8; use --encoding cp1252, latin1, iso-8859-15 or cp437\n");
  EXPECT_FALSE(fs::exists(path("B/NEW.ADA")));

  const Outcome read = import("--encoding latin1 --allow-missing", latin1);
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.err, "");
  EXPECT_EQ(exported(),
            "Name,Company,Street,City,Zip,Phone #*,Notes\r\nCaf\xC3\xA9 M\xC3\xBCller,,,K\xC3\xB6ln,,,\r\n");

  const Outcome replaced = import("--allow-missing --replace '?'", "Notes\n5 \xE2\x82\xAC \xE2\x82\xAC\n");
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(replaced.err,
            "kor9csv: in.csv: 2 characters without a PC code written as others: U+20AC (\xE2\x82\xAC) as ? "
            "twice\n");
  EXPECT_EQ(exported(), "Name,Company,Street,City,Zip,Phone #*,Notes\r\n,,,,,,5 ? ?\r\n");

  std::string bad = "Name,Zip\n";
  for (int i = 0; i < 23; ++i) bad += "Ann,123456789012345678\n";
  const Outcome many = import("--allow-missing", bad);
  EXPECT_EQ(many.status, 1);
  EXPECT_EQ(std::count(many.err.begin(), many.err.end(), '\n'), 21) << many.err;
  EXPECT_EQ(many.err.rfind("kor9csv: in.csv line 2: field \"Zip\": 18 characters, the field holds", 0), 0u);
  EXPECT_NE(many.err.find("kor9csv: in.csv line 21: field \"Zip\""), std::string::npos) << many.err;
  EXPECT_EQ(many.err.substr(many.err.rfind("kor9csv:")), "kor9csv: in.csv: 3 more problems\n");
  EXPECT_FALSE(fs::exists(path("B/NEW.ADA")));
}

// The files people bring, each with the options that take it, as a user
// types them: a contacts app's export on a screen of its own, a
// spreadsheet's semicolons in cp1252 and a tab-separated file, the last
// two with the separator told by their first lines.
TEST_F(Kor9csvTest, ImportTakesTheFilesPeopleBringWithTheirOptions) {
  const fs::path fixtures = fs::path(KOR9_SOURCE_DIR) / "tests" / "fixtures" / "csv";
  std::ofstream(path("A/PEOPLE.dsp"), std::ios::binary) << write_display_screen({{"First Name: ", 2, 3, 15},
                                                                                 {"Last Name: ", 3, 3, 15},
                                                                                 {"Company: ", 4, 3, 25},
                                                                                 {"Notes: ", 5, 3, 50}});
  const auto imported_and_exported = [&](const std::string& options, const std::string& screen,
                                         const std::string& fixture) {
    fs::remove(path("B/NEW.ADA"));
    const Outcome r =
        run(folder_.path(), "kor9csv",
            "import " + options + " " + screen + " '" + (fixtures / fixture).string() + "' B:NEW");
    EXPECT_EQ(r.status, 0) << fixture << ": " << r.err;
    return run(folder_.path(), "kor9csv", "export B:NEW").out;
  };
  EXPECT_EQ(imported_and_exported("--ignore-unknown --join-lines=' / ' --substitute", "A:PEOPLE",
                                  "contacts_export.csv"),
            "First Name,Last Name,Company,Notes\r\n"
            "Ann,O'Neill,Fairweather & Co,\"Met at the \"\"spring fair\"\"; prefers e-mail\"\r\n"
            "Bartholomew,Ashcombe,,Keys with the neighbour - / ask first\r\n"
            "\xC3\x89lise,Marchand,H\xC3\xB4tel de l'Ile,\r\n");
  EXPECT_EQ(imported_and_exported("--delimiter auto --encoding=cp1252 --substitute", "A:CONTACTS",
                                  "cp1252_semicolons.csv"),
            "Name,Company,Street,City,Zip,Phone #*,Notes\r\n"
            "J\xC3\xBCrgen Wei\xC3\x9F,\"B\xC3\xA4"
            "ckerei \"\"Sonne\"\"\",Hauptstra\xC3\x9F"
            "e 5,M\xC3\xBCnchen,80331,089 123456,\"Rechnung 12,50 E\"\r\n"
            "Zo\xC3\xAB Lef\xC3\xA8vre,,Rue du Four; 3,Lyon,69002,,\"\"\"Stammkundin\"\" - 5 E Rabatt\"\r\n");
  EXPECT_EQ(imported_and_exported("--delimiter=auto", "A:CONTACTS", "tabs.tsv"),
            "Name,Company,Street,City,Zip,Phone #*,Notes\r\n"
            "Nell Fairweather,,3 Quay Road,Saltmere,SM1 2AB,01632 960777,\"calls after 6, not before\"\r\n"
            "\"Ted \"\"Tiny\"\" Barlow\",\"Barlow, Sons & Co\",,Fernhollow,,,\r\n");
}

// What a message quotes from a file, an argument or a data file's header
// reaches the terminal with its control bytes escaped.
TEST_F(Kor9csvTest, MessagesShowControlBytesEscaped) {
  const std::string title = "\x1B]0;PWNED\x07";
  std::ofstream(path("in" + title + ".csv"), std::ios::binary) << title + ",Name\nx,y\n";
  const Outcome header = run(folder_.path(), "kor9csv", "import A:CONTACTS 'in" + title + ".csv' B:NEW");
  EXPECT_EQ(header.status, 1);
  EXPECT_EQ(
      header.err.rfind("kor9csv: in\\x1b]0;PWNED\\x07.csv line 1: column 1 \"\\x1b]0;PWNED\\x07\" names no "
                       "field of the display screen",
                       0),
      0u)
      << header.err;
  // A header naming a display screen of control bytes.
  std::string renamed = sample_;
  renamed.replace(0, 8, "\x1B[2J\x1B[H ");
  std::ofstream(path("B/ODD.ADA"), std::ios::binary) << renamed;
  const Outcome screen = run(folder_.path(), "kor9csv", "export B:ODD");
  EXPECT_EQ(screen.status, 1);
  EXPECT_EQ(screen.err,
            "kor9csv: the display screen \\x1b[2J\\x1b[H.dsp of B:ODD: not a file name the programs can use "
            "(looked for on drive B: and C:)\n");
  EXPECT_EQ(screen.err.find('\x1B'), std::string::npos);
}

TEST_F(Kor9csvTest, ANewFileOnAnotherDriveOpensWithTheScreensCopy) {
  const Outcome exported = run(folder_.path(), "kor9csv", "export A:CONTACTS");
  ASSERT_EQ(exported.status, 0);
  const Outcome imported = run(folder_.path(), "kor9csv", "import A:CONTACTS - B:COPY", exported.out);
  ASSERT_EQ(imported.status, 0) << imported.err;
  // The import has put a copy of the display screen beside the new file, without which the export
  // below would have nothing to lay the records out by.
  EXPECT_EQ(read_file(path("B/CONTACTS.dsp")), read_file(path("A/CONTACTS.dsp")));
  // Without drive A's diskette the new file still opens.
  fs::remove_all(path("A"));
  const Outcome again = run(folder_.path(), "kor9csv", "export B:COPY");
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, exported.out);
}

// Two imports to one new name, started together: the name goes to one of
// them, and the other's file never replaces it. The files go beside their
// display screen, so neither makes a copy of it.
TEST_F(Kor9csvTest, OfTwoImportsToOneNewNameOneWinsAndTheOtherWritesNothing) {
  const std::string header = "Zip: ,Name: ,Company: ,Street: ,City: ,Phone #*: ,Notes: \n";
  // Rows enough that both runs are still importing when the other looks at
  // the name.
  for (const char* who : {"Ann", "Bob"}) {
    std::string csv = header;
    for (int i = 0; i < 20000; ++i) csv += std::to_string(i) + "," + who + ",,,,,\n";
    std::ofstream(path(std::string(who) + ".csv"), std::ios::binary) << csv;
    ASSERT_EQ(
        run(folder_.path(), "kor9csv", "import A:CONTACTS " + std::string(who) + ".csv A:" + who).status, 0);
  }
  // The creation date (header bytes 16-25) is left out: a round may pass
  // midnight after the reference files were made.
  const auto undated = [](std::string bytes) { return bytes.replace(15, 10, 10, ' '); };
  const std::string ann = undated(read_file(path("A/Ann.ADA")));
  const std::string bob = undated(read_file(path("A/Bob.ADA")));
  const std::string meanwhile = "kor9csv: A:RACE: made by another program meanwhile; nothing written\n";
  const std::string there = "kor9csv: A:RACE: already there; an import makes a new data file only\n";
  int raced = 0;
  const auto samples_on_a = static_cast<std::size_t>(
      std::distance(fs::directory_iterator(fs::path(KOR9_SAMPLES_DIR) / "A"), fs::directory_iterator()));
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove(path("A/RACE.ADA"));
    const std::string in_folder = "cd '" + folder_.path().string() + "' && '" + program_path("kor9csv") + "'";
    const std::string ann_run = in_folder + " import A:CONTACTS Ann.csv A:RACE >.out1 2>.err1; echo $? >.st1";
    const std::string bob_run = in_folder + " import A:CONTACTS Bob.csv A:RACE >.out2 2>.err2; echo $? >.st2";
    ASSERT_EQ(std::system(("{ " + ann_run + "; } & { " + bob_run + "; } & wait").c_str()), 0);
    const std::array<std::string, 2> status{read_file(path(".st1")), read_file(path(".st2"))};
    const std::array<std::string, 2> err{read_file(path(".err1")), read_file(path(".err2"))};
    const int winner = status[0] == "0\n" ? 0 : 1;
    ASSERT_EQ(status[winner], "0\n");
    EXPECT_EQ(status[1 - winner], "1\n");
    EXPECT_EQ(err[winner], "");
    EXPECT_TRUE(err[1 - winner] == meanwhile || err[1 - winner] == there) << err[1 - winner];
    if (err[1 - winner] == meanwhile) ++raced;
    EXPECT_EQ(undated(read_file(path("A/RACE.ADA"))), winner == 0 ? ann : bob);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(path("A"))) ++files;
    EXPECT_EQ(files, samples_on_a + 3) << "a temporary file left behind";  // the samples, Ann, Bob, RACE
    if (::testing::Test::HasFailure()) break;
  }
  // Most rounds both runs find the name free and meet at the naming itself.
  EXPECT_GT(raced, 0);
}

// A temporary file that a killed program left goes when the next program
// starts; one another machine's program may still be writing stays.
TEST_F(Kor9csvTest, StartingRemovesTheTemporariesOfKilledWritersOfThisHostOnly) {
  const TemporaryWriter self = this_writer();
  // Both names carry the same numbers and differ in the host alone, so the host decides which of
  // the two may go.
  const std::string killed = temporary_name({self.host, 99999999, 1}, "1");
  const std::string elsewhere = temporary_name({"another-host", 99999999, 1}, "1");
  for (const std::string& name : {killed, elsewhere}) std::ofstream(path("B/" + name)) << "half written";
  // An export from drive A is enough: the clearing belongs to the start of the program, not to an
  // import, and it reaches drive B too.
  ASSERT_EQ(run(folder_.path(), "kor9csv", "export A:CONTACTS").status, 0);
  EXPECT_FALSE(fs::exists(path("B/" + killed)));
  EXPECT_TRUE(fs::exists(path("B/" + elsewhere)));
}

}  // namespace
}  // namespace kor9::e2e
