// Reviewing the sample data file on the real terminal: from the main menu to
// a search by a field, continuing, stepping, jumping to an ordinal, the end
// of the records and back to the menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class ReviewJourney : public ::testing::Test {
 protected:
  ReviewJourney() {
    std::filesystem::copy(KOR9_SAMPLES_DIR, folder_.path(), std::filesystem::copy_options::recursive);
  }

  // Sends keys, then waits until row 25 starts with the text.
  void expect_row_25(const std::string& keys, const std::string& text) {
    terminal_->send(keys);
    EXPECT_TRUE(terminal_->wait_until([&] { return terminal_->row_text(25).starts_with(text); }))
        << "row 25: " << terminal_->row_text(25);
  }
  void step(const std::string& keys, const std::string& text) {
    terminal_->send(keys);
    EXPECT_TRUE(terminal_->wait_for_text(text)) << terminal_->screen_text();
  }

  TempFolder folder_;
  std::optional<PtyTerminal> terminal_;
};

TEST_F(ReviewJourney, FindsRecordsBySearchAndSteps) {
  terminal_.emplace(PtyOptions{program_path("kor9data"), folder_.path(), {}});
  ASSERT_TRUE(terminal_->wait_for_text("Press the function key for the desired action"));
  step(function_key_bytes(4), "Data File Maintenance Menu");
  step(function_key_bytes(2), "On what drive is the Data File?");
  step("A\r", "What is the name of the Data File?");
  expect_row_25("CONTACTS\r", "    SEARCH BY WHAT FIELD? ");

  // City is found by a part of its name; its data area is marked with faces.
  expect_row_25("City\r", "    SEARCH FOR WHAT? ");
  std::string faces;
  for (int i = 0; i < 20; ++i) faces += "☺";
  EXPECT_EQ(trimmed(terminal_->row_text(10)), "    City: " + faces + std::string(9, ' ') + "Zip: ..........");

  const std::string legend = "  F1:DONE  F2:CONT  F3:NEXT  F4:PREV  F6:DIAL ";
  expect_row_25("Saltmere\r", " A: 2    F1:DONE");
  EXPECT_EQ(trimmed(terminal_->row_text(25)), " A: 2  " + legend + "Saltmere");
  EXPECT_EQ(terminal_->row_text(4).substr(4, 26), "Name: Boris Quillfeather  ");

  expect_row_25(function_key_bytes(2) + "\r", " A: 5 ");
  EXPECT_EQ(terminal_->row_text(4).substr(4, 23), "Name: Elena Vantongeren");
  expect_row_25(function_key_bytes(3), " A: 6 ");
  expect_row_25(function_key_bytes(4) + function_key_bytes(4), " A: 4 ");

  // Done with this search; the whole record from the twelfth on.
  expect_row_25(function_key_bytes(1), "  ARE YOU REALLY DONE?  y/n");
  expect_row_25("y\r", "    SEARCH BY WHAT FIELD? ");
  expect_row_25(function_key_bytes(10), "    SEARCH FOR WHAT? ");
  expect_row_25("12" + function_key_bytes(10) + "\r", " A: 12 ");
  EXPECT_EQ(terminal_->row_text(4).substr(4, 22), "Name: Leopold Ashcombe");
  expect_row_25(function_key_bytes(3), "  SEARCHED THROUGH ALL RECORDS -Press any key to continue");

  // Back through the selection to the menus.
  expect_row_25("x", "    SEARCH BY WHAT FIELD? ");
  step(function_key_bytes(1), "REVIEW DATA FILES");
  step(function_key_bytes(1), "Data File Maintenance Menu");
}

}  // namespace
}  // namespace kor9::e2e
