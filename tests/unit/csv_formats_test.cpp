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

// What a whole reading gave. rows and lines run in parallel, lines holding the line on which the
// row at the same index begins; problem is empty when the text was read to its end.
struct Read {
  Rows rows;
  std::vector<int> lines;
  std::string problem;
};

// Calls next until it returns false, which happens both at the end of the text and at a fault.
// Only problem() tells the two apart, so it is asked after the loop. Rows read before a fault are
// kept.
Read read_all(std::string_view bytes, ValueSeparator separator = ValueSeparator::comma) {
  CsvReader reader(bytes, separator);
  Read read;
  std::vector<std::string> row;
  while (reader.next(row)) {
    // Copied, not moved, because the next call fills the same vector again.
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
      {"another byte, with quotes", "\"a;b\";c,d\n", {';', true}, {{"a;b", "c,d"}}, {1}},
      {"tabs with quotes", "\"a\tb\"\tc\n", {'\t', true}, {{"a\tb", "c"}}, {1}},
  };
  for (const auto& c : cases) {
    const Read read = read_all(c.bytes, c.separator);
    EXPECT_EQ(read.rows, c.rows) << c.name;
    EXPECT_EQ(read.lines, c.lines) << c.name;
    // Without this check a reading that broke off after the expected rows would pass.
    EXPECT_EQ(read.problem, "") << c.name;
  }
}

// An unclosed quote is reported at the line where it opens, not at the end of the text where it is
// noticed. A CR without LF is no line end, so behind a closing quote it counts as text.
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

// A screen of these fields, its header as the designer writes it.
DisplayScreen screen_of(std::vector<ScreenField> fields) {
  DisplayScreen screen;
  screen.fields = std::move(fields);
  // Sums the fields just stored, so it has to come after the line above.
  screen.total_width = screen.sum_of_widths();
  screen.header_field_count = static_cast<int>(screen.fields.size());
  return screen;
}

// NAME 10 bytes, a label, CITY 6, NOTE 8: records of 24 bytes, L = 32.
DisplayScreen people_screen() {
  // The label has width 0 and takes no bytes, so NAME lies at 0 to 9, CITY at 10 to 15 and NOTE at
  // 16 to 23; the rest of the 32 is blank. "CITY " ends in a blank here, yet a header may say
  // "CITY" or "CITY ".
  return screen_of({{"NAME", 1, 1, 10}, {"Label", 2, 1, 0}, {"CITY ", 3, 1, 6}, {"NOTE", 4, 1, 8}});
}

// Exports the header and then the records in order. A record is taken by value because it is
// changed before use.
std::string exported(const std::vector<std::string>& records, ExportOptions options = {}) {
  const DisplayScreen screen = people_screen();
  const CsvExport csv(screen, options);
  std::string out;
  csv.append_header(out);
  for (std::string record : records) {
    // Pads to the full record length, so a test may leave out trailing blanks; "" becomes a wholly
    // blank record.
    record.resize(32, ' ');
    csv.append_record(out, record);
  }
  return out;
}

// Trailing blanks of a field are dropped and leading ones kept, as the NOTE of the third record
// shows.
TEST(CsvExportTest, ValuesAsRfc4180Utf8) {
  // Each record as stored: NAME in 10 bytes, CITY in 6, NOTE in 8.
  const std::vector<std::string> records = {
      std::string("Smith, J. ") + "Leeds " + "\"hi\" x  ",
      "",
      std::string("Caf\x82      ") + "\xC9\xCD\xBB   " + "  x \x01",
  };
  const std::string header = "NAME,CITY,NOTE\r\n";
  // The comma puts the name in quotes; in the NOTE the quotes around hi are doubled and the whole
  // value is quoted again.
  const std::string smith = "\"Smith, J.\",Leeds,\"\"\"hi\"\" x\"\r\n";
  // Stored bytes are PC characters and come out as UTF-8: 82 is é, C9 CD BB are three box-drawing
  // characters, and 01 is the smiling face, not a control.
  const std::string cafe = "Caf\xC3\xA9,\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97,  x \xE2\x98\xBA\r\n";
  // A blank record still gives a row, two commas for three empty values, unless skip_blank is set
  // as in the next check.
  EXPECT_EQ(exported(records), header + smith + ",,\r\n" + cafe);
  EXPECT_EQ(exported(records, {.skip_blank = true}), header + smith + cafe);
  // Tab-separated output has no quoting: the quote stays bare and rows end in LF alone. A tab
  // stored in a field is written as the PC picture of code 9, a circle, so it cannot split the
  // column.
  EXPECT_EQ(exported({std::string("a,b\"      ") + "c\t    "}, {.separator = ValueSeparator::tab}),
            "NAME\tCITY\tNOTE\na,b\"\tc\xE2\x97\x8B\t\n");
}

