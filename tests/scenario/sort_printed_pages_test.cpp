// Print runs of kor9sort as the reader of the paper finds them: the bytes
// the printer is sent, made into pages by the pdf: printer and read back
// with pdftotext, put each line where its line count says, every page from
// its first line.
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/scripted_printer.h"
#include "sort/sort_program.h"
#include "tests/printed_output.h"
#include "tests/scenario/sort_fixture.h"

namespace kor9::testing {
namespace {

using Pages = std::vector<std::vector<std::string>>;

struct PageCase {
  const char* what;
  std::string form;  // the form's header and lines, without CR LF
  std::vector<std::string> people;
  int lines_per_inch;
  Pages pages;  // as read: each page's lines, no blank lines at its end
};

std::string form_file(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes + "\x1a";
}

// A letter of 88 lines at 8 lines per inch: a whole page, its last line at
// the foot of the paper.
std::string tall_letter() {
  std::vector<std::string> lines = {"@, 79 , 88 , 8 ", "Dear @NAME@,"};
  lines.resize(88, "");
  lines.push_back("from @CITY@");
  return form_file(lines);
}

Pages tall_pages(const std::vector<std::pair<std::string, std::string>>& people) {
  Pages pages;
  for (const auto& [name, city] : people) {
    std::vector<std::string> page = {"Dear " + name + ","};
    page.resize(87, "");
    page.push_back("from " + city);
    pages.push_back(page);
  }
  return pages;
}

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

const PageCase cases[] = {
    {"labels three across, a row of labels an inch",
     form_file({"@, 79 , 6 , 6 ", "@?FULLON@@NAME@@?NEXT@ @NAME@@?NEXT@ @NAME@"}),
     {person("ANN", "Boston", "1"), person("BOB", "Boston", "2"), person("CY", "Austin", "3"),
      person("DI", "Austin", "4"), person("ED", "Dover", "5"), person("FAY", "Dover", "6"),
      person("GUS", "Erie", "7")},
     6,
     {{padded("ANN", 21) + padded("BOB", 21) + "CY", "", "", "", "", "",
       padded("DI", 21) + padded("ED", 21) + "FAY", "", "", "", "", "", "GUS"}}},
    {"letters of 88 lines at 8 lines per inch",
     tall_letter(),
     {person("ANN", "Boston", "1"), person("BOB", "Austin", "2"), person("CY", "Dover", "3")},
     8,
     tall_pages({{"ANN", "Boston"}, {"BOB", "Austin"}, {"CY", "Dover"}})},
    {"a group a page, each with its subtotal",
     form_file({"@, 79 , 66 , 6 ", "@?BREAKON CITY@Customers in @CITY@", "@NAME@ @AMOUNT@@?NEXT@",
                "@NAME@ @AMOUNT@@?NEXT@", "@NAME@ @AMOUNT@@?NEXT@",
                "Subtotal @?SUBTOTAL AMOUNT@ of @?SUBRECORDS@"}),
     {person("ANN", "Boston", "10"), person("BOB", "Boston", "20"), person("CY", "Austin", "5"),
      person("DI", "Austin", "7")},
     6,
     {{"Customers in Boston", "ANN 10", "BOB 20", "", "Subtotal 30.00 of 2"},
      {"Customers in Austin", "CY 5", "DI 7", "", "Subtotal 12.00 of 2"}}},
};

class SortPrintedPagesTest : public SortTest {};

TEST_F(SortPrintedPagesTest, LinesLandWhereTheirLineCountsPutThem) {
  for (const PageCase& c : cases) {
    ScriptedMachine& m = machine;
    put_people(c.people);
    m.put_file('A', "FORM.FRM", c.form);
    // F2, the form, line feed y, no pause, a key to start.
    choose_people(2).type("A").enter().press(8, Key(1, backspace_key)).type("FORM").enter();
    m.enter().enter().type("x");
    const std::size_t runs = m.printer().runs().size();
    run();  // to the second copy question
    ASSERT_EQ(m.printer().runs().size(), runs + 1) << c.what;

    Config pdf;
    pdf.printer = "pdf:PAGES.PDF";
    ErrorSink* errors = nullptr;
    const auto printer = make_printer(pdf, m.base(), errors);
    ASSERT_EQ(printer->open("FORM"), dos::ok);
    ASSERT_EQ(printer->write(m.printer().runs().back()), dos::ok);
    ASSERT_EQ(printer->close(), dos::ok);
    Pages pages;
    for (const printed::PdfPage& page : printed::pdf_pages(m.base() / "PAGES.PDF")) {
      const printed::ReadPage read = printed::read_page(page, {0.25, c.lines_per_inch});
      EXPECT_EQ(read.outside_margins, std::vector<std::string>{}) << c.what;
      EXPECT_EQ(read.off_their_cells, std::vector<std::string>{}) << c.what;
      pages.push_back(read.lines);
    }
    EXPECT_EQ(pages, c.pages) << c.what;
    std::filesystem::remove(m.base() / "PAGES.PDF");
  }
}

}  // namespace
}  // namespace kor9::testing
