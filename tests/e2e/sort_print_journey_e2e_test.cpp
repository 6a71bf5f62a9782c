// Printing the sample data file through the sample letter on the real
// kor9sort: every record to a printer that is a command's input (pipe:),
// then the chosen records to an out file, both compared with the letters as
// they should come out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* action_prompt = "Press the function key for the desired action";
const std::string erase_name(8, '\x7f');  // the name a prompt starts from

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SortPrintJourney : public ::testing::Test {
 protected:
  SortPrintJourney() {
    fs::copy(KOR9_SAMPLES_DIR, folder_.path(), fs::copy_options::recursive);
    // The printer is a command that keeps what it is given.
    std::ofstream(folder_.path() / "kor9.conf", std::ios::app)
        << "printer = pipe:cat > '" << (folder_.path() / "PRINTED.PRN").string() << "'\n";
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
  // The print form question answered with A:LETTER.
  void choose_letter() {
    step("a\r", "Name of Print Form File");
    terminal_->wait_quiet();
    terminal_->send(erase_name + "LETTER\r");
  }

  TempFolder folder_;
  std::unique_ptr<PtyTerminal> terminal_;
};

TEST_F(SortPrintJourney, TheSampleLetterToAPipeAndToAnOutFile) {
  const std::string letters =
      read_file(fs::path(KOR9_SOURCE_DIR) / "tests" / "fixtures" / "contacts_letters.prn");
  ASSERT_FALSE(letters.empty());

  terminal_ = std::make_unique<PtyTerminal>(PtyOptions{program_path("kor9sort"), folder_.path(), {}});
  ASSERT_TRUE(terminal_->wait_for_text("What drive is the Data file Stored?")) << terminal_->screen_text();
  terminal_->wait_quiet();

  // F2: every record to the printer, with line feed.
  choose_contacts();
  step(function_key_bytes(2), "On what drive is the Print Form Stored?");
  choose_letter();
  ASSERT_TRUE(terminal_->wait_for_text("Linefeed? y/n")) << terminal_->screen_text();
  step("\r", "Pause at the end of each page? y/n");
  step("\r", "Press any key when you are ready to start printing.");
  step("x", "Would you like a second copy? Y/N");
  step("n\r", "What drive is the Data file Stored?");
  EXPECT_EQ(read_file(folder_.path() / "PRINTED.PRN"), letters);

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

}  // namespace
}  // namespace kor9::e2e