// The expected bytes are built by a helper apart from the import, so both sides must agree on the
// name, the record length of 32 and the date that imported passes.
std::string people_file(const std::vector<std::string>& records) {
  return testing::data_file_bytes("PEOPLE", 32, records);
}

// Takes the source by value so that a case sets just the options it is about; text and name are
// filled in here and overwrite what the case gave.
ImportResult imported(std::string_view csv, ImportSource source = {}) {
  source.text = csv;
  source.name = "in.csv";
  return import_data_file(people_screen(), source, {"PEOPLE", "03-15-1985"});
}

// The problems of an import, one a line, and the count of those not said.
std::string said(const ImportResult& result) {
  std::string text;
  for (const std::string& problem : result.problems) text += problem + "\n";
  if (result.unreported > 0) text += "and " + std::to_string(result.unreported) + " more\n";
  return text;
}

// Columns are matched by name, so their order is free. A text of three UTF-8 bytes may become one
// stored byte: two box characters fill 2 of CITY's 6 places and four blanks follow.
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
    const ImportResult result = imported(c.csv, {.separator = c.separator});
    // Stops the test at the first refused case and prints its problems, since comparing the bytes
    // would say nothing about the cause.
    ASSERT_TRUE(result) << c.name << ": " << said(result);
    EXPECT_EQ(result.bytes, people_file(c.records)) << c.name;
  }
}

