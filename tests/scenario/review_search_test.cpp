// The record finder: the in-field and whole-record rules on real files, reads
// in blocks, and files shorter than their records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/record_search.h"
#include "tests/scenario/maintenance_fixture.h"

namespace kor9 {
namespace {

TEST(FindText, FindsTheFirstOccurrenceOrNone) {
  struct Case {
    std::string haystack, needle;
    std::size_t expected;
  };
  const std::string blanks(5000, ' ');
  const std::vector<Case> cases = {
      {"Smith Jones", "Jones", 6},
      {"Smith Jones", "jones", std::string_view::npos},
      {"Smith Jones", "", 0},
      {"abc", "abcd", std::string_view::npos},
      {"aXbXcXd", "Xd", 5},
      {"eeeeeeee", "eee", 0},
      {blanks + "  x" + blanks, "   x", 4999},
      {blanks + blanks, "    x", std::string_view::npos},
      // The needle's rarest byte is everywhere in the haystack: the scan must
      // give up on it and still find the one place, or none.
      {std::string(5000, 'b') + "ab", "ab", 5000},
      {std::string(5000, 'b') + "a", "ab", std::string_view::npos},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_text(c.haystack, c.needle), c.expected) << c.needle;
  }
}

// A data file T on drive A, open for the finder.
class FinderFile : public testing::MaintenanceTest {
 protected:
  void write(int record_length, const std::vector<std::string>& records) {
    put_data_file('A', "T", "PHONES", record_length, records);
    ASSERT_EQ(file.open(machine.disk(), 'A', "T"), dos::ok);
    ASSERT_EQ(file.read_header().check, HeaderCheck::valid);
    ASSERT_EQ(file.record_length(), record_length);
  }
  int find(int first, int last, SearchSpan span, std::string_view text) {
    RecordFinder finder(file);
    int found = -1;
    EXPECT_EQ(finder.find(first, last, span, text, found), dos::ok);
    return found;
  }

  DataFileReader file;
};

TEST_F(FinderFile, AnOccurrenceMustLieWhollyInsideTheSpan) {
  // NAME is bytes 0-4, SURNAME 5-9, CITY 10-31 of a 32-byte record.
  std::string ends_in_z = "BobbySmythBoston";
  ends_in_z.resize(31, ' ');
  ends_in_z += 'Z';
  write(32, {"SmithJonesBoston", "SMITHBrownDenver", ends_in_z, "AdamsSmithAustin"});
  const SearchSpan name = field_span(0, 5);
  const SearchSpan city = field_span(10, 22);
  const SearchSpan whole = whole_record_span(32);
  struct Case {
    SearchSpan span;
    std::string text;
    int first;
    int expected;
  };
  const std::vector<Case> cases = {
      {name, "Smi", 2, 2},
      {name, "Smi", 3, 0},  // the Smith of record 5 lies in SURNAME
      {field_span(5, 5), "Smi", 3, 5},
      {name, "SMI", 2, 3},
      {name, "hJ", 2, 0},  // across the border of two fields
      {whole, "hJ", 2, 2},
      {whole, "Austin", 2, 5},
      {city, "ZA", 2, 0},  // across the border of two records
      {whole, "Z", 2, 0},  // on the last byte of the record
      {city, "Z", 2, 4},
      {whole, "", 3, 3},
      {name, "Bobby", 2, 4},
      {name, "Bobby!", 2, 0},  // longer than the field
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find(c.first, 5, c.span, c.text), c.expected) << c.text << " from " << c.first;
  }
}

TEST_F(FinderFile, FindsRecordsInEveryBlockOfALargeFile) {
  const int length = 9900;
  const int count = 400;  // about four blocks
  std::vector<std::string> records(count, std::string("filler"));
  for (const int ordinal : {1, 105, 106, 211, 400})
    records[ordinal - 1] = "needle " + std::to_string(ordinal);
  write(length, records);
  std::vector<int> found;
  for (int from = 2;;) {
    const int record = find(from, count + 1, whole_record_span(length), "needle");
    if (record == 0) break;
    found.push_back(record - 1);
    from = record + 1;
  }
  EXPECT_EQ(found, (std::vector<int>{1, 105, 106, 211, 400}));
}

TEST_F(FinderFile, RecordsBeyondTheEndOfTheFileReadAsBlanks) {
  write(32, {"Smith", "Jones"});
  EXPECT_EQ(find(2, 10, whole_record_span(32), "Miller"), 0);
  EXPECT_EQ(find(4, 10, whole_record_span(32), "  "), 4);
  EXPECT_EQ(find(2, 10, field_span(0, 5), "Jones"), 3);
}

}  // namespace
}  // namespace kor9
