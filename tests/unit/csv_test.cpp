// kor9csv's formats: the CSV and TSV reader, the export of records and the
// import into data file bytes, against what the main program writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "common/formats/data_file_format.h"
#include "csv/csv_export.h"
#include "csv/csv_import.h"
#include "csv/csv_reader.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9 {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The results of one full read. rows and lines run in parallel: lines[i] is the line on which
// rows[i] begins, and problem is empty when the input was read without a fault.
struct Read {
  Rows rows;
  std::vector<int> lines;
  std::string problem;
};

// Drains the reader and keeps the line of each row beside it. The problem is taken after the loop,
// because next returns false both at the end of the input and at a fault; rows read before a fault
// stay in the result.
Read read_all(std::string_view bytes, ValueSeparator separator = ValueSeparator::comma) {
  CsvReader reader(bytes, separator);
  Read read;
  std::vector<std::string> row;
  while (reader.next(row)) {
    read.rows.push_back(row);
    read.lines.push_back(reader.line());
  }
  read.problem = reader.problem();
  return read;
}

TEST(CsvReaderTest, RowsAndValues) {
  const struct {
    const char* name;
    std::string bytes;
    ValueSeparator separator;
    Rows rows;
    std::vector<int> lines;
  } cases[] = {
      {"empty", "", ValueSeparator::comma, {}, {}},
      {"LF and CR LF", "a,b\r\nc,d\n", ValueSeparator::comma, {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"no line end at the end", "a,b", ValueSeparator::comma, {{"a", "b"}}, {1}},
      {"empty values", ",,\n", ValueSeparator::comma, {{"", "", ""}}, {1}},
      {"empty line is one empty value", "a\n\nb\n", ValueSeparator::comma, {{"a"}, {""}, {"b"}}, {1, 2, 3}},
      {"quoted comma and quote", "\"x, \"\"y\"\"\",z\n", ValueSeparator::comma, {{"x, \"y\"", "z"}}, {1}},
      {"quoted line ends",
       "\"one\r\ntwo\nthree\",z\nnext\n",
       ValueSeparator::comma,
       {{"one\r\ntwo\nthree", "z"}, {"next"}},
       {1, 4}},
      {"byte-order mark", "\xEF\xBB\xBFName\n", ValueSeparator::comma, {{"Name"}}, {1}},
      {"a lone CR stays in the value", "a\rb,c\n", ValueSeparator::comma, {{"a\rb", "c"}}, {1}},
      {"separator at the very end", "a,", ValueSeparator::comma, {{"a", ""}}, {1}},
      {"tabs, quotes are characters", "\"a\"\tb,c\r\n", ValueSeparator::tab, {{"\"a\"", "b,c"}}, {1}},
  };
  for (const auto& c : cases) {
    const Read read = read_all(c.bytes, c.separator);
    EXPECT_EQ(read.rows, c.rows) << c.name;
    EXPECT_EQ(read.lines, c.lines) << c.name;
    EXPECT_EQ(read.problem, "") << c.name;
  }
}

TEST(CsvReaderTest, FaultsNameTheLine) {
  const struct {
    std::string bytes;
    std::string problem;
  } cases[] = {
      {"a\n\"open,\nstill open", "line 2: a quoted value is not closed"},
      {"a\nb\n\"c\"d\n", "line 3: text after the closing quote of a value"},
      {"\"x\"\r", "line 1: text after the closing quote of a value"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_all(c.bytes).problem, c.problem) << c.bytes;
}

// NAME 10 bytes, a label, CITY 6, NOTE 8: records of 24 bytes, L = 32.
DisplayScreen people_screen() {
  DisplayScreen screen;
  // The last number of a field is its width in bytes, and 0 makes it a label without data. The
  // blank at the end of "CITY " is deliberate: it shows where a name is kept as it stands and
  // where it is matched without trailing blanks.
  screen.fields = {{"NAME", 1, 1, 10}, {"Label", 2, 1, 0}, {"CITY ", 3, 1, 6}, {"NOTE", 4, 1, 8}};
  screen.total_width = 24;
  screen.header_field_count = 4;
  return screen;
}

// Exports the header and then the records of the people screen as one string. Callers give just
// the part of a record that matters to them.
std::string exported(const std::vector<std::string>& records, ExportOptions options = {}) {
  const DisplayScreen screen = people_screen();
  const CsvExport csv(screen, options);
  std::string out;
  csv.append_header(out);
  for (std::string record : records) {
    // Pads to the record length of 32, past the 24 bytes of data, so "" becomes a wholly blank
    // record. The loop variable is a copy, which leaves the caller's record unchanged.
    record.resize(32, ' ');
    csv.append_record(out, record);
  }
  return out;
}

// Blanks at the end of a field go and those at its start stay: "  x \x01" keeps its two. The PC
// byte 0x82 becomes the two UTF-8 bytes of an accented e. With tabs nothing is quoted, and a tab
// byte inside a field comes out as the PC set's circle, so it cannot pass for a separator.
TEST(CsvExportTest, ValuesAsRfc4180Utf8) {
  // Each record as stored: NAME in 10 bytes, CITY in 6, NOTE in 8.
  const std::vector<std::string> records = {
      std::string("Smith, J. ") + "Leeds " + "\"hi\" x  ",
      "",
      std::string("Caf\x82      ") + "\xC9\xCD\xBB   " + "  x \x01",
  };
  const std::string header = "NAME,CITY ,NOTE\r\n";
  const std::string smith = "\"Smith, J.\",Leeds,\"\"\"hi\"\" x\"\r\n";
  const std::string cafe = "Caf\xC3\xA9,\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97,  x \xE2\x98\xBA\r\n";
  EXPECT_EQ(exported(records), header + smith + ",,\r\n" + cafe);
  // The second record is blank: by default it gives the row ",,", and with skip_blank no row.
  EXPECT_EQ(exported(records, {.skip_blank = true}), header + smith + cafe);
  EXPECT_EQ(exported({std::string("a,b\"      ") + "c\t    "}, {.separator = ValueSeparator::tab}),
            "NAME\tCITY \tNOTE\r\na,b\"\tc\xE2\x97\x8B\t\r\n");
}

// The expected file is built by the scenario helper rather than by the importer, so the two are
// checked against one another.
std::string people_file(const std::vector<std::string>& records) {
  return testing::data_file_bytes("PEOPLE", 32, records);
}

// Imports against the people screen. "in.csv" is the name that opens the refusal messages.
ReadResult<std::string> imported(std::string_view csv, ValueSeparator separator = ValueSeparator::comma) {
  return import_data_file(people_screen(), {csv, "in.csv", separator}, {"PEOPLE", "03-15-1985"});
}

// Values land at their field's place whatever the column order: NAME at byte 0, CITY at 10, NOTE
// at 16. Blanks around a value go before its length matters, so "  Leeds  " with 9 characters fits
// the 6 of CITY. A row of empty values still takes up a record.
TEST(CsvImportTest, MakesTheFileTheMainProgramWrites) {
  const struct {
    const char* name;
    std::string csv;
    std::vector<std::string> records;
    ValueSeparator separator = ValueSeparator::comma;
  } cases[] = {
      {"columns in any order", "NOTE,NAME,CITY \r\nn1,Ann,Leeds\r\n", {"Ann       Leeds n1"}},
      {"a header only: the bare header", "NAME,CITY ,NOTE\n", {}},
      {"names without trailing blanks", "NAME,CITY,NOTE\nAnn,York,\n", {"Ann       York"}},
      {"byte-order mark", "\xEF\xBB\xBFNAME,CITY ,NOTE\nAnn,,\n", {"Ann"}},
      {"quotes, commas, blanks",
       "NAME,CITY ,NOTE\n\"Smith, J.\",  Leeds  ,\"\"\"hi\"\"\"\n",
       {"Smith, J. Leeds \"hi\""}},
      {"a row of empty values is a blank record", "NAME,CITY ,NOTE\n,,\nBo,,\n", {"", "Bo"}},
      {"PC characters",
       "NAME,CITY ,NOTE\nCaf\xC3\xA9,\xE2\x95\x94\xE2\x95\x90,\xE2\x98\xBA\n",
       {"Caf\x82      \xC9\xCD    \x01"}},
      {"tab-separated", "NAME\tCITY \tNOTE\n\"A\"\t,\t\n", {"\"A\"       ,"}, ValueSeparator::tab},
  };
  for (const auto& c : cases) {
    const ReadResult<std::string> bytes = imported(c.csv, c.separator);
    ASSERT_TRUE(bytes) << c.name << ": " << bytes.reason;
    EXPECT_EQ(*bytes, people_file(c.records)) << c.name;
  }
}

// Positions count from 1: in "5 " followed by the euro sign, the sign begins at byte 3. A value
// with a line end inside is reported at the line where its row begins.
TEST(CsvImportTest, RefusalsNameTheLineAndTheField) {
  const struct {
    const char* name;
    std::string csv;
    std::string reason;
  } cases[] = {
      {"empty", "", "in.csv is empty: the first line names the fields"},
      {"unknown column", "NAME,CITY,NOTE,AGE\n",
       "in.csv line 1: column 4 \"AGE\" names no field of the display screen"},
      {"missing column", "NAME,NOTE\n", "in.csv line 1: no column for the field \"CITY \""},
      {"label", "NAME,CITY,NOTE,Label\n",
       "in.csv line 1: column \"Label\" names a label, which holds no data"},
      {"twice", "NAME,CITY,NOTE,NAME\n", "in.csv line 1: field \"NAME\" is named twice"},
      {"too long", "NAME,CITY,NOTE\nAnn,Leeds,\nBob,Middlesbrough,\n",
       "in.csv line 3: field \"CITY \": 13 characters, the field holds 6"},
      {"no PC code", "NAME,CITY,NOTE\n5 \xE2\x82\xAC,,\n",
       "in.csv line 2: field \"NAME\": a character without a code in the PC character set, at byte 3 of the "
       "value"},
      {"not UTF-8", "NAME,CITY,NOTE\n\xFF,,\n",
       "in.csv line 2: field \"NAME\": a character without a code in the PC character set, at byte 1 of the "
       "value"},
      {"line end in a value", "NAME,CITY,NOTE\nAnn,York,\"two\nlines\"\n",
       "in.csv line 2: field \"NOTE\": a line end inside the value: a field holds one line"},
      {"values missing", "NAME,CITY,NOTE\nAnn,York\n",
       "in.csv line 2: 2 values, the first line names 3 fields"},
      {"unclosed quote", "NAME,CITY,NOTE\n\"Ann,,\n", "in.csv line 2: a quoted value is not closed"},
  };
  for (const auto& c : cases) {
    const ReadResult<std::string> bytes = imported(c.csv);
    EXPECT_FALSE(bytes) << c.name;
    EXPECT_EQ(bytes.reason, c.reason) << c.name;
  }
}

TEST(CsvImportTest, AtMostTheRecordsADataFileHolds) {
  std::string csv = "NAME,CITY,NOTE\n";
  for (int i = 0; i < kMaxRecordNumber - 1; ++i) csv += "a,b,c\n";
  ASSERT_TRUE(imported(csv));
  csv += "a,b,c\n";
  EXPECT_EQ(imported(csv).reason, "in.csv line 32768: a data file holds at most 32766 records");
}

// Binary mode keeps line ends and control bytes as stored, which a comparison byte for byte needs.
// A file that cannot be opened gives an empty string, not an error.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CsvRoundTripTest, TheSampleDataFileComesBackByteForByte) {
  const std::filesystem::path samples(KOR9_SAMPLES_DIR);
  const std::string data = read_file(samples / "A" / "CONTACTS.ADA");
  const ReadResult<DataFileHeader> header = decode_data_file_header(data, data.size());
  ASSERT_TRUE(header) << header.reason;
  const ReadResult<DisplayScreen> screen = read_form_screen(read_file(samples / "A" / "CONTACTS.dsp"));
  ASSERT_TRUE(screen) << screen.reason;

  const int length = header->record_length;
  const CsvExport csv(*screen, {});
  std::string text;
  csv.append_header(text);
  // Starts at record 2, the first with data, and includes the last. Blank records are exported
  // too, since leaving them out would make the file that comes back shorter.
  for (int n = 2; n <= nearest_record_number(header->last_record_number); ++n)
    csv.append_record(
        text, std::string_view(data).substr(record_offset(n, length), static_cast<std::size_t>(length)));

  // The first ten characters of the stamp are the date, in the form 03-15-1985. It is passed back
  // in with the screen's name so that the new header can equal the old one.
  const std::string date = header->creation_stamp.substr(0, 10);
  const ReadResult<std::string> back =
      import_data_file(*screen, {text, "contacts.csv"}, {header->display_screen_name, date});
  ASSERT_TRUE(back) << back.reason;
  EXPECT_EQ(*back, data);
}

}  // namespace
}  // namespace kor9