// Every problem is said, each naming its line (and the field), and no file
// is made.
TEST(CsvImportTest, RefusalsNameTheLineAndTheField) {
  const struct {
    const char* name;
    std::string csv;
    std::string said;
  } cases[] = {
      {"empty", "", "in.csv is empty: the first line names the fields\n"},
      {"unknown column", "NAME,CITY,NOTE,AGE\n",
       "in.csv line 1: column 4 \"AGE\" names no field of the display screen (--ignore-unknown skips it)\n"},
      {"unknown columns, their controls shown", "NAME,CITY,NOTE,AGE,\x1B]0;X\x07\n",
       "in.csv line 1: columns 4 \"AGE\", 5 \"\\x1b]0;X\\x07\" name no field of the display screen "
       "(--ignore-unknown skips them)\n"},
      {"missing column", "NAME,NOTE\n",
       "in.csv line 1: no column for the field \"CITY\" (--allow-missing leaves it blank)\n"},
      {"label", "NAME,CITY,NOTE,Label\n",
       "in.csv line 1: column 4 \"Label\" names a label, which holds no data\n"},
      {"twice", "NAME,CITY,NOTE,name\n", "in.csv line 1: columns 1 and 4 both name the field \"NAME\"\n"},
      {"every header problem", "NAME,AGE,Label\n",
       "in.csv line 1: column 2 \"AGE\" names no field of the display screen (--ignore-unknown skips it)\n"
       "in.csv line 1: column 3 \"Label\" names a label, which holds no data\n"
       "in.csv line 1: no column for the fields \"CITY\", \"NOTE\" (--allow-missing leaves them blank)\n"},
      {"too long", "NAME,CITY,NOTE\nAnn,Leeds,\nBob,Middlesbrough,\n",
       "in.csv line 3: field \"CITY\": 13 characters, the field holds 6\n"},
      {"no PC code", "NAME,CITY,NOTE\n5 \xE2\x82\xAC,,\n",
       "in.csv line 2: field \"NAME\": the character U+20AC (\xE2\x82\xAC), at byte 3 of the value, has no "
       "code in the PC character set (--substitute writes the nearest one, --replace CHAR writes CHAR)\n"},
      {"a control character", "NAME,CITY,NOTE\n\x07,,\n",
       "in.csv line 2: field \"NAME\": the character U+0007, at byte 1 of the value, has no code in the PC "
       "character set (--substitute writes the nearest one, --replace CHAR writes CHAR)\n"},
      {"a tab", "NAME,CITY,NOTE\n\"a\tb\",,\n",
       "in.csv line 2: field \"NAME\": a tab inside the value, which has no place in a field (--substitute "
       "writes a blank for it)\n"},
      {"not UTF-8", "NAME,CITY,NOTE\nA,\xFF,\n",
       "in.csv line 2: not UTF-8; use --encoding cp1252, latin1, iso-8859-15 or cp437\n"},
      {"line break in a value", "NAME,CITY,NOTE\nAnn,York,\"two\nlines\"\n",
       "in.csv line 2: field \"NOTE\": a line break inside the value: a field holds one line "
       "(--join-lines=TEXT "
       "writes TEXT for it)\n"},
      {"values missing", "NAME,CITY,NOTE\nAnn,York\n",
       "in.csv line 2: 2 values, the first line names 3 fields\n"},
      {"unclosed quote", "NAME,CITY,NOTE\n\"Ann,,\n", "in.csv line 2: a quoted value is not closed\n"},
      {"each bad line once, with all its fields",
       "NAME,CITY,NOTE\nAnn,,\nToo long a name,Middlesbrough,\nBo,,\nx\n",
       "in.csv line 3: field \"NAME\": 15 characters, the field holds 10; field \"CITY\": 13 characters, the "
       "field holds 6\nin.csv line 5: 1 values, the first line names 3 fields\n"},
      {"the bad lines, then the broken quote that ends the reading",
       "NAME,CITY,NOTE\n\xFF,,\n\"a\"b,,\nnever read,,,\n",
       "in.csv line 2: not UTF-8; use --encoding cp1252, latin1, iso-8859-15 or cp437\n"
       "in.csv line 3: text after the closing quote of a value\n"},
  };
  for (const auto& c : cases) {
    const ImportResult result = imported(c.csv);
    EXPECT_FALSE(result) << c.name;
    EXPECT_EQ(said(result), c.said) << c.name;
    // A refused import gives no bytes at all, not the records that were good.
    EXPECT_EQ(result.bytes, "") << c.name;
  }
}

TEST(CsvImportTest, TheFirstTwentyProblemsAreSaidAndTheRestCounted) {
  std::string many = "NAME,CITY,NOTE\n";
  for (int i = 0; i < 25; ++i) many += "a,b\n";
  const ImportResult result = imported(many);
  // Has to hold before back() is called, which needs a list that is not empty.
  ASSERT_EQ(result.problems.size(), kReportedProblems);
  EXPECT_EQ(result.problems.back(), "in.csv line 21: 2 values, the first line names 3 fields");
  EXPECT_EQ(result.unreported, 5);
}

// A screen whose labels end in colons, two of whose names differ in letter
// case alone.
DisplayScreen labelled_screen() {
  // Widths 4, 4, 2 and 2 lay out the record "Ann 1   a b" as "Ann ", "1   ", "a " and "b ".
  return screen_of({{"Name: ", 1, 1, 4}, {"Phone #: ", 2, 1, 4}, {"Note", 3, 1, 2}, {"NOTE ", 4, 1, 2}});
}

