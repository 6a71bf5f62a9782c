#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/fault_plan.h"
#include "platform/printer.h"
#include "platform/scripted_machine.h"
#include "tests/printed_output.h"

namespace kor9 {
namespace {

namespace fs = std::filesystem;

using printed::output_of;
using printed::pdf_page_count;
using printed::read_file;

// A letter of 70 lines as the print run sends it (LF CR line ends, the
// page filled), with box drawing, accents and symbols of the PC set.
struct Letter {
  std::string bytes;
  std::string text;  // as a reader of the pages gets it back: UTF-8, pages apart by FF
};

Letter letter() {
  Letter l;
  const char* lines[] = {"\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbb",
                         "\xba Caf\x82 \xba   \x01 \x9c"
                         "12",
                         "\xc8\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbc", "Dear Mr. M\x81ller,"};
  const char* utf8[] = {"╔════════╗", "║ Café ║   ☺ £12", "╚════════╝", "Dear Mr. Müller,"};
  for (int i = 0; i < 132; ++i) {
    std::string line;
    std::string text;
    if (i < 4) {
      line = lines[i];
      text = utf8[i];
    } else if (i < 70) {
      line = text = std::string(static_cast<std::size_t>(i % 7), ' ') + "line " + std::to_string(i + 1);
    }
    l.bytes += line + "\n\r";
    if (i < 70) l.text += (i == 66 ? "\f" : i > 0 ? "\n" : "") + text;
  }
  return l;
}

class PdfPrinterTest : public ::testing::Test {
 protected:
  DosStatus print(const std::string& bytes) {
    const auto p = make_printer(config, m.base(), errors);
    if (const DosStatus error = p->open("SAMPLE"); error != dos::ok) return error;
    if (const DosStatus error = p->write(bytes); error != dos::ok) return error;
    return p->close();
  }

  ScriptedMachine m;
  Config config;
  ErrorSink* errors = nullptr;
};

using printed::text_of;

TEST_F(PdfPrinterTest, PagesComeBackAsTheTextThePrinterShowsOnePdfPerRun) {
  config.printer = "pdf:LETTERS.PDF";
  const Letter l = letter();
  ASSERT_EQ(print(l.bytes), dos::ok);
  ASSERT_EQ(print("second run\r\n"), dos::ok);
  const fs::path first = m.base() / "LETTERS.PDF";
  const fs::path second = m.base() / "LETTERS-2.PDF";
  ASSERT_TRUE(fs::exists(first));
  ASSERT_TRUE(fs::exists(second));

  // 132 lines fill two forms exactly: the feed after the last opens no page.
  EXPECT_EQ(pdf_page_count(first), 2);
  EXPECT_EQ(text_of(first), l.text);
  EXPECT_EQ(pdf_page_count(second), 1);
  EXPECT_EQ(text_of(second), "second run");

  // One page as a picture, for a person to look at.
  const fs::path artefacts = fs::path(KOR9_ARTEFACT_DIR);
  fs::create_directories(artefacts);
  EXPECT_EQ(std::system(("pdftoppm -png -r 72 -f 1 -l 1 -singlefile '" + first.string() + "' '" +
                         (artefacts / "printed-letter-page-1").string() + "'")
                            .c_str()),
            0);
  EXPECT_TRUE(fs::exists(artefacts / "printed-letter-page-1.png"));
}

// The box of a page's ink as pdftoppm draws it, in points: every pixel
// darker than mid grey. The rasteriser puts glyphs at whole pixels, so the
// box may be a pixel larger than the outlines.
constexpr int dots_per_inch = 288;
constexpr double pixel = 72.0 / dots_per_inch;

struct Ink {
  double left = 1e9, top = 1e9, right = -1, bottom = -1;
};

Ink ink_of(const fs::path& pdf, int page, const fs::path& picture) {
  const std::string command = "pdftoppm -gray -r " + std::to_string(dots_per_inch) + " -f " +
                              std::to_string(page) + " -l " + std::to_string(page) + " -singlefile '" +
                              pdf.string() + "' '" + picture.string() + "'";
  Ink ink;
  if (std::system(command.c_str()) != 0) return ink;
  const std::string pgm = read_file(picture.string() + ".pgm");
  int width = 0, height = 0, depth = 0, header = 0;
  if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &width, &height, &depth, &header) != 3) return ink;
  const std::size_t start = static_cast<std::size_t>(header) + 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (static_cast<unsigned char>(pgm[start + static_cast<std::size_t>(y * width + x)]) >= 128) continue;
      ink.left = std::min(ink.left, x * pixel);
      ink.top = std::min(ink.top, y * pixel);
      ink.right = std::max(ink.right, (x + 1) * pixel);
      ink.bottom = std::max(ink.bottom, (y + 1) * pixel);
    }
  }
  return ink;
}

