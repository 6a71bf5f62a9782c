/*
 * Checks the text format that stores a display screen: a line with the number of fields and their
 * total width, then a name, a place and an empty line for each field, and the byte 26 at the end.
 * Written bytes are compared with literals and read back, and damaged text must be refused with an
 * exact reason. The reader takes looser text than the writer makes, and a total that disagrees
 * with the widths is reported, not refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/formats/display_screen_file.h"

namespace kor9 {
namespace {

using namespace std::string_literals;

std::string hex(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// Brings the awkward cases together: a comma inside a name, trailing blanks that belong to the
// name, and a width of 0 for a text without data. The widths add up to 20 + 20 + 5 + 0 = 45, the
// total that the tests below expect.
const std::vector<ScreenField> kPhones = {
    {"LAST, FIRST", 2, 5, 20}, {"PHONE", 4, 5, 20}, {"ZIP  ", 6, 5, 5}, {"NOTES:", 8, 5, 0}};

TEST(DisplayScreenFile, OneFieldScreenIsByteExact) {
  // Reads as " 1 , 20 ", NAME, " 1 , 1 , 20 " and an empty line, each ended by 0D 0A, and then 1A.
  // A number has a blank in front, where a minus sign would stand, and one behind.
  const std::string expected = hex({0x20, 0x31, 0x20, 0x2C, 0x20, 0x32, 0x30, 0x20, 0x0D, 0x0A, 0x4E,
                                    0x41, 0x4D, 0x45, 0x0D, 0x0A, 0x20, 0x31, 0x20, 0x2C, 0x20, 0x31,
                                    0x20, 0x2C, 0x20, 0x32, 0x30, 0x20, 0x0D, 0x0A, 0x0D, 0x0A, 0x1A});
  EXPECT_EQ(write_display_screen({{"NAME", 1, 1, 20}}), expected);
}

TEST(DisplayScreenFile, HeaderHoldsCountAndSumOfWidths) {
  const std::string bytes = write_display_screen(kPhones);
  EXPECT_EQ(bytes.substr(0, 10), " 4 , 45 \r\n");
}

TEST(DisplayScreenFile, ReadsBackWhatWasWritten) {
  const auto read = read_display_screen(write_display_screen(kPhones));
  ASSERT_TRUE(read) << read.reason;
  EXPECT_EQ(read->fields, kPhones);  // the comma and the trailing blanks of names are kept
  EXPECT_EQ(read->total_width, 45);
  EXPECT_TRUE(read->total_matches());
  EXPECT_EQ(read->widths(), (std::vector<int>{20, 20, 5, 0}));
  // The data starts right after the name: column 5 plus the five characters of "ZIP  " is 10. If
  // the name were trimmed on reading, the data would move to column 8.
  EXPECT_EQ(read->fields[2].data_column(), 10);
}

// The blanks that the writer puts around numbers are not needed for reading. In the last text the
// escape \x1A ends before GARBAGE because G is not a hex digit.
TEST(DisplayScreenFile, ReadsWithoutEndMarkOrWithBareLineFeeds) {
  EXPECT_TRUE(read_display_screen("1,5\r\nA\r\n1,1,5\r\n\r\n"));
  EXPECT_TRUE(read_display_screen("1,5\nA\n1,1,5\n\n"));
  // Whatever follows the byte 26 is not part of the file.
  const auto read = read_display_screen("1,5\r\nA\r\n1,1,5\r\n\r\n\x1AGARBAGE");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->fields.size(), 1u);
}

TEST(DisplayScreenFile, ReportsATotalThatDisagrees) {
  const auto read = read_display_screen("2,30\r\nA\r\n1,1,5\r\n\r\nB\r\n2,1,6\r\n\r\n\x1A");
  ASSERT_TRUE(read) << read.reason;
  EXPECT_EQ(read->total_width, 30);
  // The header says 30 while the widths give 5 + 6 = 11. Both figures stay available, so a caller
  // can choose what to do about the difference.
  EXPECT_EQ(read->sum_of_widths(), 11);
  EXPECT_FALSE(read->total_matches());
}

// The stored count and the number of fields present are separate, so that a header can promise
// more than follows it. Rows run from 1 to 24 and start over, which keeps them on the screen, and
// the widths of 0 agree with the total of 0.
std::string many_fields(int stored_count, int present) {
  std::string bytes = std::to_string(stored_count) + ",0\r\n";
  for (int i = 0; i < present; ++i)
    bytes += "F" + std::to_string(i) + "\r\n" + std::to_string(i % 24 + 1) + ",1,0\r\n\r\n";
  return bytes;
}

TEST(DisplayScreenFile, MoreThanAHundredFieldsOnlyWhenCapped) {
  const std::string bytes = many_fields(150, 150);
  EXPECT_EQ(read_display_screen(bytes).reason, "the number of fields 150 is above 100");
  // With the option set, the reader gives 100 fields instead of refusing the file, and
  // header_field_count still tells the 150 that the file claims.
  const auto capped = read_display_screen(bytes, {.cap_fields_at_100 = true});
  ASSERT_TRUE(capped) << capped.reason;
  EXPECT_EQ(capped->fields.size(), 100u);
  EXPECT_EQ(capped->header_field_count, 150);
  // A huge count does not make the reader look for more than 100 fields.
  EXPECT_TRUE(read_display_screen(many_fields(1000000000, 100), {.cap_fields_at_100 = true}));
}

TEST(DisplayScreenFile, RefusesDamagedFiles) {
  // A width of 100000 is a number out of range, whereas 99999999999 does not fit a 32-bit int and
  // makes the whole place line unreadable. In the last row the name takes column 1 and the data
  // columns 2 to 81, one past the edge. The row with the byte 0 needs the s suffix, or its text
  // would end after A.
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"", "the file is empty"},
      {"\x1A", "the file is empty"},
      {"1\r\nA\r\n1,1,5\r\n\r\n", "the first line is not the number of fields and the total width"},
      {"1,5,7\r\nA\r\n1,1,5\r\n\r\n", "the first line is not the number of fields and the total width"},
      {"1.5,5\r\nA\r\n1,1,5\r\n\r\n", "the first line is not the number of fields and the total width"},
      {"x,5\r\nA\r\n1,1,5\r\n\r\n", "the first line is not the number of fields and the total width"},
      {"0,0\r\n", "the number of fields 0 is below 1"},
      {"-2,0\r\n", "the number of fields -2 is below 1"},
      {"1,-1\r\nA\r\n1,1,5\r\n\r\n", "the total width -1 is out of range"},
      {"1,9901\r\nA\r\n1,1,5\r\n\r\n", "the total width 9901 is out of range"},
      {"1,5\r\n", "the file ends before field 1 is complete"},
      {"1,5\r\nA\r\n1,1,5\r\n", "the file ends before field 1 is complete"},
      {"1,5\r\nA\r\n1,1,5", "the file ends before field 1 is complete"},
      {"2,5\r\nA\r\n1,1,5\r\n\r\nB\r\n", "the file ends before field 2 is complete"},
      {"1,5\r\n\r\n1,1,5\r\n\r\n", "the name of field 1 is empty"},
      {"1,5\r\n   \r\n1,1,5\r\n\r\n", "the name of field 1 is all blanks"},
      {"1,5\r\nA\0B\r\n1,1,5\r\n\r\n"s, "the name of field 1 holds the byte 0"},
      {"1,5\r\nA\r\n1,1\r\n\r\n", "the place of field 1 is not row, column and width"},
      {"1,5\r\nA\r\n1,1,five\r\n\r\n", "the place of field 1 is not row, column and width"},
      {"1,5\r\nA\r\n0,1,5\r\n\r\n", "field 1 (A): row 0 is off the screen"},
      {"1,5\r\nA\r\n26,1,5\r\n\r\n", "field 1 (A): row 26 is off the screen"},
      {"1,5\r\nA\r\n1,0,5\r\n\r\n", "field 1 (A): column 0 is off the screen"},
      {"1,5\r\nA\r\n1,81,5\r\n\r\n", "field 1 (A): column 81 is off the screen"},
      {"1,5\r\nA\r\n1,1,-5\r\n\r\n", "field 1 (A): width -5 is out of range"},
      {"1,5\r\nA\r\n1,1,100000\r\n\r\n", "field 1 (A): width 100000 is out of range"},
      {"1,5\r\nA\r\n1,1,99999999999\r\n\r\n", "the place of field 1 is not row, column and width"},
      {"1,80\r\nA\r\n1,1,80\r\n\r\n", "field 1 (A): does not fit within column 80"},
  };
  for (const auto& c : cases) {
    const auto read = read_display_screen(c.bytes);
    EXPECT_FALSE(read) << c.bytes;
    EXPECT_EQ(read.reason, c.reason) << c.bytes;
  }
}

TEST(DisplayScreenFile, RefusesATruncatedFileAtEveryLength) {
  const std::string whole = write_display_screen(kPhones);
  // Up to the last field's empty line the file is incomplete; after it only the end mark is missing.
  const std::size_t complete = whole.size() - 1;
  // The prefixes run from the empty text up to complete - 2 bytes. The length complete - 1, which
  // lacks just the line feed of the last empty line, is not asserted either way.
  for (std::size_t size = 0; size + 1 < complete; ++size) {
    EXPECT_FALSE(read_display_screen(whole.substr(0, size))) << size;
  }
  EXPECT_TRUE(read_display_screen(whole.substr(0, complete)));
}

TEST(DisplayScreenFile, FieldThatEndsAtColumnEightyFits) {
  // The last column used is column + name length + width - 1, here 2 + 1 + 78 - 1 = 80. With width
  // 0 the name alone may stand in column 80, and row 25 is the last row accepted.
  EXPECT_TRUE(read_display_screen("1,78\r\nA\r\n1,2,78\r\n\r\n"));
  EXPECT_TRUE(read_display_screen("1,0\r\nA\r\n25,80,0\r\n\r\n"));
}

}  // namespace
}  // namespace kor9