// A column may give the whole name, or the name without its closing colon and blanks, and letter
// case is disregarded where just one field then fits. "note" fits two fields and is refused, even
// though "NOTE " has a column of its own. "Phone" does not fit "Phone #": a part of a name is not
// enough.
TEST(CsvImportTest, AHeaderNamesFieldsAsOtherToolsWriteThem) {
  const struct {
    std::string header;
    std::string said;  // empty: accepted
  } cases[] = {
      {"Name,Phone #,Note,NOTE ", ""},
      {"Name: ,Phone #: ,Note,NOTE ", ""},  // the whole names
      {"name,PHONE #:,Note,NOTE", ""},      // unique without regard to letter case; a bare name
      {"Name,Phone #,note,NOTE ",
       "in.csv line 1: column 3 \"note\" could name the field \"Note\" or \"NOTE \": name it whole\n"
       "in.csv line 1: no column for the field \"Note\" (--allow-missing leaves it blank)\n"},
      {"Name,Phone,Note,NOTE ",
       "in.csv line 1: column 2 \"Phone\" names no field of the display screen (--ignore-unknown skips it)\n"
       "in.csv line 1: no column for the field \"Phone #\" (--allow-missing leaves it blank)\n"},
  };
  for (const auto& c : cases) {
    const ImportResult result = import_data_file(
        labelled_screen(), {.text = c.header + "\nAnn,1,a,b\n", .name = "in.csv"}, {"LABELS", "03-15-1985"});
    EXPECT_EQ(said(result), c.said) << c.header;
    if (c.said.empty()) {
      EXPECT_EQ(result.bytes, testing::data_file_bytes("LABELS", 32, {"Ann 1   a b"})) << c.header;
    }
  }
}

// The notices of an import, one a line.
std::string noticed(const ImportResult& result) {
  std::string text;
  for (const std::string& notice : result.notices) text += notice + "\n";
  return text;
}

// Closing words shared by several expected messages. It must stay above conversion_cases, which
// joins it to other text while being initialised.
const std::string no_pc_code_options =
    "has no code in the PC character set (--substitute writes the nearest one, --replace CHAR writes CHAR)\n";

// Conversions of a value, and what each makes of it.
const PcConversion as_utf8{};
const PcConversion as_latin1{.encoding = TextEncoding::latin1};
const PcConversion as_cp1252{.encoding = TextEncoding::cp1252};
// Without substitute the curly quotes of this encoding are refused; with it they become plain
// ones.
const PcConversion as_cp1252_substituting{.encoding = TextEncoding::cp1252, .substitute = true};
const PcConversion as_iso8859_15{.encoding = TextEncoding::iso8859_15};
const PcConversion as_cp437{.encoding = TextEncoding::cp437};
const PcConversion as_iso8859_15_substituting{.encoding = TextEncoding::iso8859_15, .substitute = true};
const PcConversion replacing{.replacement = '?'};
// The replacement is a byte of the PC set and is stored as it is. The notice shows it as its
// character, a black square.
const PcConversion as_latin1_replacing{.encoding = TextEncoding::latin1, .replacement = '\xFE'};
const PcConversion substituting{.substitute = true};
// The nearest character is tried first and the replacement serves where there is none: curly
// quotes become ', a snowman becomes #.
const PcConversion substituting_or_replacing{.substitute = true, .replacement = '#'};
const PcConversion joining_lines{.join_lines = "|"};

// One value sent through the import as NAME. A text in said means the import is refused, and
// stored is then not looked at.
struct ConversionCase {
  const char* name;
  // Bytes in the encoding that conversion names, whereas stored holds PC bytes. The test puts the
  // value between quotes, so it must not contain a double quote itself.
  std::string value;  // of the field NAME
  PcConversion conversion;
  std::string stored;  // the record's NAME, when accepted
  std::string said{};
  std::string noticed{};
};

