// The sample label forms printed by the real kor9sort to pdf: with
// printer.labels, then read back as a person reads the sheets: every word
// inside the label it belongs to, the k-th record on the sheet's k-th label,
// across then down and onto the next sheet; a line too long for its label cut
// at the label's edge, a label too tall cut at its foot (and the user told);
// the offset moving every word by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/formats/data_file_format.h"
#include "common/formats/display_screen_file.h"
#include "tests/e2e/sample_set_up_journey.h"
#include "tests/printed_output.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

using printed::read_file;

constexpr double mm = 72 / 25.4;  // points

// A sheet's labels in points, as its maker measures them.
struct Grid {
  int across, down;
  double width, height, left, top, pitch_across, pitch_down;
  int on_a_sheet() const { return across * down; }
};

const Grid letter_30{3, 10, 2.625 * 72, 72, 0.1875 * 72, 0.5 * 72, 2.75 * 72, 72};
const Grid a4_21{3, 7, 63.5 * mm, 38.1 * mm, 7.2 * mm, 15.15 * mm, 66 * mm, 38.1 * mm};
const Grid a4_16{2, 8, 99.1 * mm, 33.9 * mm, 4.65 * mm, 12.9 * mm, 101.6 * mm, 33.9 * mm};

// Each label a run printed as its reader sees it, by the label's number
// counted over the sheets from 0: the words' characters at their lines and
// columns, from the label's top left corner at 10 characters and 6 lines an
// inch; and the words that lie outside the label they start in, or off
// their characters' places there.
struct ReadLabels {
  std::map<int, std::vector<std::string>> lines;
  std::vector<std::string> astray;
};

ReadLabels read_labels(const std::vector<printed::PdfPage>& sheets, const Grid& grid) {
  constexpr double rounding = 0.05;  // of the numbers in the document and pdftotext's
  constexpr double pitch = 7.2, line_height = 12;
  ReadLabels read;
  for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
    for (const printed::Word& w : sheets[sheet].words) {
      const int across = static_cast<int>(std::floor((w.x_min + rounding - grid.left) / grid.pitch_across));
      const int down = static_cast<int>(std::floor((w.y_min + rounding - grid.top) / grid.pitch_down));
      const double left = grid.left + across * grid.pitch_across, top = grid.top + down * grid.pitch_down;
      const double columns = (w.x_min - left) / pitch;
      const long column = std::lround(columns);
      const long line = std::lround(std::floor(((w.y_min + w.y_max) / 2 - top) / line_height));
      const std::string where = "'" + w.text + "' on sheet " + std::to_string(sheet + 1);
      if (across < 0 || across >= grid.across || down < 0 || down >= grid.down ||
          w.x_max > left + grid.width + rounding || w.y_max > top + grid.height + rounding ||
          std::abs(columns - static_cast<double>(column)) * pitch > rounding ||
          w.y_min < top + line * line_height - rounding ||
          w.y_max > top + (line + 1) * line_height + rounding) {
        read.astray.push_back(where);
        continue;
      }
      std::vector<std::string>& lines =
          read.lines[static_cast<int>(sheet) * grid.on_a_sheet() + down * grid.across + across];
      if (lines.size() <= static_cast<std::size_t>(line)) lines.resize(static_cast<std::size_t>(line) + 1);
      std::string& text = lines[static_cast<std::size_t>(line)];
      text.resize(std::max(text.size(), static_cast<std::size_t>(column) + w.text.size()), ' ');
      text.replace(static_cast<std::size_t>(column), w.text.size(), w.text);
    }
  }
  return read;
}

const std::vector<std::string>& lines_of_label(const ReadLabels& read, int label) {
  static const std::vector<std::string> none;
  const auto it = read.lines.find(label);
  return it == read.lines.end() ? none : it->second;
}

