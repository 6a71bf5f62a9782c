// The files people bring to kor9csv import (a contacts app's export, a
// spreadsheet's semicolons in cp1252, a tab-separated file): each is made
// into a data file with the options that take it, and review shows the
// records the user expects; without each option the import is refused by a
// message that names it, and no file is made.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/formats/text.h"
#include "csv/csv_files.h"
#include "csv/kor9csv.h"
#include "main/review_records.h"
#include "platform/cp437.h"
#include "tests/printed_output.h"
#include "tests/scenario/maintenance_fixture.h"

namespace kor9 {
namespace {

namespace fs = std::filesystem;

using printed::read_file;

// Imports fixture text with import_to_disk onto the scripted machine's A drive, then runs
// review_records with scripted keys and reads the values off the display rows, so the new file is
// judged by what review shows. Each test first runs imports that lack an option and checks their
// messages, then the one that is taken. All imports of a test go to the same A:NEW on one machine,
// so the check that no file was made has to stand before the accepted import, and the review after
// it.
std::string fixture(const std::string& name) { return read_file(fs::path(KOR9_FIXTURES_DIR) / "csv" / name); }

// A screen for the contacts app's export, whose columns it names in part.
const std::vector<ScreenField> contacts_fields = {{"First Name: ", 2, 3, 15},  {"Last Name: ", 3, 3, 15},
                                                  {"Company: ", 4, 3, 25},     {"Business Phone: ", 5, 3, 16},
                                                  {"Home Street: ", 6, 3, 30}, {"Home City: ", 7, 3, 15},
                                                  {"Notes: ", 8, 3, 50}};

// Status ok does not mean that said is empty: an accepted import still reports skipped columns,
// joined lines and substituted characters there.
struct Imported {
  int status = 0;
  std::string said;
};

class CsvImportReviewTest : public testing::MaintenanceTest {
 protected:
  void SetUp() override {
    put_screen('A', "PEOPLE", contacts_fields);
    machine.put_file('A', "CONTACTS.dsp", read_file(fs::path(KOR9_SAMPLES_DIR) / "A" / "CONTACTS.dsp"));
    sample_fields_ = read_form_screen(machine.file('A', "CONTACTS.dsp"))->fields;
  }

  // The text imported with the screen into A:NEW, as kor9csv import does.
  Imported import(const std::string& screen, const std::string& text, ImportSource source) {
    // The source is the function's own copy, so callers set only options in it; text and name are
    // overwritten whatever they held. The name is the one the expected messages quote.
    source.text = text;
    source.name = "in.csv";
    std::ostringstream err;
    const Place screen_place{'A', screen + ".DSP", screen, "A:" + screen};
    const int status = import_to_disk(machine.disk(), screen_place, source, {'A', "NEW.ADA", "NEW", "A:NEW"},
                                      "03-15-1985", err);
    return {status, err.str()};
  }

  // Each record of A:NEW as review shows it, its values (in UTF-8, without
  // trailing blanks) each followed by a bar.
  std::vector<std::string> reviewed(const std::vector<ScreenField>& fields, int records) {
    std::vector<std::string> shown;
    // These calls only queue keys and callbacks; run() below plays them, and that is when shown is
    // filled.
    machine.type("A").enter().type("NEW").enter().press(function_key(10)).enter();
    for (int r = 0; r < records; ++r) {
      machine.then([&] { shown.push_back(form_values(fields)); });
      // F3 goes between records and not after the last: with 3 records the form is read three
      // times and F3 pressed twice.
      if (r + 1 < records) machine.press(function_key(3));
    }
    EXPECT_FALSE(run([](MainProgram& p) { review_records(p, false); }));
    return shown;
  }

