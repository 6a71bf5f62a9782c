/*
 * Tests the set-up made for a user at a first start: when it is due, where its files go, what it
 * writes and copies, and what it tells the user. The fixture's tests share a home in a temporary
 * folder, where run() feeds typed keys to make_user_set_up and returns all it said. They then
 * compare that transcript and the files on disk with user_config_text and the samples folder. A
 * set-up file already there is kept, so a test that wants a new one from a further run deletes the
 * old one first. The plain tests check how environment values and the text of a user directories
 * file become paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/dos_error.h"
#include "platform/fault_plan.h"
#include "platform/first_start.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that the bytes compare exactly. A file that cannot be opened reads as an
// empty string, not as an error, so a missing file shows up as a failed comparison.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names are sorted because a directory is listed in no fixed order. A folder that is missing
// or unreadable gives an empty list instead of throwing, which the failing-step test needs where a
// run stopped before A was made.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    names.push_back(entry->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A home of its own in the machine's temporary folder.
struct FirstStartTest : ::testing::Test {
  // The order of these members matters: home is built from machine, places from home, and pdf_on_c
  // from places, each by its initialiser.
  ScriptedMachine machine;
  fs::path home = machine.base() / "home";
  UserSetUp places{home / ".config/korvane/kor9.conf", home / ".local/share/korvane"};
  fs::path samples = KOR9_SAMPLES_DIR;
  PrintingPlaces printing;
  // Where printing goes with no print queue and no folder for PDFs.
  std::string pdf_on_c = "pdf:" + (places.data_folder / "C/korvane.pdf").string();

  // answers: the keys as typed, one at a time.
  std::string run(const std::string& answers, FaultPlan* faults = nullptr) {
    // New streams for each call, so a second run in one test sees neither leftover keys nor
    // earlier output.
    std::istringstream in(answers);
    std::ostringstream out;
    make_user_set_up(places, samples, printing, in, out, faults);
    return out.str();
  }
};

TEST(FirstStart, ThePlacesComeFromTheEnvironment) {
  const auto both = user_set_up("/cfg", "/data", "/home/me");
  ASSERT_TRUE(both);
  EXPECT_EQ(both->config_file, "/cfg/korvane/kor9.conf");
  EXPECT_EQ(both->data_folder, "/data/korvane");
  // A relative data path is passed over for the one under the home folder, so the result does not
  // depend on the folder the program is started in.
  const auto home_only = user_set_up("", "relative/data", "/home/me");
  ASSERT_TRUE(home_only);
  EXPECT_EQ(home_only->config_file, "/home/me/.config/korvane/kor9.conf");
  EXPECT_EQ(home_only->data_folder, "/home/me/.local/share/korvane");
  // One usable variable is not enough: with no home to fall back on, the other place is unknown
  // and there is no set-up at all.
  EXPECT_FALSE(user_set_up(nullptr, "/data", nullptr));
  EXPECT_FALSE(user_set_up("/cfg", nullptr, ""));
}

TEST_F(FirstStartTest, IsDueOnlyWhereNoSetUpFileAppliesAndNoDriveFolderIs) {
  const fs::path folder = machine.base() / "start";
  fs::create_directories(folder);
  // Nothing has been made under home yet, so neither a set-up file nor a drive folder speaks
  // against a first start.
  EXPECT_TRUE(first_start_due(folder, places.config_file));
  // The applying file there: the folder's own or the user's.
  fs::create_directories(places.config_file.parent_path());
  std::ofstream(places.config_file) << "";
  EXPECT_FALSE(first_start_due(folder, places.config_file));
  // Each drive gets a folder of its own without a kor9.conf, so A alone and B alone must each be
  // enough to say no.
  for (const char* drive : {"A", "B"}) {
    const fs::path with_drive = machine.base() / (std::string("with_") + drive);
    fs::create_directories(with_drive / drive);
    EXPECT_FALSE(first_start_due(with_drive, with_drive / "kor9.conf")) << drive;
  }
}

TEST_F(FirstStartTest, MakesTheDrivesAndASetUpFileThatReadsWithoutAComplaint) {
  const std::string said = run("y\n");
  for (const char* drive : {"A", "B", "C"})
    EXPECT_TRUE(fs::is_directory(places.data_folder / drive)) << drive;
  const std::string text = contents(places.config_file);
  // Compares the whole text, so a line added to or dropped from the written file fails here even
  // if it parses.
  EXPECT_EQ(text, user_config_text(places.data_folder, pdf_on_c));
  std::vector<std::string> messages;
  const Config config = Config::parse(text, messages);
  // The message is streamed only when the check fails, and then the list has a front; front() is
  // not called on an empty list.
  EXPECT_TRUE(messages.empty()) << messages.front();
  // Drive folders are indexed from A, so 0 is A and 2 is C.
  EXPECT_EQ(config.drive_folder[0], (places.data_folder / "A").string());
  EXPECT_EQ(config.drive_folder[2], (places.data_folder / "C").string());
  EXPECT_EQ(config.current, 'C');
  EXPECT_EQ(config.printer, pdf_on_c);
  // The paper is left to the system's.
  EXPECT_EQ(text.find("\nprinter.page"), std::string::npos) << text;
  EXPECT_NE(said.find("Your own set-up has been made:"), std::string::npos) << said;
  EXPECT_NE(said.find(places.config_file.string()), std::string::npos) << said;
}

TEST_F(FirstStartTest, ThePrinterIsTheDefaultQueueElseAPdfInTheFirstFolderThatIsThere) {
  const fs::path documents = home / "Documents";
  const fs::path odd = home / "odd#folder";
  fs::create_directories(odd);
  const struct {
    PrintingPlaces printing;
    bool make_documents;
    std::string setting;
    std::string told;
  } cases[] = {
      {{"Office", {documents, home}}, true, "cups:", "Printing goes to Office, the default print queue."},
      {{"", {documents, home}},
       true,
       "pdf:" + (documents / "korvane.pdf").string(),
       "Printing goes into PDF files in " + documents.string() + " (korvane.pdf, korvane-2.pdf, ...)."},
      {{"", {documents, home}}, false, "pdf:" + (home / "korvane.pdf").string(), ""},
      // A folder kor9.conf cannot hold is passed over.
      {{"", {odd}}, false, pdf_on_c, ""},
      {{"", {}}, false, pdf_on_c, ""},
  };
  for (const auto& c : cases) {
    // A set-up file left by the case before would be kept, and its old printer read back below.
    fs::remove_all(home / ".config");
    // Removed for each case, so that make_documents alone decides whether the first folder in the
    // list exists.
    fs::remove_all(documents);
    if (c.make_documents) fs::create_directories(documents);
    printing = c.printing;
    const std::string said = run("n\n");
    std::vector<std::string> messages;
    EXPECT_EQ(Config::parse(contents(places.config_file), messages).printer, c.setting);
    EXPECT_NE(said.find(c.told), std::string::npos) << said;
  }
}

TEST(FirstStart, TheDocumentsFolderComesFromTheEnvironmentElseTheUserDirectories) {
  const fs::path home = "/home/me";
  const struct {
    const char* variable;
    std::string user_dirs;
    fs::path folder;
  } cases[] = {
      {"/srv/papers", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/srv/papers"},
      {"relative",
       "# xdg-user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
       "/home/me/Dokumente"},
      {nullptr, "XDG_DOCUMENTS_DIR=\"/data/My\\ Papers\"", "/data/My Papers"},
      {nullptr, "XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/me"},
      // The last line counts, as for the shell.
      {nullptr, "XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"\n", "/b"},
      {nullptr, "XDG_DOCUMENTS_DIR=$HOME/Documents\n", ""},
      {nullptr, "XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", ""},
      {nullptr, "XDG_DOCUMENTS_DIR=\"Documents\"\n", ""},
      {nullptr, "XDG_DOCUMENTS_DIR=\"", ""},
      {nullptr, "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(documents_folder(c.variable, c.user_dirs, home), c.folder) << c.user_dirs;
  EXPECT_EQ(user_dirs_file("/cfg", "/home/me"), "/cfg/user-dirs.dirs");
  EXPECT_EQ(user_dirs_file(nullptr, "/home/me"), "/home/me/.config/user-dirs.dirs");
}

TEST_F(FirstStartTest, CopiesTheSamplesOnYesOnlyAndNeverOverAFileOfTheUsers) {
  run("n\n");
  EXPECT_TRUE(names_in(places.data_folder / "A").empty());

  // A later set-up (the file was deleted) with a file of the user's on A.
  fs::remove(places.config_file);
  std::ofstream(places.data_folder / "A" / "CONTACTS.ADA") << "mine";
  // The m is turned down with a reminder and the question stays open; the capital Y then counts as
  // yes.
  const std::string said = run("m\rY\n");
  EXPECT_NE(said.find("Please answer y or n"), std::string::npos) << said;
  // CONTACTS.ADA is itself the name of a sample, so both lists match although one of the files is
  // the user's.
  EXPECT_EQ(names_in(places.data_folder / "A"), names_in(samples / "A"));
  EXPECT_EQ(contents(places.data_folder / "A" / "CONTACTS.ADA"), "mine");
  EXPECT_EQ(contents(places.data_folder / "A" / "LETTER.frm"), contents(samples / "A" / "LETTER.frm"));
  EXPECT_NE(said.find("CONTACTS.ADA is on drive A already and was kept."), std::string::npos) << said;
  // One less than the number of samples, as the kept CONTACTS.ADA is not counted as copied.
  EXPECT_NE(
      said.find(std::to_string(names_in(samples / "A").size() - 1) + " sample files copied onto drive A."),
      std::string::npos)
      << said;
}

// The question takes its key alone, and what was said stays until Enter:
// the keys after the answer are the Enter, never a second answer.
TEST_F(FirstStartTest, TheQuestionTakesAKeyAloneAndTheLastLinesWaitForEnter) {
  // The first y is the answer; x, y and z are passed over while waiting for Enter, and "left" must
  // remain unread.
  std::istringstream in("yxyz\nleft");
  std::ostringstream out;
  make_user_set_up(places, samples, printing, in, out);
  const std::string said = out.str();
  const std::string copied_line =
      std::to_string(names_in(samples / "A").size()) + " sample files copied onto drive A.\n";
  const std::size_t copied = said.find(copied_line);
  ASSERT_NE(copied, std::string::npos) << said;
  EXPECT_EQ(said.find("Please answer"), std::string::npos) << said;
  // Compared to the very end of the output, so the passed-over keys may not bring up any further
  // text.
  EXPECT_EQ(said.substr(copied), copied_line + "Press Enter to start.\n");
  std::string rest;
  // What remains in the stream shows that reading stopped right after the newline.
  std::getline(in, rest);
  EXPECT_EQ(rest, "left");
}

TEST_F(FirstStartTest, ASetUpFileThatIsThereStaysAndNoSamplesMeansNoQuestion) {
  // An output file stream makes no folders, so the parent must be there before the file is
  // written.
  fs::create_directories(places.config_file.parent_path());
  std::ofstream(places.config_file) << "sound = off\n";
  samples = machine.base() / "no samples";
  // With no question asked, the single Enter answers the closing wait.
  const std::string said = run("\n");
  EXPECT_EQ(contents(places.config_file), "sound = off\n");
  // The printer of a file made elsewhere is not told.
  EXPECT_EQ(said.find("Printing goes"), std::string::npos) << said;
  EXPECT_EQ(said.find("y/n"), std::string::npos) << said;
  EXPECT_NE(said.find("Press Enter to start."), std::string::npos) << said;
}

TEST_F(FirstStartTest, AFolderThatCannotBeMadeIsSaidAndNothingIsWritten) {
  fs::create_directories(home / ".local");
  // A plain file in the place of a parent folder makes creating the drive folders under it fail.
  std::ofstream(home / ".local/share") << "a file where a folder should be";
  const std::string said = run("\n");
  EXPECT_NE(said.find("Your own set-up could not be made: " + (places.data_folder / "A").string()),
            std::string::npos)
      << said;
  // The drive folders have to come before the set-up file: written first, it would remain here and
  // point to folders that do not exist.
  EXPECT_FALSE(fs::exists(places.config_file));
}

// Every file operation failing in turn: the set-up file is either missing
// or whole, a sample on A either missing or whole, and no temporary file is
// left behind.
TEST_F(FirstStartTest, AFailingStepLeavesNoPartOfAFile) {
  // Round n fails the nth file operation, and the loop ends at the first n past the last one. If a
  // run made 12 operations, rounds 1 to 12 would each break one and round 13 would stop.
  for (int n = 1;; ++n) {
    // Without a clean home, files finished in an earlier round would hide what this round's
    // failure left.
    fs::remove_all(home);
    FaultPlan faults;
    faults.fail(n, dos::disk_full);
    run("y\n", &faults);
    if (faults.fired() == 0) break;
    if (fs::exists(places.config_file)) {
      EXPECT_EQ(contents(places.config_file), user_config_text(places.data_folder, pdf_on_c)) << n;
    }
    for (const std::string& name : names_in(places.data_folder / "A")) {
      EXPECT_EQ(contents(places.data_folder / "A" / name), contents(samples / "A" / name)) << n << name;
    }
    // A temporary file is recognised by its leading dot, so this check depends on the naming used
    // by the code that writes the files.
    for (const fs::path& folder : {places.config_file.parent_path(), places.data_folder / "A"}) {
      for (const std::string& name : names_in(folder)) EXPECT_NE(name.front(), '.') << n << name;
    }
    // Stops the test if the fault still fires at round 100, where the loop might otherwise not
    // end.
    ASSERT_LT(n, 100);
  }
}

}  // namespace
}  // namespace kor9