std::string without_trailing_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The sample data file: its records and the widths of its fields.
struct Contacts {
  Contacts() {
    bytes = read_file(fs::path(KOR9_SAMPLES_DIR) / "A" / "CONTACTS.ADA");
    length = parse_data_file_header(bytes).record_length;
    widths = read_display_screen(read_file(fs::path(KOR9_SAMPLES_DIR) / "A" / "CONTACTS.dsp"))->widths();
  }
  int count() const { return static_cast<int>(bytes.size() / static_cast<std::size_t>(length)) - 1; }
  // Record k of a file that repeats the samples' records, from 0.
  std::string record(int k) const {
    return bytes.substr(record_offset(k % count() + 2, length), static_cast<std::size_t>(length));
  }
  // The value of the field numbered field (from 0, the heading's 0) of record k.
  std::string value(int k, int field) const {
    return unpack_record(record(k), widths)[static_cast<std::size_t>(field)];
  }
  // A data file of n records, the samples' over and over.
  std::string file_of(int n) const {
    std::string record1 = bytes.substr(0, static_cast<std::size_t>(length));
    store_last_record_number(record1, n + 1);
    for (int k = 0; k < n; ++k) record1 += record(k);
    return record1;
  }
  // What a label form's lines print of record k (the form's references
  // are the sample fields' first words), as far as a label of so many
  // columns and lines holds them.
  std::vector<std::string> label(const std::vector<std::string>& form, int k, std::size_t columns,
                                 std::size_t lines) const {
    const std::pair<const char*, int> fields[] = {{"@Name@", 1}, {"@Company@", 2}, {"@Street@", 3},
                                                  {"@City@", 4}, {"@Zip@", 5},     {"@Notes@", 7}};
    std::vector<std::string> printed;
    for (std::string line : form) {
      for (const auto& [reference, field] : fields) {
        for (std::size_t at; (at = line.find(reference)) != std::string::npos;)
          line.replace(at, std::string(reference).size(), without_trailing_blanks(value(k, field)));
      }
      if (printed.size() < lines) printed.push_back(without_trailing_blanks(line.substr(0, columns)));
    }
    while (!printed.empty() && printed.back().empty()) printed.pop_back();
    return printed;
  }

  std::string bytes;
  int length = 0;
  std::vector<int> widths;
};

