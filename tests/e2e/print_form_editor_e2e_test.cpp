// A two-page letter written on the real designer: created with short pages,
// typed with field markers, saved, opened again, one line changed and saved
// again; the file on disk is compared byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"
#include "tests/e2e/sample_set_up_journey.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

// A line of the Print Form Editor/Creator Menu alone (the menu's name is on
// the editor's screens too, in "F1: Print Form Editor/Creator Menu").
constexpr const char* editor_menu = "F4: Edit Previous Print Form or Letter";
const std::string cursor_down = "\x1bOB";
const std::string end_key = "\x1bOF";
const std::string backspace = "\x7f";

// Page length 10: page 1 is file lines 1 to 9 and the empty separator line,
// page 2 starts with file line 11.
std::string letter(const std::string& third_line) {
  return "@, 79 , 10 , 6 \r\n"
         "Dear @NAME@,\r\n"
         "\r\n" +
         third_line +
         "\r\n"
         "\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
         "Page two for @NAME@ of @CITY@.\r\n"
         "\x1a";
}

class PrintFormEditorJourney : public SampleSetUpJourney {
 protected:
  // Sends keys and waits until the status line shows the line and page.
  void to_line(const std::string& keys, int line, int page) {
    step(keys, "Line number  " + std::to_string(line) + "   Page number  " + std::to_string(page) + " ");
  }

  // F1, yes, the name (Enter keeps the one offered) and drive A.
  void done_and_save(const std::string& name) {
    step(function_key_bytes(1), "Are You really done editing? y/n");
    step("y\r", "Name of Print Form File");
    step(name + "\r", "What drive to store the Print Form?");
    step("a\r", editor_menu);
  }
};

TEST_F(PrintFormEditorJourney, WriteALetterSaveItOpenItChangeALineAndSaveAgain) {
  start("kor9form");
  ASSERT_TRUE(terminal_->wait_for_text("Print Form/Display Screen Menu")) << terminal_->screen_text();
  terminal_->wait_quiet();
  step(function_key_bytes(2), editor_menu);
  terminal_->wait_quiet();

  // Width 79 as offered, length 10, 6 lines per inch, the marker @.
  step(function_key_bytes(3), "Create New Print Form");
  terminal_->wait_quiet();
  step("\r", "Enter page length  66");
  step(backspace + backspace + "10\r", "Enter lines per inch - 6 or 8  6");
  step("\r", "Data field marker  @..");
  step("\r", "Is everything correct? y/n");
  to_line("y\r", 1, 1);

  // F9 types the marker.
  const std::string f9 = function_key_bytes(9);
  step("Dear " + f9 + "NAME" + f9 + ",", "Dear @NAME@,");
  to_line("\r\r", 3, 1);
  step("Your order is ready.", "Your order is ready.");
  // Enter puts the cursor at the left margin of the blank line 4; Down keeps
  // that column and passes the separator after line 9 to line 1 of page 2.
  to_line("\r" + repeated(cursor_down, 6), 1, 2);
  step("Page two for " + f9 + "NAME" + f9 + " of " + f9 + "CITY" + f9 + ".",
       "Page two for @NAME@ of @CITY@.");
  done_and_save("ORDER");
  const fs::path saved = folder_.path() / "A" / "ORDER.frm";
  EXPECT_EQ(read_file(saved), letter("Your order is ready."));

  // Opened again, the third line gets a field of its own.
  step(function_key_bytes(4), "What drive is the Print Form to be edited?");
  step("a\r", "What Print Form to Edit?");
  EXPECT_EQ(terminal_->row_text(2), at_column(1, "ORDER   .FRM"));
  to_line("ORDER\r", 1, 1);
  EXPECT_EQ(terminal_->row_text(2), at_column(1, "Dear @NAME@,"));
  EXPECT_EQ(terminal_->row_text(12), at_column(1, "Page two for @NAME@ of @CITY@."));
  to_line(repeated(cursor_down, 2), 3, 1);
  step(end_key + backspace + " for " + f9 + "ORDER" + f9 + ".", "Your order is ready for @ORDER@.");
  done_and_save("");
  EXPECT_EQ(read_file(saved), letter("Your order is ready for @ORDER@."));
}

}  // namespace
}  // namespace kor9::e2e
