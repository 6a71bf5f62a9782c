// The sample letter printed on the real programs to a printer set up as
// pdf:, then read back from the PDF as a person would see it: the form by
// the designer, the letters by the sort program. The programs run from the
// build tree and from a copy installed with cmake --install, each loading
// the print module it is laid out with.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// Where the programs are run from.
enum class Programs { built, installed };

class PrintToPdfJourney : public SampleSetUpJourney, public ::testing::WithParamInterface<Programs> {
 protected:
  static void SetUpTestSuite() { prefix_ = std::make_unique<TempFolder>(); }
  static void TearDownTestSuite() { prefix_.reset(); }

  void start(const std::string& program) {
    fs::path path = program_path(program);
    if (GetParam() == Programs::installed) {
      const fs::path installed = prefix_->path() / "bin" / program;
      if (!fs::exists(installed)) {
        const std::string install = "cmake --install '" KOR9_BUILD_DIR "' --prefix '" +
                                    prefix_->path().string() + "' >'" +
                                    (prefix_->path() / "install.log").string() + "' 2>&1";
        ASSERT_EQ(std::system(install.c_str()), 0);
      }
      path = installed;
    }
    terminal_ = std::make_unique<PtyTerminal>(PtyOptions{path.string(), folder_.path(), {}});
  }

  static std::unique_ptr<TempFolder> prefix_;  // the installed copy
};

std::unique_ptr<TempFolder> PrintToPdfJourney::prefix_;

INSTANTIATE_TEST_SUITE_P(FromBothPlaces, PrintToPdfJourney,
                         ::testing::Values(Programs::built, Programs::installed), [](const auto& info) {
                           return info.param == Programs::built ? "Built" : "Installed";
                         });

TEST_P(PrintToPdfJourney, TheSampleLetterFormPrintedFromTheDesigner) {
  fs::copy_file(fs::path(KOR9_SAMPLES_DIR) / "A" / "LETTER.frm", folder_.path() / "A" / "LETTER.frm");
  std::ofstream(folder_.path() / "kor9.conf", std::ios::app) << "printer = pdf:LETTER.PDF\n";
  ASSERT_NO_FATAL_FAILURE(start("kor9form"));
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

// The sample data file printed through the sample letter by the real
// kor9sort (F2, with line feed) to pdf:: the pages the printer would show for
// the bytes a printer is sent (the pipe journey's fixture).
TEST_P(PrintToPdfJourney, TheSampleLettersPrintedByTheSortProgram) {
  fs::copy(KOR9_SAMPLES_DIR, folder_.path(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ofstream(folder_.path() / "kor9.conf", std::ios::app) << "printer = pdf:LETTERS.PDF\n";
  const std::string erase_name(8, '\x7f');  // the name a prompt starts from
  ASSERT_NO_FATAL_FAILURE(start("kor9sort"));
  ASSERT_TRUE(terminal_->wait_for_text("What drive is the Data file Stored?")) << terminal_->screen_text();
  terminal_->wait_quiet();
  step("a\r", "Name of Data File?");
  step(erase_name + "CONTACTS\r", "Press the function key for the desired action");
  step(function_key_bytes(2), "On what drive is the Print Form Stored?");
  step("a\r", "Name of Print Form File");
  terminal_->wait_quiet();
  terminal_->send(erase_name + "LETTER\r");
  ASSERT_TRUE(terminal_->wait_for_text("Linefeed? y/n")) << terminal_->screen_text();
  step("\r", "Pause at the end of each page? y/n");
  step("\r", "Press any key when you are ready to start printing.");
  step("x", "Would you like a second copy? Y/N");
  step("n\r", "What drive is the Data file Stored?");

  // The letters as the printer shows them, from the bytes a printer is sent.
  PageEmulation printer;
  printer.feed(read_file(fs::path(KOR9_SOURCE_DIR) / "tests" / "fixtures" / "contacts_letters.prn"));
  const std::vector<PrintedPage> pages = printer.pages();
  const fs::path pdf = folder_.path() / "LETTERS.PDF";
  EXPECT_EQ(printed::pdf_page_count(pdf), static_cast<int>(pages.size()));
  EXPECT_EQ(printed::text_of(pdf), printed::text_of(pages));
}

}  // namespace
}  // namespace kor9::e2e
