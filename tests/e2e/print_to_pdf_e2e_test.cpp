// The sample letter form printed by the designer on the real program to a
// printer set up as pdf:, then read back from the PDF as a person would see
// it: the form's lines on one page of 66 lines.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "tests/e2e/sample_set_up_journey.h"
#include "tests/printed_output.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

using printed::read_file;

// The text lines of a print form file: after the header line, up to the
// end-of-file byte, each ended by CR LF; blank lines at the end dropped.
std::string form_text(const std::string& file) {
  std::string text;
  std::size_t start = file.find("\r\n") + 2;
  const std::size_t end = file.find('\x1a');
  while (start < end) {
    const std::size_t line_end = file.find("\r\n", start);
    text += file.substr(start, line_end - start) + "\n";
    start = line_end + 2;
  }
  while (text.size() > 1 && text[text.size() - 2] == '\n') text.pop_back();
  return text;
}

class PrintToPdfJourney : public SampleSetUpJourney {};

TEST_F(PrintToPdfJourney, TheSampleLetterFormPrintedFromTheDesigner) {
  fs::copy_file(fs::path(KOR9_SAMPLES_DIR) / "A" / "LETTER.frm", folder_.path() / "A" / "LETTER.frm");
  std::ofstream(folder_.path() / "kor9.conf", std::ios::app) << "printer = pdf:LETTER.PDF\n";
  start("kor9form");
  step(function_key_bytes(2), "Print Form Editor/Creator Menu");
  step(function_key_bytes(5), "Print a Print Form to LPT1 ");
  step("a\r", "Name of Print Form File");
  step("LETTER\r", "Linefeed? y/n");
  step("\r", "Begin printing at page");
  step("\r", "Pause at the end of each page? y/n");
  step("\r", "Press any key when printer is ready to print ");
  terminal_->send("x");
  // The run ends at the first question again, its PDF written.
  const fs::path pdf = folder_.path() / "LETTER.PDF";
  for (int tries = 0; tries < 100 && !fs::exists(pdf); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(terminal_->wait_for_text("What drive is the Print Form ")) << terminal_->screen_text();
  ASSERT_TRUE(fs::exists(pdf));

  EXPECT_EQ(printed::pdf_page_count(pdf), 1);
  EXPECT_EQ(printed::pdf_text(pdf), form_text(read_file(folder_.path() / "A" / "LETTER.frm")) + "\f");
}

}  // namespace
}  // namespace kor9::e2e
