// The sample letters printed on the real programs to a printer set up as
// pdf:, then read back from the PDF as a person reads the paper: the words
// at their lines and columns, one letter a page from its first line, nothing
// near the paper's edges. The designer's and kor9sort's print runs go from
// the build tree and from an installed copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/sample_set_up_journey.h"
#include "tests/printed_output.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

using printed::form_lines;
using printed::read_file;

// Every page read as its reader sees it, each page's words where they
// belong and inside the margins.
std::vector<std::vector<std::string>> read_pages(const fs::path& pdf) {
  std::vector<std::vector<std::string>> pages;
  for (const printed::PdfPage& page : printed::pdf_pages(pdf)) {
    const printed::ReadPage read = printed::read_page(page);
    EXPECT_EQ(read.outside_margins, std::vector<std::string>{}) << "page " << pages.size() + 1;
    EXPECT_EQ(read.off_their_cells, std::vector<std::string>{}) << "page " << pages.size() + 1;
    pages.push_back(read.lines);
  }
  return pages;
}

// Where the programs are run from: the build tree, or a copy installed with
// cmake --install, each loading the print module it is laid out with.
enum class Programs { built, installed };

std::string programs_name(Programs where) { return where == Programs::built ? "Built" : "Installed"; }

// The journeys to a PDF, each starting its program from where it is told.
class PdfJourney : public SampleSetUpJourney {
 protected:
  void start_from(Programs where, const std::string& program, std::vector<std::string> environment = {}) {
    fs::path path = program_path(program);
    if (where == Programs::installed) {
      // One copy serves every journey; it is made when the first asks.
      static const TempFolder prefix;
      const fs::path installed = prefix.path() / "bin" / program;
      if (!fs::exists(installed)) {
        ASSERT_EQ(install_build(prefix.path()), 0);
      }
      path = installed;
    }
    terminal_ =
        std::make_unique<PtyTerminal>(PtyOptions{path.string(), folder_.path(), std::move(environment)});
  }

  // The sample letter form printed by the designer (F2, F5) to LETTER.PDF
  // in the folder; the run ends at the designer's first question again,
  // its PDF written.
  void print_sample_letter_form(Programs where, std::vector<std::string> environment = {}) {
    fs::copy_file(fs::path(KOR9_SAMPLES_DIR) / "A" / "LETTER.frm", folder_.path() / "A" / "LETTER.frm");
    std::ofstream(folder_.path() / "kor9.conf", std::ios::app) << "printer = pdf:LETTER.PDF\n";
    ASSERT_NO_FATAL_FAILURE(start_from(where, "kor9form", std::move(environment)));
    step(function_key_bytes(2), "Print Form Editor/Creator Menu");
    step(function_key_bytes(5), "Print a Print Form to LPT1 ");
    step("a\r", "Name of Print Form File");
    step("LETTER\r", "Linefeed? y/n");
    step("\r", "Begin printing at page");
    step("\r", "Pause at the end of each page? y/n");
    step("\r", "Press any key when printer is ready to print ");
    terminal_->send("x");
    wait_for_file(folder_.path() / "LETTER.PDF");
    ASSERT_TRUE(terminal_->wait_for_text("What drive is the Print Form ")) << terminal_->screen_text();
  }
};

class PrintToPdfJourney : public PdfJourney, public ::testing::WithParamInterface<Programs> {};

INSTANTIATE_TEST_SUITE_P(FromBothPlaces, PrintToPdfJourney,
                         ::testing::Values(Programs::built, Programs::installed),
                         [](const auto& info) { return programs_name(info.param); });

TEST_P(PrintToPdfJourney, TheSampleLetterFormPrintedFromTheDesigner) {
  ASSERT_NO_FATAL_FAILURE(print_sample_letter_form(GetParam()));
  const fs::path pdf = folder_.path() / "LETTER.PDF";
  ASSERT_TRUE(fs::exists(pdf));

  EXPECT_EQ(read_pages(pdf), std::vector<std::vector<std::string>>{
                                 form_lines(read_file(folder_.path() / "A" / "LETTER.frm"))});
}

// Where the set-up file names no paper, the pages are on the system's:
// PAPERSIZE (or /etc/papersize) a4 gives A4 pages.
TEST_F(PdfJourney, ThePaperIsTheSystemsWhereTheSetUpNamesNone) {
  ASSERT_NO_FATAL_FAILURE(print_sample_letter_form(Programs::built, {"PAPERSIZE=A4"}));
  const fs::path pdf = folder_.path() / "LETTER.PDF";
  // A4 is 595 x 842 points; letter would be 612 x 792.
  const std::string info = printed::output_of("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos) << info;
}

// The answer to "Linefeed? y/n" and the printer's own line feed: either way
// the paper moves one line a line.
struct LineFeeds {
  const char* name;
  const char* answer;  // the keys typed at the question, which offers y
  const char* autolf;  // printer.autolf
};

class SampleLettersToPdf : public PdfJourney,
                           public ::testing::WithParamInterface<std::tuple<Programs, LineFeeds>> {
 protected:
  const LineFeeds& line_feeds() const { return std::get<1>(GetParam()); }
};

// Every record of the sample data file through the sample letter by the
// real kor9sort (F2): twelve records, twelve pages, each one whole letter
// from its first line, the letters the out file of the same records holds.
TEST_P(SampleLettersToPdf, OneWholeLetterAPage) {
  fs::copy(KOR9_SAMPLES_DIR, folder_.path(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ofstream(folder_.path() / "kor9.conf", std::ios::app)
      << "printer = pdf:LETTERS.PDF\nprinter.autolf = " << line_feeds().autolf << "\n";
  ASSERT_NO_FATAL_FAILURE(start_from(std::get<0>(GetParam()), "kor9sort"));
  ASSERT_NO_FATAL_FAILURE(print_contacts_through("LETTER", line_feeds().answer));

  const fs::path pdf = folder_.path() / "LETTERS.PDF";
  wait_for_file(pdf);
  const auto letters = printed::pages_of_lines(
      read_file(fs::path(KOR9_SOURCE_DIR) / "tests" / "fixtures" / "contacts_letters.prn"), 66);
  ASSERT_EQ(letters.size(), 12u);
  EXPECT_EQ(printed::pdf_page_count(pdf), 12);
  EXPECT_EQ(read_pages(pdf), letters);

  // Page 1 as a small picture, for the README and for a person to look at;
  // the installed copy's pages are the same pages.
  if (std::get<0>(GetParam()) != Programs::built) return;
  const fs::path artefacts = fs::path(KOR9_BUILD_DIR) / "artefacts";
  fs::create_directories(artefacts);
  const fs::path picture = artefacts / (std::string("sample-letters-") + line_feeds().name);
  EXPECT_EQ(std::system(("pdftoppm -png -gray -r 50 -f 1 -l 1 -singlefile '" + pdf.string() + "' '" +
                         picture.string() + "'")
                            .c_str()),
            0);
}

INSTANTIATE_TEST_SUITE_P(LineFeeds, SampleLettersToPdf,
                         ::testing::Combine(::testing::Values(Programs::built, Programs::installed),
                                            ::testing::Values(LineFeeds{"line-feed-y", "\r", "no"},
                                                              LineFeeds{"line-feed-n-autolf", "\x7fn\r",
                                                                        "yes"})),
                         [](const auto& info) {
                           std::string name = std::get<1>(info.param).name;
                           std::erase(name, '-');
                           return name + programs_name(std::get<0>(info.param));
                         });

}  // namespace
}  // namespace kor9::e2e