// Widths are checked after conversion: the ligature becomes "fi", which with nine digits makes 11
// characters for 10 places. A CR LF pair is one line break, so "a\r\nb\nc\rd" has three. Notices
// count occurrences and list the characters by code: two curly quotes and two euro signs are 4
// characters in three entries. Bytes that are not UTF-8 are refused even when substitute and
// replacement are both set.
const ConversionCase conversion_cases[] = {
    {"UTF-8", "Caf\xC3\xA9 \xE2\x96\x91", as_utf8, "Caf\x82 \xB0"},
    {"Latin-1", "Caf\xE9 \xBD", as_latin1, "Caf\x82 \xAB"},
    {"Latin-1 without a PC code", "\xA9", as_latin1, "",
     "in.csv line 2: field \"NAME\": the character U+00A9 (\xC2\xA9), at byte 1 of the value, " +
         no_pc_code_options},
    {"cp1252", "Caf\xE9 \x83", as_cp1252, "Caf\x82 \x9F"},
    {"cp1252's curly quotes", "\x93Hi\x94", as_cp1252, "",
     "in.csv line 2: field \"NAME\": the character U+201C (\xE2\x80\x9C), at byte 1 of the value, " +
         no_pc_code_options},
    {"cp1252 substituted",
     "\x93"
     "Caf\xE9\x94 \x80\x80",
     as_cp1252_substituting, "\"Caf\x82\" EE", "",
     "in.csv: 4 characters without a PC code written as others: U+201C (\xE2\x80\x9C) as \" once, U+201D "
     "(\xE2\x80\x9D) as \" once, U+20AC (\xE2\x82\xAC) as E twice\n"},
    {"cp1252's undefined bytes are controls", "\x81", as_cp1252_substituting, "?", "",
     "in.csv: 1 character without a PC code written as others: U+0081 as ? once\n"},
    {"ISO 8859-15", "\xBC\xE9 \xA4", as_iso8859_15, "",
     "in.csv line 2: field \"NAME\": the character U+0152 (\xC5\x92), at byte 1 of the value, " +
         no_pc_code_options},
    {"ISO 8859-15 substituted", "\xBCuvre \xA4", as_iso8859_15_substituting, "OEuvre E", "",
     "in.csv: 2 characters without a PC code written as others: U+0152 (\xC5\x92) as OE once, U+20AC "
     "(\xE2\x82\xAC) as E once\n"},
    {"the PC set itself", "Caf\x82 \x01\x7F", as_cp437, "Caf\x82 \x01\x7F"},
    {"the PC set's byte 0", std::string("a\0", 2), as_cp437, "",
     "in.csv line 2: field \"NAME\": the character U+0000, at byte 2 of the value, " + no_pc_code_options},
    {"Latin-1 read as UTF-8", "Caf\xE9", as_utf8, "",
     "in.csv line 2: not UTF-8; use --encoding cp1252, latin1, iso-8859-15 or cp437\n"},
    {"replaced", "5 \xE2\x82\xAC, \xF0\x9F\x98\x80", replacing, "5 ?, ?", "",
     "in.csv: 2 characters without a PC code written as others: U+20AC (\xE2\x82\xAC) as ? once, U+1F600 "
     "(\xF0\x9F\x98\x80) as ? once\n"},
    {"replaced in Latin-1", "\x80\xA9", as_latin1_replacing, "\xFE\xFE", "",
     "in.csv: 2 characters without a PC code written as others: U+0080 as \xE2\x96\xA0 once, U+00A9 "
     "(\xC2\xA9) as \xE2\x96\xA0 once\n"},
    {"substituted, the replacement where nothing is near", "\xE2\x80\x98x\xE2\x80\x99\t\xE2\x98\x83",
     substituting_or_replacing, "'x' #", "",
     "in.csv: 4 characters without a PC code written as others: U+0009 as a blank once, U+2018 "
     "(\xE2\x80\x98) "
     "as ' once, U+2019 (\xE2\x80\x99) as ' once, U+2603 (\xE2\x98\x83) as # once\n"},
    {"what is written counts in the width",
     "\xEF\xAC\x81"
     "012345678",
     substituting, "", "in.csv line 2: field \"NAME\": 11 characters, the field holds 10\n"},
    {"no UTF-8 is not replaced", "\xFF", substituting_or_replacing, "",
     "in.csv line 2: not UTF-8; use --encoding cp1252, latin1, iso-8859-15 or cp437\n"},
    {"line breaks joined", "a\r\nb\nc\rd", joining_lines, "a|b|c|d", "",
     "in.csv: 3 line breaks inside values written as '|'\n"},
    {"leading blanks dropped", "  Ann", as_utf8, "Ann", "",
     "in.csv: the leading blanks of 1 value dropped, as every record of a data file drops them (the first: "
     "line 2, field \"NAME\")\n"},
};
TEST(CsvImportTest, EncodingsAndWhatIsWrittenForCharactersWithoutAPcCode) {
  for (const ConversionCase& c : conversion_cases) {
    // The quotes keep tabs and line breaks inside the value, so they reach the conversion and do
    // not split the row.
    const ImportResult result =
        imported("NAME,CITY,NOTE\n\"" + c.value + "\",,\n", {.conversion = c.conversion});
    EXPECT_EQ(said(result), c.said) << c.name;
    EXPECT_EQ(noticed(result), c.noticed) << c.name;
    // A refused case has no file to compare.
    if (c.said.empty()) {
      EXPECT_EQ(result.bytes, people_file({c.stored})) << c.name;
    }
  }
  // The PC's own text files end at a byte 26.
  EXPECT_EQ(imported("NAME,CITY,NOTE\r\nCaf\x82,,\r\n\x1A", {.conversion = as_cp437}).bytes,
            people_file({"Caf\x82"}));
  // The header is read in the same encoding.
  const ImportResult latin = imported("NAME,CITY,NOTE\xA0\n,,\n", {.conversion = as_latin1});
  // Byte A0 is a no-break space in Latin-1. It is not dropped like a trailing blank, so the column
  // fits no field and NOTE counts as missing too. The message shows it in UTF-8, as C2 A0.
  EXPECT_EQ(said(latin),
            "in.csv line 1: column 3 \"NOTE\xC2\xA0\" names no field of the display screen (--ignore-unknown "
            "skips it)\n"
            "in.csv line 1: no column for the field \"NOTE\" (--allow-missing leaves it blank)\n");
  // A header that cannot be decoded gives this one problem; no missing column is reported after
  // it.
  EXPECT_EQ(said(imported("NAME,CITY,N\xC9TE\n")),
            "in.csv line 1: not UTF-8; use --encoding cp1252, latin1, iso-8859-15 or cp437\n");
}

