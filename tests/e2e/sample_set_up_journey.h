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

  TempFolder folder_;
  std::unique_ptr<PtyTerminal> terminal_;
};

}  // namespace kor9::e2e
