// README's first tour, key for key, as a new user takes it: the first start
// with the samples, finding a record, adding one, and printing the sample
// letters to a PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"
#include "tests/printed_output.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

class ReadmeTour : public ::testing::Test {
 protected:
  // Types keys and waits until the screen shows expected.
  void step(const std::string& keys, const std::string& expected) {
    terminal_->send(keys);
    ASSERT_TRUE(terminal_->wait_for_text(expected)) << expected << "\n" << terminal_->screen_text();
    terminal_->wait_quiet();
  }

  TempFolder home_;
  TempFolder start_;
  std::unique_ptr<PtyTerminal> terminal_;
};

TEST_F(ReadmeTour, FindAddAndPrintTheSampleLettersToAPdf) {
  // A desktop's documents folder, as xdg-user-dirs names it.
  fs::create_directories(home_.path() / "Documents");
  fs::create_directories(home_.path() / ".config");
  std::ofstream(home_.path() / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
  // The built programs have no samples installed beside them: the tour's
  // first start is given the samples as an installed copy would be.
  ASSERT_EQ(install_build(home_.path() / "usr"), 0);
  terminal_ = std::make_unique<PtyTerminal>(
      PtyOptions{(home_.path() / "usr/bin/kor9data").string(),
                 start_.path(),
                 {"HOME=" + home_.path().string(), "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_DOCUMENTS_DIR=",
                  "CUPS_SERVER=" + (home_.path() / "no-print-service").string()}});
  ASSERT_TRUE(terminal_->wait_for_text("Copy them onto drive A? y/n")) << terminal_->screen_text();
  step("y", "Press Enter to start.");
  step("\r", "Press the function key for the desired action");

  // 1. Find a record.
  step(function_key_bytes(4), "Data File Maintenance Menu");
  step(function_key_bytes(2), "On what drive is the Data File?");
  step("a\r", "What is the name of the Data File?");
  step("CONTACTS\r", "SEARCH BY WHAT FIELD?");
  step("City\r", "SEARCH FOR WHAT?");
  step("Saltmere\r", "Boris Quillfeather");
  step(function_key_bytes(1), "ARE YOU REALLY DONE?");
  step("y\r", "SEARCH BY WHAT FIELD?");
  // Enter alone ends the review of this file: the drive question again.
  step("\r", "On what drive is the Data File?");
  step(function_key_bytes(1), "Data File Maintenance Menu");

  // 2. Add one.
  step(function_key_bytes(4), "ADD TO A DATA FILE");
  step("a\r", "What is the name of the Data File?");
  step("CONTACTS\r", "RECORD NUMBER: 13");
  for (const char* value : {"Nell Fairweather", "", "", "Little Wyck", "", "", ""})
    terminal_->send(std::string(value) + "\r");
  ASSERT_TRUE(terminal_->wait_for_text("ANY CHANGES? y/n")) << terminal_->screen_text();
  step("n\r", "RECORD NUMBER: 14");
  step(function_key_bytes(1), "ARE YOU REALLY DONE? y/n");
  step("y\r", "Data File Maintenance Menu");
  step(function_key_bytes(1), "Press the function key for the desired action");

  // 3. Print the sample letters to a PDF.
  step(function_key_bytes(5), "What drive is the Data file Stored?");
  step("a\r", "Name of Data File?");
  step("CONTACTS\r", "Press the function key for the desired action");
  step(function_key_bytes(2), "On what drive is the Print Form Stored?");
  step("a\r", "Name of Print Form File");
  // The name offered is the data file's: eight Backspaces take it away.
  step(std::string(8, '\x7f') + "LETTER\r", "Linefeed? y/n");
  step("\r", "Pause at the end of each page? y/n");
  step("\r", "Press any key when you are ready to start printing.");
  step(" ", "Would you like a second copy? Y/N");
  step("n\r", "What drive is the Data file Stored?");
  const fs::path pdf = home_.path() / "Documents/korvane.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(printed::pdf_page_count(pdf), 13);
  step(function_key_bytes(1), "Press the function key for the desired action");
}

}  // namespace
}  // namespace kor9::e2e