class LabelSheetJourney : public SampleSetUpJourney {
 protected:
  LabelSheetJourney() {
    fs::copy(KOR9_SAMPLES_DIR, folder_.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  void use_records(int n) {
    std::ofstream(folder_.path() / "A" / "CONTACTS.ADA", std::ios::binary | std::ios::trunc)
        << contacts_.file_of(n);
  }

  // kor9sort's F2 through the form on drive A, with printer.labels = sheet
  // (and printer.labels.offset = offset), to a PDF; left at kor9sort's
  // first question.
  fs::path print_labels(const std::string& form, const std::string& sheet,
                        const std::string& offset = "0,0") {
    const std::string name = "LABELS-" + std::to_string(++runs_) + ".PDF";
    std::ofstream(folder_.path() / "kor9.conf", std::ios::app)
        << "printer = pdf:" << name << "\nprinter.labels = " << sheet
        << "\nprinter.labels.offset = " << offset << "\n";
    start("kor9sort");
    print_contacts_through(form);
    const fs::path pdf = folder_.path() / name;
    wait_for_file(pdf);
    return pdf;
  }

  // Every record on its label as the form on drive A prints it, cut to
  // the label, and every word inside its label.
  void expect_labels_on(const fs::path& pdf, const Grid& grid, const std::string& form, int records) {
    const auto sheets = printed::pdf_pages(pdf);
    EXPECT_EQ(static_cast<int>(sheets.size()), (records + grid.on_a_sheet() - 1) / grid.on_a_sheet());
    const ReadLabels read = read_labels(sheets, grid);
    EXPECT_EQ(read.astray, std::vector<std::string>{});
    EXPECT_EQ(static_cast<int>(read.lines.size()), records);
    const std::vector<std::string> lines =
        printed::form_lines(read_file(folder_.path() / "A" / (form + ".frm")));
    // The characters and lines that fit in a label whole.
    const auto columns = static_cast<std::size_t>(grid.width / 7.2 + 1e-6);
    const auto rows = static_cast<std::size_t>(grid.height / 12 + 1e-6);
    for (int k = 0; k < records; ++k)
      EXPECT_EQ(lines_of_label(read, k), contacts_.label(lines, k, columns, rows)) << "label " << k;
  }

  Contacts contacts_;
  int runs_ = 0;
};

struct KnownSheet {
  const char* name;
  const char* form;
  Grid grid;
  int records;  // the last of them the first label of the second sheet
};

class KnownSheets : public LabelSheetJourney, public ::testing::WithParamInterface<KnownSheet> {};

INSTANTIATE_TEST_SUITE_P(LetterAndA4, KnownSheets,
                         ::testing::Values(KnownSheet{"letter-30", "LABEL30", letter_30, 31},
                                           KnownSheet{"a4-21", "LABEL21", a4_21, 22}),
                         [](const auto& info) { return std::string(info.param.form); });

TEST_P(KnownSheets, EverySampleLabelLandsInsideItsLabel) {
  const KnownSheet& sheet = GetParam();
  use_records(sheet.records);
  const fs::path pdf = print_labels(sheet.form, sheet.name);
  expect_labels_on(pdf, sheet.grid, sheet.form, sheet.records);
  EXPECT_NE(printed::output_of("pdfinfo '" + pdf.string() + "'")
                .find(sheet.grid.width > 2.6 * 72 ? "612 x 792" : "595.276 x 841.89"),
            std::string::npos);

  // The first sheet as a small picture, for the README and for a person to
  // look at.
  const fs::path artefacts = fs::path(KOR9_BUILD_DIR) / "artefacts";
  fs::create_directories(artefacts);
  const fs::path picture = artefacts / (std::string("sample-labels-") + sheet.name);
  EXPECT_EQ(std::system(("pdftoppm -png -gray -r 50 -f 1 -l 1 -singlefile '" + pdf.string() + "' '" +
                         picture.string() + "'")
                            .c_str()),
            0);
}

// A sheet given by its numbers: A4, 2 x 8 labels of 99.1 x 33.9 mm, printed
// with the 1-inch letter-30 labels.
TEST_F(LabelSheetJourney, ASheetOfItsOwnNumbers) {
  use_records(17);
  expect_labels_on(print_labels("LABEL30", "a4 2 x 8 99.1x33.9mm 4.65x12.9mm 101.6x33.9mm"), a4_16, "LABEL30",
                   17);
}

// The offset for a printer that feeds the sheet a little off moves every
// word by itself and nothing else.
TEST_F(LabelSheetJourney, TheOffsetMovesEveryWordByItself) {
  use_records(31);
  const auto plain = printed::pdf_pages(print_labels("LABEL30", "letter-30"));
  const auto moved = printed::pdf_pages(print_labels("LABEL30", "letter-30", "0.1,-2mm"));
  ASSERT_EQ(moved.size(), plain.size());
  for (std::size_t sheet = 0; sheet < plain.size(); ++sheet) {
    ASSERT_EQ(moved[sheet].words.size(), plain[sheet].words.size());
    for (std::size_t i = 0; i < plain[sheet].words.size(); ++i) {
      const printed::Word& p = plain[sheet].words[i];
      const printed::Word& m = moved[sheet].words[i];
      EXPECT_EQ(m.text, p.text);
      EXPECT_NEAR(m.x_min - p.x_min, 7.2, 0.01) << p.text;
      EXPECT_NEAR(m.x_max - p.x_max, 7.2, 0.01) << p.text;
      EXPECT_NEAR(m.y_min - p.y_min, -2 * mm, 0.01) << p.text;
      EXPECT_NEAR(m.y_max - p.y_max, -2 * mm, 0.01) << p.text;
    }
  }
}

// A form of 1.5-inch labels with a line too long for a label printed on the
// 1-inch labels of letter-30: the long line stops at the label's right edge,
// the line below the sheet's label is not printed, and once the screen has
// ended the user reads why, once.
TEST_F(LabelSheetJourney, ALongLineIsCutAtTheEdgeATallLabelAtItsFoot) {
  std::ofstream(folder_.path() / "A" / "TALL.frm", std::ios::binary)
      << "@, 79 , 9 , 6 \r\n@Name@\r\n@Notes@ @Notes@\r\n\r\n\r\n\r\n\r\n@Zip@\r\n\x1a";
  const fs::path pdf = print_labels("TALL", "letter-30");
  expect_labels_on(pdf, letter_30, "TALL", contacts_.count());
  // What that is: the name, and the notes cut in the middle of a word.
  EXPECT_EQ(contacts_.label({"@Name@", "@Notes@ @Notes@", "", "", "", "", "@Zip@"}, 0, 26, 6),
            (std::vector<std::string>{"Ada Brightwater", "Orders rye bread on Friday"}));

  // F1 goes to the main menu, F9 ends the program.
  step(function_key_bytes(1), "F9:  END PROGRAM");
  step(function_key_bytes(9), "Thank you for using");
  terminal_->wait_quiet();
  terminal_->send("x");
  ASSERT_EQ(terminal_->wait_exit(), 0);
  const std::string& output = terminal_->output();
  const std::size_t screen_ended = output.rfind("\x1b[?1049l");
  ASSERT_NE(screen_ended, std::string::npos);
  const std::string notice = "kor9: the labels printed were taller than the labels of the sheet";
  const std::size_t told = output.find(notice);
  EXPECT_GT(told, screen_ended) << output.substr(screen_ended);
  EXPECT_EQ(output.find(notice, told + 1), std::string::npos) << "told twice";
}

}  // namespace
}  // namespace kor9::e2e