// Two values count here, " Leeds" and "  Bo", the latter once although it has two leading blanks.
// The values that are nothing but blanks are not counted.
TEST(CsvImportTest, LeadingBlanksAreCountedOnceAValue) {
  const ImportResult result = imported("NAME,CITY,NOTE\nAnn, Leeds,\n  Bo,,  \n , ,x\n");
  ASSERT_TRUE(result) << said(result);
  // In the third record NAME and CITY are blank, so 16 blanks stand before the x of NOTE.
  EXPECT_EQ(result.bytes, people_file({"Ann       Leeds", "Bo", "                x"}));
  // Blank values are padding: nothing of them is lost.
  EXPECT_EQ(
      noticed(result),
      "in.csv: the leading blanks of 2 values dropped, as every record of a data file drops them (the first: "
      "line 2, field \"CITY\")\n");
}

// Skipping covers names that fit no field and nothing more: a label is still refused, and so is a
// header in which no field is left. The skipped columns are listed in a notice with their numbers
// in the file.
TEST(CsvImportTest, UnknownColumnsAreSkippedWhenAsked) {
  const struct {
    std::string csv;
    std::string said;
    std::string noticed;
  } cases[] = {
      {"AGE,NAME,CITY,NOTE,\"E-mail\"\n31,Ann,York,n,a@b\n", "",
       "in.csv: skipped the columns that name no field of the display screen: 1 \"AGE\", 5 \"E-mail\"\n"},
      // Their values are not read, whatever they hold.
      {"NAME,CITY,NOTE,X\nAnn,York,n,\"\xFF\n\"\n", "",
       "in.csv: skipped the columns that name no field of the display screen: 4 \"X\"\n"},
      {"AGE,X\n31,y\n",
       "in.csv line 1: no column for the fields \"NAME\", \"CITY\", \"NOTE\" (--allow-missing leaves them "
       "blank)\n"
       "in.csv line 1: the first line names no field of the display screen\n",
       ""},
      {"NAME,CITY,NOTE,Label\n", "in.csv line 1: column 4 \"Label\" names a label, which holds no data\n",
       ""},
  };
  for (const auto& c : cases) {
    const ImportResult result = imported(c.csv, {.ignore_unknown = true});
    EXPECT_EQ(said(result), c.said) << c.csv;
    EXPECT_EQ(noticed(result), c.noticed) << c.csv;
    if (c.said.empty()) {
      // The accepted cases all describe the same record, wherever the skipped columns stand.
      EXPECT_EQ(result.bytes, people_file({"Ann       York  n"})) << c.csv;
    }
  }
}