// The corners of the form written in the PC set's tallest, widest and lowest
// glyphs: columns 1 to 5 and 76 to 80 of its first and its last line, then a
// page with a line too long for the form, drawn narrower to fit.
TEST_F(PdfPrinterTest, EveryGlyphStaysInsideTheMarginsAndItsLineOnLetterAndA4) {
  const std::string edge = "\xdb\xce\x8fg_" + std::string(70, ' ') + "j_\x90\xce\xdb";
  const std::string edge_text = "█╬Åg_" + std::string(70, ' ') + "j_É╬█";
  struct Case {
    Paper paper;
    double margin;
    int lines_per_inch;
  };
  const Case cases[] = {{Paper::letter, 0.25, 6}, {Paper::letter, 0.25, 8}, {Paper::a4, 0.25, 6},
                        {Paper::a4, 0.25, 8},     {Paper::letter, 0, 6},    {Paper::a4, 1, 8}};
  for (const Case& c : cases) {
    const std::string what = std::string(c.paper == Paper::a4 ? "A4" : "letter") + ", margin " +
                             std::to_string(c.margin) + ", " + std::to_string(c.lines_per_inch) + " lpi";
    const int lines = 11 * c.lines_per_inch;
    std::string bytes = c.lines_per_inch == 8 ? "\x1b"
                                                "0"
                                              : "";
    for (int line = 1; line <= lines; ++line) bytes += (line == 1 || line == lines ? edge : "") + "\n\r";
    bytes += std::string(120, '\xdb') + "\r";
    config.printer = "pdf:EDGES.PDF";
    config.printer_page = c.paper;
    config.printer_margin = c.margin;
    fs::remove(m.base() / "EDGES.PDF");
    ASSERT_EQ(print(bytes), dos::ok) << what;

    const auto pages = printed::pdf_pages(m.base() / "EDGES.PDF");
    ASSERT_EQ(pages.size(), 2u) << what;
    const printed::ReadPage read = printed::read_page(pages[0], {c.margin, c.lines_per_inch});
    EXPECT_EQ(read.outside_margins, std::vector<std::string>{}) << what;
    EXPECT_EQ(read.off_their_cells, std::vector<std::string>{}) << what;
    ASSERT_EQ(read.lines.size(), static_cast<std::size_t>(lines)) << what;
    EXPECT_EQ(read.lines.front(), edge_text) << what;
    EXPECT_EQ(read.lines.back(), edge_text) << what;
    EXPECT_EQ(printed::read_page(pages[1], {c.margin, c.lines_per_inch}).outside_margins,
              std::vector<std::string>{})
        << what;

    // The ink itself, the glyphs' outlines and not the boxes a reader is
    // told of, keeps off the margins too.
    const double margin = c.margin * 72 - pixel;
    for (int page = 1; page <= 2; ++page) {
      const Ink ink = ink_of(m.base() / "EDGES.PDF", page, m.base() / "edges");
      EXPECT_GE(ink.left, margin) << what << " page " << page;
      EXPECT_GE(ink.top, margin) << what << " page " << page;
      EXPECT_LE(ink.right, pages[0].width - margin) << what << " page " << page;
      EXPECT_LE(ink.bottom, pages[0].height - margin) << what << " page " << page;
    }
  }
}

