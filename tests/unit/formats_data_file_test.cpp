/*
 * Checks the 32-byte header of a data file and the fixed-width records behind it, by comparing
 * encoded bytes with literals and decoding them again. A header is encoded first, then widened to
 * a whole record by header_record, and its last record number can afterwards be overwritten in
 * place. Decoding takes the bytes and the size of the file and gives either a value or a reason.
 * The header counts as record 1, so a file without data has the last record number 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/formats/data_file_format.h"
#include "common/formats/mbf.h"

namespace kor9 {
namespace {

using namespace std::string_literals;

DataFileHeader phones() { return {"PHONES", 45, 1, creation_stamp("03-15-1985")}; }

TEST(DataFileHeader, NewFileHeaderIsByteExact) {
  // The name is padded to 8 bytes, then come the length 45 as two bytes, low byte first, a blank,
  // the number 1 as a four-byte single and 17 bytes of stamp: 8 + 2 + 1 + 4 + 17 = 32. The s
  // suffix keeps the zero bytes, which would end a plain literal. The stamp has its own literal
  // because its leading digits would otherwise be read as part of the \x81 escape.
  const std::string expected = "PHONES  "s + "\x2D\x00"s + " " + "\x00\x00\x00\x81"s + "03-15-1985KOR9v20";
  const std::string header = encode_data_file_header(phones());
  EXPECT_EQ(header, expected);
  ASSERT_EQ(header.size(), 32u);
}

TEST(DataFileHeader, DecodesWhatItEncodes) {
  const std::string header = encode_data_file_header(phones());
  const ReadResult<DataFileHeader> read = decode_data_file_header(header, 32);
  ASSERT_TRUE(read) << read.reason;
  EXPECT_EQ(read->display_screen_name, "PHONES");
  EXPECT_EQ(read->record_length, 45);
  EXPECT_EQ(read->last_record_number, 1.0);
  EXPECT_EQ(read->creation_stamp, "03-15-1985KOR9v20");
}

TEST(DataFileHeader, NamesAndStampsAreCutToTheirWidths) {
  // The ninth letter of the name and the last three of the 20 stamp characters are dropped, since
  // longer fields would shift what follows them. The stamp starts at 8 + 2 + 1 + 4 = 15.
  const std::string header = encode_data_file_header({"LONGNAME9", 32, 1, "0123456789ABCDEFGHIJ"});
  EXPECT_EQ(header.substr(0, 8), "LONGNAME");
  EXPECT_EQ(header.substr(15), "0123456789ABCDEFG");
}

TEST(DataFileHeader, AddingTheFirstRecordRewritesTheHeaderAtFullLength) {
  std::string record1 = header_record(encode_data_file_header(phones()), 45);
  // Changes just the four bytes at offset 11: the exponent byte goes from 81 to 82 hex, which
  // makes the number 2. Bytes 32 to 44 stay the zeros that header_record added to reach 45, and
  // the file size 90 given below is two such records.
  store_last_record_number(record1, 2);
  ASSERT_EQ(record1.size(), 45u);
  EXPECT_EQ(record1.substr(11, 4), "\x00\x00\x00\x82"s);
  EXPECT_EQ(record1.substr(32), std::string(13, '\0'));
  EXPECT_EQ(record1.substr(0, 11), "PHONES  \x2D\x00 "s);
  const auto read = decode_data_file_header(record1, 90);
  ASSERT_TRUE(read) << read.reason;
  EXPECT_EQ(nearest_record_number(read->last_record_number), 2);
}

// A record of 15 bytes cannot hold the header, so the result stays at 32 bytes instead of being
// cut to the record length.
TEST(DataFileHeader, HeaderRecordKeepsThirtyTwoBytesForShortRecords) {
  EXPECT_EQ(header_record(encode_data_file_header({"S", 15, 1, ""}), 15).size(), 32u);
}

std::string header_with(int length, double last) {
  return encode_data_file_header({"PHONES", length, last, creation_stamp("03-15-1985")});
}

TEST(DataFileHeader, RefusesHeadersThatCannotBeUsed) {
  // The last record number is judged after rounding: 0.4 becomes 0 and is too low, 32767.6 becomes
  // 32768 and is too high. The length is read as a signed number, so -5 is reported as negative
  // and not as 65531.
  const struct {
    std::string bytes;
    std::uint64_t file_size;
    const char* reason;
  } cases[] = {
      {header_with(0, 1), 32, "the record length is 0"},
      {header_with(-5, 1), 32, "the record length -5 is negative"},
      {header_with(9901, 1), 32, "the record length 9901 is above 9900"},
      {header_with(45, 0), 32, "the last record number is below 1"},
      {header_with(45, -3), 32, "the last record number is below 1"},
      {header_with(45, 0.4), 32, "the last record number is below 1"},
      {header_with(45, 40000), 45 * 40000, "the last record number is above 32767"},
      {header_with(45, 32767.6), 32, "the last record number is above 32767"},
      {header_with(45, 1).substr(0, 31), 31, "the file is shorter than its header"},
      {"", 0, "the file is shorter than its header"},
  };
  for (const auto& c : cases) {
    const auto read = decode_data_file_header(c.bytes, c.file_size);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.reason, c.reason);
  }
}

TEST(DataFileHeader, AcceptsTheLimits) {
  // A record length of 1 is accepted although the header itself takes 32 bytes.
  EXPECT_TRUE(decode_data_file_header(header_with(1, 1), 32));
  EXPECT_TRUE(decode_data_file_header(header_with(9900, 2), 19800));
  EXPECT_TRUE(decode_data_file_header(header_with(32, 32767), 32ull * 32767));
  EXPECT_TRUE(decode_data_file_header(header_with(45, 3), 135));
}

// The last record number is the stored single to the nearest whole number,
// and the file may end before the records that number names: they read as
// blank records.
TEST(DataFileHeader, TheLastRecordNumberIsTheNearestWholeNumberAndMayLieBeyondTheFile) {
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The row {40, 100, 40} names 40
  // records of 32 bytes in a file of 100 bytes, and the number is still taken as stored.
  const struct {
    double stored;
    std::uint64_t file_size;
    int last;
  } cases[] = {
      {2.75, 96, 3}, {2.25, 64, 2},        {2.5, 64, 2}, {3.5, 128, 4},
      {0.6, 32, 1},  {32767.4, 32, 32767}, {3, 32, 3},   {40, 100, 40},
  };
  for (const auto& c : cases) {
    const auto read = decode_data_file_header(header_with(32, c.stored), c.file_size);
    ASSERT_TRUE(read) << c.stored << ": " << read.reason;
    EXPECT_EQ(nearest_record_number(read->last_record_number), c.last) << c.stored;
  }
}

// Values outside 0 to 32767 are moved to the nearer end. The 0 that -7 gives is below 1, the
// lowest number the decoder accepts.
TEST(DataFileHeader, NearestRecordNumberIsHeldInRange) {
  EXPECT_EQ(nearest_record_number(2.4), 2);
  EXPECT_EQ(nearest_record_number(2.5), 2);
  EXPECT_EQ(nearest_record_number(3.5), 4);
  EXPECT_EQ(nearest_record_number(-7), 0);
  EXPECT_EQ(nearest_record_number(1e30), 32767);
  EXPECT_EQ(nearest_record_number(decode_mbf_single("\xFF\xFF\x7F\xFF")), 32767);
}

// Records are numbered from 1, so the offset is (number - 1) * length: record 2 of 45 bytes starts
// at 45.
TEST(DataFileHeader, RecordOffsets) {
  EXPECT_EQ(record_offset(1, 45), 0u);
  EXPECT_EQ(record_offset(2, 45), 45u);
  EXPECT_EQ(record_offset(32767, 9900), 32766ull * 9900);
}

TEST(DataRecord, PacksValuesIntoTheirWidths) {
  const std::vector<int> widths = {5, 0, 3, 4};
  // Leading blanks go before the cut, so "  Smith" fills its 5 bytes with Smith and not with "
  // Smi". Width 0 stores nothing of label, ABCDEF is cut to 3 and x is filled to 4; these 12 bytes
  // are then padded to the record length 15.
  const std::string record = pack_record({"  Smith", "label", "ABCDEF", "x  "}, widths, 15);
  EXPECT_EQ(record, "SmithABCx      ");
  EXPECT_EQ(pack_record({"     "}, {4}, 6), "      ");
  EXPECT_EQ(pack_record({}, {3, 3}, 2), "  ");  // missing values are empty, cut to L
}

TEST(DataRecord, FifteenByteRecordIsPaddedToThirtyTwo) {
  const std::string record = pack_record({"Ann", "555-1234"}, {7, 8}, 32);
  EXPECT_EQ(record, "Ann    555-1234" + std::string(17, ' '));
}

// Each field starts where the one before it ended. A width of 0 or below, such as -2, gives an
// empty value and does not move the position.
TEST(DataRecord, UnpacksByWidthKeepingPadding) {
  const std::vector<std::string> values = unpack_record("Smith     AB  x", {10, 0, 3, 5});
  EXPECT_EQ(values, (std::vector<std::string>{"Smith     ", "", "AB ", " x   "}));
  // Fields beyond the record's end read as blanks.
  EXPECT_EQ(unpack_record("ab", {1, -2, 4, 2}), (std::vector<std::string>{"a", "", "b   ", "  "}));
}

TEST(DataRecord, PackThenUnpackGivesTheValuesBack) {
  const std::vector<int> widths = {20, 20, 5};
  // The values already fill their widths and start without blanks. A shorter value would come back
  // padded and a leading blank would be lost, so neither would compare equal.
  const std::vector<std::string> values = {"Jones               ", "Mary                ", "12345"};
  EXPECT_EQ(unpack_record(pack_record(values, widths, 45), widths), values);
}

}  // namespace
}  // namespace kor9