  std::string form_values(const std::vector<ScreenField>& fields) {
    std::string values;
    for (const ScreenField& f : fields) {
      if (f.width == 0) continue;  // a label
      // data_column() counts from 1 and substr from 0, so a value at column 15 starts at offset
      // 14. The cut is made before the conversion because a PC character is one byte per column,
      // while in UTF-8 an É takes two and the width would no longer fit.
      const std::string area =
          row(f.row).substr(static_cast<std::size_t>(f.data_column() - 1), static_cast<std::size_t>(f.width));
      append_cp437_as_utf8(values, without_trailing_blanks(area));
      // A blank value gets its bar too, so an empty field shows as two bars in a row and the later
      // values keep their places.
      values += "|";
    }
    return values;
  }

  bool made() const { return fs::exists(machine.path('A', "NEW.ADA")); }

  std::vector<ScreenField> sample_fields_;
};

TEST_F(CsvImportReviewTest, AContactsAppsExport) {
  const std::string text = fixture("contacts_export.csv");
  // Each option it needs is named by the refusal without it.
  const Imported plain = import("PEOPLE", text, {});
  EXPECT_EQ(plain.status, csv_status::data_error);
  EXPECT_EQ(
      plain.said,
      "kor9csv: in.csv line 1: columns 2 \"Middle Name\", 5 \"E-mail Address\", 7 \"Mobile Phone\" name no "
      "field of the display screen (--ignore-unknown skips them)\n");
  // The first refusal speaks of the header alone; the complaints about values appear once the
  // unknown columns are let through.
  const Imported skipping = import("PEOPLE", text, {.ignore_unknown = true});
  EXPECT_EQ(skipping.status, csv_status::data_error);
  // The value is O’Neill: O is byte 1, so the apostrophe starts at byte 2. find is used because
  // the same output also holds the line-break complaint checked next.
  EXPECT_NE(
      skipping.said.find("kor9csv: in.csv line 2: field \"Last Name\": the character U+2019 (\xE2\x80\x99), "
                         "at byte 2 of the value, has no code in the PC character set (--substitute"),
      std::string::npos)
      << skipping.said;
  EXPECT_NE(skipping.said.find("field \"Home Street\": a line break inside the value: a field holds one line "
                               "(--join-lines=TEXT writes TEXT for it)"),
            std::string::npos)
      << skipping.said;
  EXPECT_FALSE(made());

  const Imported taken = import(
      "PEOPLE", text, {.conversion = {.substitute = true, .join_lines = " / "}, .ignore_unknown = true});
  ASSERT_EQ(taken.status, csv_status::ok) << taken.said;
  // The counts agree with the reviewed values: the three line breaks are in two streets and one
  // note, and 1 + 1 + 2 + 1 + 1 makes the 6 characters, with U+2019 in both O'Neill and l'Ile.
  EXPECT_EQ(
      taken.said,
      "kor9csv: in.csv: skipped the columns that name no field of the display screen: 2 \"Middle Name\", 5 "
      "\"E-mail Address\", 7 \"Mobile Phone\"\n"
      "kor9csv: in.csv: 3 line breaks inside values written as ' / '\n"
      "kor9csv: in.csv: 6 characters without a PC code written as others: U+00CE (\xC3\x8E) as I once, "
      "U+2013 (\xE2\x80\x93) as - once, U+2019 (\xE2\x80\x99) as ' twice, U+201C (\xE2\x80\x9C) as \" "
      "once, U+201D (\xE2\x80\x9D) as \" once\n");
  EXPECT_EQ(
      reviewed(contacts_fields, 3),
      (std::vector<std::string>{
          "Ann|O'Neill|Fairweather & Co|01632 960123|12 Mill Lane / Flat 2|Fernhollow|Met at the \"spring "
          "fair\"; prefers e-mail|",
          "Bartholomew|Ashcombe|||Rose Cottage / Church Row|Little Wyck|Keys with the neighbour - / ask "
          "first|",
          "\xC3\x89lise|Marchand|H\xC3\xB4tel de l'Ile|||Saltmere||",
      }));
}

TEST_F(CsvImportReviewTest, ASpreadsheetsSemicolonsInCp1252) {
  const std::string text = fixture("cp1252_semicolons.csv");
  const PcConversion cp1252{.encoding = TextEncoding::cp1252};
  const PcConversion cp1252_substituted{.encoding = TextEncoding::cp1252, .substitute = true};
  const ValueSeparator semicolons{';', true};
  const Imported commas = import("CONTACTS", text, {.conversion = cp1252_substituted});
  EXPECT_NE(commas.said.find("kor9csv: in.csv line 1: with --delimiter=';' the first line names 7 fields\n"),
            std::string::npos)
      << commas.said;
  // rfind with position 0 matches only at the start, so the encoding complaint has to come first
  // in the output.
  const Imported as_utf8 = import("CONTACTS", text, {.separator = semicolons});
  EXPECT_EQ(as_utf8.said.rfind("kor9csv: in.csv line 2: not UTF-8; use --encoding cp1252, ", 0), 0u)
      << as_utf8.said;
  // In Bäckerei „Sonne“ the low quote is at byte 10, since positions count the file's cp1252
  // bytes; in UTF-8 the ä would push it to byte 11.
  const Imported euro = import("CONTACTS", text, {.separator = semicolons, .conversion = cp1252});
  EXPECT_NE(euro.said.find(
                "field \"Company\": the character U+201E (\xE2\x80\x9E), at byte 10 of the value, has no "
                "code in the PC character set (--substitute"),
            std::string::npos)
      << euro.said;
  EXPECT_FALSE(made());

  const Imported taken =
      import("CONTACTS", text, {.separator = semicolons, .conversion = cp1252_substituted});
  ASSERT_EQ(taken.status, csv_status::ok) << taken.said;
  EXPECT_EQ(
      taken.said,
      "kor9csv: in.csv: 7 characters without a PC code written as others: U+2013 (\xE2\x80\x93) as - once, "
      "U+201C (\xE2\x80\x9C) as \" twice, U+201E (\xE2\x80\x9E) as \" twice, U+20AC (\xE2\x82\xAC) as "
      "E twice\n");
  // The euro sign is an E, one byte as every character of a field.
  EXPECT_EQ(reviewed(sample_fields_, 2),
            (std::vector<std::string>{
                "J\xC3\xBCrgen Wei\xC3\x9F|B\xC3\xA4"
                "ckerei \"Sonne\"|Hauptstra\xC3\x9F"
                "e 5|M\xC3\xBCnchen|80331|"
                "089 123456|Rechnung 12,50 E|",
                "Zo\xC3\xAB Lef\xC3\xA8vre||Rue du Four; 3|Lyon|69002||\"Stammkundin\" - 5 E Rabatt|",
            }));
}

TEST_F(CsvImportReviewTest, ATabSeparatedFile) {
  const std::string text = fixture("tabs.tsv");
  const Imported commas = import("CONTACTS", text, {});
  // With commas the whole header is one column, its tabs written as \x09, so the same line gives
  // both an unknown column and seven missing fields.
  EXPECT_EQ(commas.said,
            "kor9csv: in.csv line 1: column 1 \"Name\\x09Company\\x09Street\\x09City\\x09Zip\\x09Phone "
            "#*\\x09Notes\" names no field of the display screen (--ignore-unknown skips it)\n"
            "kor9csv: in.csv line 1: no column for the fields \"Name\", \"Company\", \"Street\", \"City\", "
            "\"Zip\", "
            "\"Phone #*\", \"Notes\" (--allow-missing leaves them blank)\n"
            "kor9csv: in.csv line 1: with --delimiter=tab the first line names 7 fields\n");
  EXPECT_FALSE(made());

  const Imported taken = import("CONTACTS", text, {.separator = {'\t', true}});
  ASSERT_EQ(taken.status, csv_status::ok) << taken.said;
  EXPECT_EQ(taken.said, "");
  // Commas within values are plain text once the tab separates, as in "Barlow, Sons & Co".
  EXPECT_EQ(reviewed(sample_fields_, 2),
            (std::vector<std::string>{
                "Nell Fairweather||3 Quay Road|Saltmere|SM1 2AB|01632 960777|calls after 6, not before|",
                "Ted \"Tiny\" Barlow|Barlow, Sons & Co||Fernhollow||||",
            }));
}

}  // namespace
}  // namespace kor9
