#pragma once
// The fixture of the journeys that start a program by hand in a folder with
// the sample set-up file and empty drives A and B.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {

class SampleSetUpJourney : public ::testing::Test {
 protected:
  SampleSetUpJourney() {
    std::filesystem::create_directories(folder_.path() / "A");
    std::filesystem::create_directories(folder_.path() / "B");
    std::filesystem::copy_file(std::filesystem::path(KOR9_SAMPLES_DIR) / "kor9.conf",
                               folder_.path() / "kor9.conf");
  }

  void start(const std::string& program) {
    terminal_ = std::make_unique<PtyTerminal>(PtyOptions{program_path(program), folder_.path(), {}});
  }

  // Types keys and waits until the screen shows expected.
  void step(const std::string& keys, const std::string& expected) {
    terminal_->send(keys);
    ASSERT_TRUE(terminal_->wait_for_text(expected)) << expected << "\n" << terminal_->screen_text();
  }

  // kor9sort's F2 from its first question: every record of CONTACTS
  // through the print form form, both on drive A, linefeed typed at
  // "Linefeed? y/n", no second copy; left at the first question again.
  void print_contacts_through(const std::string& form, const std::string& linefeed = "\r") {
    const std::string erase_name(8, '\x7f');  // the name a prompt starts from
    ASSERT_TRUE(terminal_->wait_for_text("What drive is the Data file Stored?")) << terminal_->screen_text();
    terminal_->wait_quiet();
    step("a\r", "Name of Data File?");
    step(erase_name + "CONTACTS\r", "Press the function key for the desired action");
    step(function_key_bytes(2), "On what drive is the Print Form Stored?");
    step("a\r", "Name of Print Form File");
    terminal_->wait_quiet();
    terminal_->send(erase_name + form + "\r");
    ASSERT_TRUE(terminal_->wait_for_text("Linefeed? y/n")) << terminal_->screen_text();
    step(linefeed, "Pause at the end of each page? y/n");
    step("\r", "Press any key when you are ready to start printing.");
    step("x", "Would you like a second copy? Y/N");
    step("n\r", "What drive is the Data file Stored?");
  }

  TempFolder folder_;
  std::unique_ptr<PtyTerminal> terminal_;
};

}  // namespace kor9::e2e