// When the separator is to be told, comma, semicolon and tab are each tried on the first line, and
// the one that yields names of fields is taken. "NAME;CITY,NOTE" gives one name with a comma
// (NOTE) and one with a semicolon (NAME), so the choice is refused. A bar is not among the three
// and has to be given.
TEST(CsvImportTest, TheDelimiterGivenOrToldByTheFirstLine) {
  // The comma inside NOTE makes a wrong choice visible: where the value is quoted, the quotes must
  // be honoured, and with a bar the comma must not split it.
  const std::string record = "Ann       York  n,1";
  // Stands in the separator member while separator_from_header is set, when the header decides.
  constexpr ValueSeparator told{};  // --delimiter=auto
  const struct {
    const char* name;
    std::string csv;
    std::optional<ValueSeparator> separator;  // nothing: told
    std::string said;                         // empty: the record above
    // Lets the header pass with columns that are unknown or missing. The tab case is refused all
    // the same, as no column names a field, and the message then points to the separator that
    // would fit.
    bool columns_may_be_left = false;         // --ignore-unknown --allow-missing
  } cases[] = {
      {"semicolons", "NAME;CITY;NOTE\nAnn;York;\"n,1\"\n", ValueSeparator{';', true}, ""},
      {"a bar", "NAME|CITY|NOTE\nAnn|York|n,1\n", ValueSeparator{'|', true}, ""},
      {"told: semicolons", "NAME;CITY;NOTE\nAnn;York;\"n,1\"\n", {}, ""},
      {"told: tabs, with quotes", "NAME\tCITY\tNOTE\nAnn\tYork\t\"n,1\"\n", {}, ""},
      {"told: commas, semicolons in a name",
       "NAME,\"CITY\",NOTE,\"X;Y;Z\"\nAnn,York,\"n,1\",\n",
       {},
       "",
       true},
      {"told: none names a field",
       "A;B\n",
       {},
       "in.csv line 1: --delimiter=auto: neither ',' nor ';' nor a tab splits the first line into a column "
       "name "
       "of the display screen\n"},
      {"told: two split it alike",
       "NAME;CITY,NOTE\n",
       {},
       "in.csv line 1: --delimiter=auto: more than one of ',', ';' and a tab split the first line into 1 "
       "column "
       "names; --delimiter=C names the one\n"},
      {"read with commas, separated by semicolons", "NAME;CITY;NOTE\nAnn;York;n\n", ValueSeparator::comma,
       "in.csv line 1: column 1 \"NAME;CITY;NOTE\" names no field of the display screen (--ignore-unknown "
       "skips "
       "it)\n"
       "in.csv line 1: no column for the fields \"NAME\", \"CITY\", \"NOTE\" (--allow-missing leaves them "
       "blank)\n"
       "in.csv line 1: with --delimiter=';' the first line names 3 fields\n"},
      {"read with commas, separated by tabs", "NAME\tCITY\tNOTE\n", ValueSeparator::comma,
       "in.csv line 1: with --delimiter=tab the first line names 3 fields\n", true},
  };
  for (const auto& c : cases) {
    // A case without a separator sets separator_from_header, and one with a separator clears it,
    // so the two members never contradict each other.
    const ImportResult result = imported(c.csv, {.separator = c.separator.value_or(told),
                                                 .separator_from_header = !c.separator,
                                                 .allow_missing = c.columns_may_be_left,
                                                 .ignore_unknown = c.columns_may_be_left});
    EXPECT_EQ(said(result), c.said) << c.name;
    if (c.said.empty()) {
      EXPECT_EQ(result.bytes, people_file({record})) << c.name;
    }
  }
}

