// Printing the sample data file through the sample letter on the real
// kor9sort: every record to a printer that is a file (file:), then the
// chosen records to an out file. On paper every letter moves the paper one
// page, a line for each line; the out file keeps its own format, a CR LF
// after each filling line, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"
#include "tests/printed_output.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* action_prompt = "Press the function key for the desired action";
const std::string erase_name(8, '\x7f');  // the name a prompt starts from

class SortPrintJourney : public ::testing::Test {
 protected:
  SortPrintJourney() {
    fs::copy(KOR9_SAMPLES_DIR, folder_.path(), fs::copy_options::recursive);
    std::ofstream(folder_.path() / "kor9.conf", std::ios::app) << "printer = file:PRINTED.PRN\n";
  }

  void step(const std::string& keys, const std::string& expected) {
    terminal_->send(keys);
    ASSERT_TRUE(terminal_->wait_for_text(expected, 10s)) << expected << "\n" << terminal_->screen_text();
  }

  // From the data file screen to the action menu of CONTACTS on drive A.
  void choose_contacts() {
    step("a\r", "Name of Data File?");
    step(erase_name + "CONTACTS\r", action_prompt);
  }
  // kor9sort started in the folder, whose kor9.conf names the pipe: printer:
  // asked whether to trust it, answered with answer, unless the list in
  // state/ trusts it already.
  void start_sort(const std::string& answer) {
    terminal_ = std::make_unique<PtyTerminal>(
        PtyOptions{program_path("kor9sort"), folder_.path(), {"XDG_STATE_HOME=" + state_.path().string()}});
    if (!answer.empty()) {
      ASSERT_TRUE(terminal_->wait_for_text("Trust this kor9.conf? y/n")) << terminal_->screen_text();
      EXPECT_NE(terminal_->screen_text().find("printer = pipe:cat > '"), std::string::npos);
      terminal_->send(answer + "\r");
    }
    if (answer == "n") {
      ASSERT_TRUE(terminal_->wait_for_text("Press Enter to go on")) << terminal_->screen_text();
      EXPECT_NE(terminal_->screen_text().find("is used only o"), std::string::npos)
          << terminal_->screen_text();
      terminal_->send("\r");  // the settings' lines read
    }
    ASSERT_TRUE(terminal_->wait_for_text("What drive is the Data file Stored?")) << terminal_->screen_text();
    terminal_->wait_quiet();
  }
  // F2: every record printed through A:LETTER, with line feed.
  void print_all_contacts() {
    choose_contacts();
    step(function_key_bytes(2), "On what drive is the Print Form Stored?");
    choose_letter();
    ASSERT_TRUE(terminal_->wait_for_text("Linefeed? y/n")) << terminal_->screen_text();
    step("\r", "Pause at the end of each page? y/n");
    step("\r", "Press any key when you are ready to start printing.");
    step("x", "Would you like a second copy? Y/N");
    step("n\r", "What drive is the Data file Stored?");
  }

  // The print form question answered with A:LETTER.
  void choose_letter() {
    step("a\r", "Name of Print Form File");
    terminal_->wait_quiet();
    terminal_->send(erase_name + "LETTER\r");
  }

  TempFolder folder_;
  TempFolder state_;  // $XDG_STATE_HOME, where trusted files are listed
  std::unique_ptr<PtyTerminal> terminal_;
};

TEST_F(SortPrintJourney, TheSampleLetterToThePrinterAndToAnOutFile) {
  const std::string letters =
      read_file(fs::path(KOR9_SOURCE_DIR) / "tests" / "fixtures" / "contacts_letters.prn");
  ASSERT_FALSE(letters.empty());
  const auto letter_lines = printed::pages_of_lines(letters, 66);
  ASSERT_EQ(letter_lines.size(), 12u);

  // A printer file in the folder needs no trust: straight to the screen.
  start_sort("");
  // F2: every record to the printer, with line feed.
  print_all_contacts();
  // Each letter is 66 lines and nothing more: 66 line feeds, 66 returns.
  const std::string printed = read_file(folder_.path() / "PRINTED.PRN");
  std::size_t start = 0;
  for (int letter = 1; letter <= 12; ++letter) {
    std::size_t end = start;
    for (int cr = 0; cr < 66 && end < printed.size(); ++cr)
      end = std::min(printed.find('\r', end), printed.size()) + 1;
    const std::string one = printed.substr(start, end - start);
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 66) << "letter " << letter;
    EXPECT_EQ(std::count(one.begin(), one.end(), '\r'), 66) << "letter " << letter;
    start = end;
  }
  EXPECT_EQ(start, printed.size());
  EXPECT_EQ(printed::pages_of_lines(printed, 66), letter_lines);

  // F4: the chosen records (no criteria: all) to an out file, which takes
  // the printer run's line feed.
  terminal_->wait_quiet();
  choose_contacts();
  step(function_key_bytes(4), "On what drive is the Out File to be stored?");
  step("a\r", "File(s) not found on this diskette - ");
  step("x", "Name of Out File");
  step("LETTERS\r", "On what drive is the Print Form Stored?");
  choose_letter();
  ASSERT_TRUE(terminal_->wait_for_text("WHICH DATA FIELD TO SORT ON?")) << terminal_->screen_text();
  for (const KeysAndScreen& answer : no_criteria) step(answer.keys, answer.shows);
  EXPECT_FALSE(fs::exists(folder_.path() / "A" / "LETTERS.out"));  // named only when the run is through
  step("x", "Press any key to continue - ");
  EXPECT_EQ(read_file(folder_.path() / "A" / "LETTERS.out"), letters + "\x1a");
  step("x", "What drive is the Data file Stored?");
}

// A folder's kor9.conf that is not trusted never runs its command: the
// print goes to LPT1.PRN in the folder. Trusted once, it is not asked again.
TEST_F(SortPrintJourney, AnUntrustedCommandNeverRunsAndATrustedOneIsNotAskedAgain) {
  // The printer is a command that keeps what it is given.
  std::ofstream(folder_.path() / "kor9.conf", std::ios::app)
      << "printer = pipe:cat > '" << (folder_.path() / "PRINTED.PRN").string() << "'\n";
  start_sort("n");
  print_all_contacts();
  EXPECT_FALSE(fs::exists(folder_.path() / "PRINTED.PRN"));
  const std::string printed = read_file(folder_.path() / "LPT1.PRN");
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 12 * 66);
  terminal_.reset();

  start_sort("y");
  terminal_.reset();
  start_sort("");  // straight to the screen
  print_all_contacts();
  EXPECT_EQ(read_file(folder_.path() / "PRINTED.PRN"), printed);
}

}  // namespace
}  // namespace kor9::e2e
