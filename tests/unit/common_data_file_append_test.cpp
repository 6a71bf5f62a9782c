// Two copies of the program adding to one data file at the same time: each
// append takes the last record number from the header while it holds the
// file, so no record overwrites another.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <thread>

#include "common/data_file.h"
#include "common/formats/data_file_format.h"
#include "common/formats/display_screen_file.h"
#include "main/main_program.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/adding_copy.h"

namespace kor9 {
namespace {

constexpr int records_each = 150;

TEST(DataFileAppend, TwoCopiesAddingAtOnceLoseNoRecord) {
  ScriptedMachine owner;
  // The data file's header names this display screen, which supplies the fields of a record;
  // without it the file does not open.
  owner.put_file('A', "FORM.dsp", write_display_screen({{"KEY", 1, 1, 8}}));
  DataFileHeader header;
  header.display_screen_name = "FORM";
  header.record_length = 32;
  // The header takes the place of record 1, so a file that holds no records yet has 1 as its last
  // record number.
  header.last_record_number = 1;
  owner.put_file('A', "T.ADA", encode_data_file_header(header));

  const std::filesystem::path shared = owner.disk().folder('A');
  // Both copies work in the same folder. The letter keeps their keys apart, as in x149 and y0
  // below.
  std::thread first(testing::add_as_kor9data, shared, "T", 0, 'x', records_each);
  std::thread second(testing::add_as_kor9data, shared, "T", 0, 'y', records_each);
  first.join();
  second.join();

  const std::string bytes = owner.file('A', "T.ADA");
  const int last = nearest_record_number(parse_data_file_header(bytes).last_record_number);
  // 300 added records and the header make 301; two appends that took the same number would leave
  // it lower. The test stops here on a mismatch because the loop below cuts the bytes by this
  // number.
  ASSERT_EQ(last, 2 * records_each + 1);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(last) * 32);
  std::set<std::string> keys;
  // Record n starts at byte (n - 1) * 32, so record 2 begins at byte 32. The set drops doubles, so
  // a record that was overwritten shows as fewer than 300 keys.
  for (int n = 2; n <= last; ++n) keys.insert(unpack_record(bytes.substr((n - 1) * 32, 32), {8})[0]);
  EXPECT_EQ(keys.size(), static_cast<std::size_t>(2 * records_each));
  EXPECT_EQ(keys.count("x149    "), 1u);
  EXPECT_EQ(keys.count("y0      "), 1u);
}

TEST(DataFileAppend, AFileOfTheBareHeaderGrowsToFullRecords) {
  ScriptedMachine machine;
  MainProgram program(machine);
  machine.put_file('A', "FORM.dsp", write_display_screen({{"NAME", 1, 1, 40}, {"TEL", 2, 1, 5}}));
  DataFileHeader header;
  header.display_screen_name = "FORM";
  // The sum of the two field lengths, 40 and 5.
  header.record_length = 45;
  header.last_record_number = 1;
  header.creation_stamp = creation_stamp("03-15-1985");
  const std::string created = encode_data_file_header(header);
  // The file ends after the 32 bytes of the header, 13 short of a full record of 45.
  machine.put_file('A', "T.ADA", created);
  DataFile file(program);
  ASSERT_EQ(file.open('A', "T"), OpenResult::opened);
  file.fields()[0].value = "  Smith";
  // Three characters longer than the field of 5, so the record gets only 555-1.
  file.fields()[1].value = "555-1234";
  ASSERT_TRUE(file.append_record());
  EXPECT_EQ(file.last_record_number(), 2);
  const std::string bytes = machine.file('A', "T.ADA");
  std::string expected_header = created;
  // In the old part of the file only these four bytes, which hold the last record number, may
  // change. The explicit length is needed because the literal starts with a zero byte.
  expected_header.replace(11, 4, "\x00\x00\x00\x82", 4);
  // Record 2 has to start at byte 45, so 13 zero bytes fill up record 1. The name loses its
  // leading blanks and is padded to 40 characters.
  EXPECT_EQ(bytes, expected_header + std::string(13, '\0') + "Smith" + std::string(35, ' ') + "555-1");
}

// Without the file's lock the number read could be another copy's too.
TEST(DataFileAppend, ALockTheHostRefusesWritesNothing) {
  ScriptedMachine machine;
  MainProgram program(machine);
  machine.put_file('A', "FORM.dsp", write_display_screen({{"KEY", 1, 1, 8}}));
  DataFileHeader header;
  header.display_screen_name = "FORM";
  header.record_length = 32;
  header.last_record_number = 1;
  const std::string created = encode_data_file_header(header);
  machine.put_file('A', "T.ADA", created);
  DataFile file(program);
  ASSERT_EQ(file.open('A', "T"), OpenResult::opened);
  file.fields()[0].value = "x";
  // Set only after open(), whose own file operations would otherwise meet the fault; the next
  // operation is the lock.
  machine.faults.fail(1, dos::device_io_error);
  // The message's key, taken while the message shows.
  std::string shown;
  // The handler puts row 25 back once it has its key, so the message can be read only from inside
  // the wait.
  machine.answer_wait = [&] {
    shown = machine.screen().row_text(25);
    return std::optional<Key>(Key(1, ' '));
  };
  EXPECT_FALSE(file.append_record());
  EXPECT_EQ(machine.faults.first_fired(), FileOperation::lock);
  const std::string message = main_error_message(dos::device_io_error, false).value();
  EXPECT_EQ(shown.substr(0, message.size()), message);
  // Neither the header nor the length may change when the append fails.
  EXPECT_EQ(machine.file('A', "T.ADA"), created);
}

}  // namespace
}  // namespace kor9