// With NOTE as the one column, an empty line is a row of one empty value. It therefore matches the
// header and becomes a blank record.
TEST(CsvImportTest, MissingColumnsAreBlankWhenAllowed) {
  const struct {
    std::string csv;
    std::vector<std::string> records;
  } cases[] = {
      {"NOTE\nn1\n\n", {"                n1", ""}},
      {"CITY\n", {}},
      {"NAME,NOTE,CITY\nAnn,n,York\n", {"Ann       York  n"}},
  };
  for (const auto& c : cases) {
    const ImportResult result = imported(c.csv, {.allow_missing = true});
    ASSERT_TRUE(result) << c.csv << ": " << said(result);
    EXPECT_EQ(result.bytes, people_file(c.records)) << c.csv;
  }
}

TEST(CsvImportTest, AtMostTheRecordsADataFileHolds) {
  std::string csv = "NAME,CITY,NOTE\n";
  for (int i = 0; i < kMaxRecordNumber - 1; ++i) csv += "a,b,c\n";
  ASSERT_TRUE(imported(csv));
  csv += "a,b,c\n";
  EXPECT_EQ(said(imported(csv)), "in.csv line 32768: a data file holds at most 32766 records\n");
}

// Opened as binary, so that line ends and a byte 26 arrive unchanged on every platform. A file
// that cannot be opened gives an empty string and no error; the checks on what is decoded from it
// have to catch that.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Exports the records of a real data file and imports the text again, with the screen read from
// its form file. Equal bytes mean that neither direction loses or changes anything in this sample.
TEST(CsvRoundTripTest, TheSampleDataFileComesBackByteForByte) {
  const std::filesystem::path samples(KOR9_SAMPLES_DIR);
  const std::string data = read_file(samples / "A" / "CONTACTS.ADA");
  const ReadResult<DataFileHeader> header = decode_data_file_header(data, data.size());
  // The header is used through -> further down, so a failed decoding has to end the test here.
  ASSERT_TRUE(header) << header.reason;
  const ReadResult<DisplayScreen> screen = read_form_screen(read_file(samples / "A" / "CONTACTS.dsp"));
  ASSERT_TRUE(screen) << screen.reason;

  const int length = header->record_length;
  // With the default options blank records are exported too; skipping them would leave the new
  // file with fewer records.
  const CsvExport csv(*screen, {});
  std::string text;
  csv.append_header(text);
  // Data records are numbered from 2, so the loop starts there and includes the last number.
  for (int n = 2; n <= nearest_record_number(header->last_record_number); ++n)
    csv.append_record(
        text, std::string_view(data).substr(record_offset(n, length), static_cast<std::size_t>(length)));

  // The first ten characters of the stamp are the date, in the form 03-15-1985 that the other
  // imports pass.
  const std::string date = header->creation_stamp.substr(0, 10);
  // The screen name and date come from the old header, because the import writes both into the new
  // one and the comparison covers the header as well.
  const ImportResult back =
      import_data_file(*screen, {.text = text, .name = "contacts.csv"}, {header->display_screen_name, date});
  ASSERT_TRUE(back) << said(back);
  EXPECT_EQ(back.bytes, data);
}

}  // namespace
}  // namespace kor9