TEST_F(PdfPrinterTest, AnEarlierPrintIsNeverWrittenOverAndNoTemporaryFileIsLeft) {
  config.printer = "pdf:" + (m.base() / "B" / "out.pdf").string();
  std::ofstream(m.base() / "B" / "out.pdf") << "earlier";
  std::ofstream(m.base() / "B" / "out-2.pdf") << "earlier too";
  ASSERT_EQ(print("x"), dos::ok);
  EXPECT_EQ(read_file(m.base() / "B" / "out.pdf"), "earlier");
  EXPECT_EQ(read_file(m.base() / "B" / "out-2.pdf"), "earlier too");
  EXPECT_EQ(pdf_page_count(m.base() / "B" / "out-3.pdf"), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(m.base() / "B"), fs::directory_iterator()), 3);
}

TEST_F(PdfPrinterTest, ANameWithoutExtensionAndA4Paper) {
  config.printer = "pdf:letters";
  config.printer_page = Paper::a4;
  ASSERT_EQ(print("a"), dos::ok);
  ASSERT_EQ(print("b"), dos::ok);
  EXPECT_EQ(text_of(m.base() / "letters-2"), "b");
  EXPECT_NE(output_of("pdfinfo '" + (m.base() / "letters").string() + "'").find("595.28 x 841.89"),
            std::string::npos);
}

// Every file operation of writing the PDF failed in turn: the run answers
// the error, the earlier print stays as it was, and neither a new file nor a
// temporary one is left. Then the run without a fault makes the next name.
TEST_F(PdfPrinterTest, AFailedFileOperationLeavesTheEarlierPrintsAsTheyWere) {
  config.printer = "pdf:LETTERS.PDF";
  std::ofstream(m.base() / "LETTERS.PDF") << "earlier";
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m.base()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = files();
  for (const DosStatus error : {dos::disk_full, dos::write_protected, dos::device_fault}) {
    for (int n = 1;; ++n) {
      FaultPlan faults;
      faults.fail(n, error);
      const auto p = make_printer(config, m.base(), errors, printer_patience, &faults);
      ASSERT_EQ(p->open("SAMPLE"), dos::ok);
      ASSERT_EQ(p->write("a letter\r\n"), dos::ok);
      const DosStatus closed = p->close();
      if (faults.fired() == 0) {
        EXPECT_EQ(closed, dos::ok);
        EXPECT_GE(n, 5) << "the steps: open, write, flush, naming, the folder's flush";
        EXPECT_EQ(text_of(m.base() / "LETTERS-2.PDF"), "a letter");
        fs::remove(m.base() / "LETTERS-2.PDF");
        break;
      }
      EXPECT_EQ(closed, error) << "operation " << n;
      // The folder's flush comes after the naming: the file is there then.
      if (fs::exists(m.base() / "LETTERS-2.PDF")) {
        EXPECT_EQ(faults.first_fired(), FileOperation::flush) << "operation " << n;
        fs::remove(m.base() / "LETTERS-2.PDF");
      }
      EXPECT_EQ(files(), before) << "operation " << n;
      EXPECT_EQ(read_file(m.base() / "LETTERS.PDF"), "earlier");
    }
  }
}

TEST_F(PdfPrinterTest, AFolderThatCannotBeWrittenIsAPortNotInstalledAtTheOpening) {
  config.printer = "pdf:gone/LETTERS.PDF";
  EXPECT_EQ(print("x"), dos::device_unavailable);
}

TEST_F(PdfPrinterTest, AFolderReachedThroughALinkOutOfTheStartFolderIsRefusedUnlessTheUserStandsBehindIt) {
  // B stands for a folder elsewhere; the start folder is A.
  const fs::path start = m.base() / "A";
  const fs::path outside = m.base() / "B";
  fs::create_symlink(outside, start / "away");
  config.printer = "pdf:away/LETTERS.PDF";
  const auto print_from_start = [&] {
    const auto p = make_printer(config, start, errors);
    if (const DosStatus error = p->open("SAMPLE"); error != dos::ok) return error;
    if (const DosStatus error = p->write("x"); error != dos::ok) return error;
    return p->close();
  };
  EXPECT_EQ(print_from_start(), dos::device_unavailable);
  EXPECT_TRUE(fs::is_empty(outside));
  config.printer_may_leave_folder = true;
  EXPECT_EQ(print_from_start(), dos::ok);
  EXPECT_EQ(text_of(outside / "LETTERS.PDF"), "x");
}

}  // namespace
}  // namespace kor9
