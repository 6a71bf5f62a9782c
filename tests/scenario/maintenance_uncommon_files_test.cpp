// Data files that are sound but out of the common run: a last record number
// that is no whole number, a file that ends before the records its header
// counts, a display screen that no longer adds up to the record length. Each
// opens, and its records read and write as the format gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/add_records.h"
#include "main/review_records.h"
#include "tests/scenario/maintenance_fixture.h"

namespace kor9::testing {
namespace {

class UncommonFileTest : public MaintenanceTest {
 protected:
  void select() { machine.type("a").enter().type("T").enter(); }
  // In the review, the whole record searched for nothing: the first record.
  void review_first_record() {
    select();
    machine.function(10).enter();
  }
  // A data file of 32-byte records on the FORM screen whose header holds
  // last as stored, with the records given.
  void put_file_with_last(double last, const std::vector<std::string>& records) {
    std::string bytes = data_file_bytes("FORM", 32, records);
    store_last_record_number(bytes, last);
    machine.put_file('A', "T.ADA", bytes);
  }
};

TEST_F(UncommonFileTest, TheLastRecordNumberIsTheStoredNumberToTheNearestWholeNumber) {
  put_screen('A', "FORM", {{"NAME:", 2, 1, 10}});
  const struct {
    double stored;
    int records;
    const char* status;
  } cases[] = {
      {2.75, 2, "F1:DONE  F6:DIAL  F9:NEXT  RECORD NUMBER: 3"},
      {2.25, 1, "F1:DONE  F6:DIAL  F9:NEXT  RECORD NUMBER: 2"},
      // Halfway goes to the even number.
      {2.5, 1, "F1:DONE  F6:DIAL  F9:NEXT  RECORD NUMBER: 2"},
      {3.5, 3, "F1:DONE  F6:DIAL  F9:NEXT  RECORD NUMBER: 4"},
  };
  for (const auto& c : cases) {
    put_file_with_last(c.stored, std::vector<std::string>(static_cast<std::size_t>(c.records), "Smith"));
    machine.clear_tones();
    select();
    EXPECT_FALSE(run(add_records)) << c.stored;
    EXPECT_EQ(text_at(25, 1), c.status) << c.stored;
    EXPECT_TRUE(machine.tones().empty()) << c.stored;
  }
}

TEST_F(UncommonFileTest, RecordsBeyondTheFilesEndReadAsBlankRecords) {
  put_screen('A', "FORM", {{"NAME:", 2, 1, 10}});
  // The header counts four data records; the file holds one.
  put_file_with_last(5, {"Smith"});
  review_first_record();
  machine.function(3);
  EXPECT_FALSE(run([](MainProgram& p) { review_records(p, false); }));
  EXPECT_EQ(row(25).substr(0, 5), " a: 2");
  EXPECT_EQ(row(2).substr(0, 15), "NAME:          ");

  // A record added goes after the last record number, as always, and the
  // records between stay blank.
  select();
  machine.type("Jones").enter().type("n").enter();
  EXPECT_FALSE(run(add_records));
  const std::string bytes = data_file('A', "T.ADA");
  EXPECT_EQ(last_record_number(bytes), 6);
  ASSERT_EQ(bytes.size(), 6u * 32);
  EXPECT_EQ(bytes.substr(64, 96), std::string(96, ' '));
  EXPECT_EQ(bytes.substr(160), "Jones" + std::string(27, ' '));
}

TEST_F(UncommonFileTest, ADisplayScreenWiderThanTheRecordOpens) {
  // 40 bytes of fields in records of 32: the screen was changed after the
  // data file was made.
  put_screen('A', "FORM", {{"NAME:", 2, 1, 20}, {"CITY:", 4, 1, 20}});
  put_file_with_last(2, {std::string("Smith") + std::string(15, ' ') + "Boston"});
  review_first_record();
  EXPECT_FALSE(run([](MainProgram& p) { review_records(p, false); }));
  EXPECT_EQ(row(2).substr(0, 25), "NAME:Smith               ");
  // The part of CITY past the record's end reads as blanks.
  EXPECT_EQ(row(4).substr(0, 25), "CITY:Boston              ");

  // Packing cuts at the record length: nothing is written past a record.
  select();
  machine.type("Jones").enter().type("abcdefghijklmnopqrst").enter().type("n").enter();
  EXPECT_FALSE(run(add_records));
  const std::string bytes = data_file('A', "T.ADA");
  ASSERT_EQ(bytes.size(), 3u * 32);
  EXPECT_EQ(bytes.substr(64), "Jones" + std::string(15, ' ') + "abcdefghijkl");
}

}  // namespace
}  // namespace kor9::testing
