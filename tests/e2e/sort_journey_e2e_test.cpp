// From the main menu into the sort program and back: the sample data file's
// records chosen by a zip code range and sorted by name in descending order
// into a new data file, which the main program then reviews in that order.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

class SortJourney : public ::testing::Test {
 protected:
  SortJourney() {
    std::filesystem::copy(KOR9_SAMPLES_DIR, folder_.path(), std::filesystem::copy_options::recursive);
    // Started only after the copy, so the program finds the sample files from its first moment.
    terminal_.emplace(PtyOptions{program_path("kor9data"), folder_.path(), {}});
  }

  void step(const std::string& keys, const std::string& text) {
    terminal_->send(keys);
    ASSERT_TRUE(terminal_->wait_for_text(text)) << "waiting for " << text << "\n" << terminal_->screen_text();
  }
  // Looks at the start of row 25 alone, so the same words elsewhere on the screen do not count.
  void expect_row_25(const std::string& keys, const std::string& text) {
    terminal_->send(keys);
    EXPECT_TRUE(terminal_->wait_until([&] { return terminal_->row_text(25).starts_with(text); }))
        << "row 25: " << terminal_->row_text(25);
  }

  // Declared before the terminal and so destroyed after it: the program is ended before its folder
  // goes.
  TempFolder folder_;
  std::optional<PtyTerminal> terminal_;
};

TEST_F(SortJourney, SortedRecordsIntoANewDataFileAreReviewedInTheirOrder) {
  ASSERT_TRUE(terminal_->wait_for_text(main_menu_prompt)) << terminal_->screen_text();
  step(function_key_bytes(5), "SORTING/SELECTING MENU");
  step("A\r", "Name of Data File?");
  step("CONTACTS\r", "Sorting/Selecting on Data File  A:CONTACTS.ada");
  step(function_key_bytes(5), "To what disk drive is the New File to go?");
  step("A\r", "Name of Data File to print to?");
  step("SORTED\r", "WHICH DATA FIELD TO SORT ON?");
  step("Name\r", "WHICH DATA FIELD TO SELECT ON?");
  step("Zip\r", "WHICH DATA FIELD TO SELECT ON?");
  // An empty answer ends the picking of fields, here after Zip and below for the search fields.
  step("\r", "SORT/SELECT FIELDS PICKED");
  step("n\r", "WHICH DATA FIELD TO SEARCH ON?");
  step("\r", "sort/select/SEARCH FIELDS PICKED");
  step("n\r", "Sort in Ascending Order?");
  // The DEL erases the answer the prompt starts with, then n asks for descending order.
  step("\x7fn\r", "select from:");
  // The zip range 40200 to 40400 is what cuts the file down to the six records counted below.
  step("40200\r", "select to:");
  step("40400\r", "SORT/SELECT RANGES PICKED");
  step("n\r", "No search fields selected");
  step("x", "SORT/SELECT/SEARCH RANGES PICKED");
  step("n\r", "Press any key when you are ready to start printing.");
  EXPECT_NE(terminal_->screen_text().find("Records found  6"), std::string::npos) << terminal_->screen_text();
  step("x", "Through printing!");
  step("x", "SORTING/SELECTING MENU");
  step(function_key_bytes(1), main_menu_prompt);

  step(function_key_bytes(4), "Data File Maintenance Menu");
  step(function_key_bytes(2), "On what drive is the Data File?");
  step("A\r", "What is the name of the Data File?");
  expect_row_25("SORTED\r", "    SEARCH BY WHAT FIELD? ");
  expect_row_25(function_key_bytes(10), "    SEARCH FOR WHAT? ");
  // With no ordinal typed, the review starts at record 1.
  expect_row_25("\r", " A: 1 ");
  // Descending by the whole name as stored, first name first: K, J, F, E, D, B.
  const char* const names[] = {"Katya Summerfield", "Jonas Whitlock",  "Farid Ellingsworth",
                               "Elena Vantongeren", "Dmitri Oakhurst", "Boris Quillfeather"};
  for (int i = 0; i < 6; ++i) {
    // The first record is already shown, so F3 is pressed from the second on; i = 2 expects " A: 3
    // ". The closing blank keeps 1 from matching 10.
    if (i > 0) expect_row_25(function_key_bytes(3), " A: " + std::to_string(i + 1) + " ");
    // Skips the four-column margin and compares "Name: " plus the name: 6 + 17 = 23 bytes for
    // Katya Summerfield.
    EXPECT_EQ(terminal_->row_text(4).substr(4, 6 + std::string(names[i]).size()),
              std::string("Name: ") + names[i]);
  }
  // One more F3 after the sixth must hit the end, which shows that no further record got into the
  // new file.
  expect_row_25(function_key_bytes(3), "  SEARCHED THROUGH ALL RECORDS -Press any key to continue");
}

}  // namespace
}  // namespace kor9::e2e
