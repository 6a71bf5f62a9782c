// The data file reader without a screen: the display screen lookup, the
// opening by a host path and the block walk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/formats/data_file_reader.h"
#include "common/formats/host_drives.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9 {
namespace {

const std::vector<ScreenField> people_fields{{"NAME", 1, 1, 10}};

TEST(DataFileReader, FindsTheDisplayScreenOnTheDataFilesDriveFirstThenOnTheCurrentDrive) {
  struct Case {
    const char* what;
    bool on_data_drive;
    bool on_other_drive;
    DosStatus error;
    bool on_current;
    std::size_t fields;
  } cases[] = {
      {"on both: the data file's drive wins", true, true, dos::ok, false, 1},
      {"only on the current drive", false, true, dos::ok, true, 2},
      {"on neither", false, false, dos::file_not_found, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedMachine machine;
    machine.put_file('A', "T.ADA", testing::data_file_bytes("PEOPLE", 32, {"SMITH"}));
    // Two fields on the current drive, so that the copy used is told apart.
    if (c.on_data_drive) machine.put_file('A', "PEOPLE.DSP", write_display_screen(people_fields));
    if (c.on_other_drive)
      machine.put_file(machine.disk().current_drive(), "PEOPLE.DSP",
                       write_display_screen({{"NAME", 1, 1, 10}, {"CITY", 2, 1, 10}}));
    DataFileReader file;
    ASSERT_EQ(file.open(machine.disk(), 'A', "T"), dos::ok);
    ASSERT_EQ(file.read_header().check, HeaderCheck::valid);
    EXPECT_EQ(file.screen_name(), "PEOPLE");
    const DisplayScreenLookup lookup = file.find_display_screen(machine.disk());
    EXPECT_EQ(lookup.error, c.error);
    EXPECT_EQ(lookup.on_other_drive, c.on_current);
    EXPECT_EQ(lookup.opened, c.error == dos::ok);
    if (c.error == dos::ok) {
      ASSERT_TRUE(lookup.found.screen) << lookup.found.screen.reason;
      EXPECT_EQ(lookup.found.screen->fields.size(), c.fields);
    }
  }
}

TEST(DataFileReader, TellsAFileThatIsNoDataFileFromOneThatCannotBeRead) {
  ScriptedMachine machine;
  machine.put_file('A', "JUNK.ADA", "not a data file at all, not even close");
  DataFileReader file;
  ASSERT_EQ(file.open(machine.disk(), 'A', "JUNK"), dos::ok);
  const HeaderReading reading = file.read_header();
  EXPECT_EQ(reading.check, HeaderCheck::not_valid);
  EXPECT_FALSE(reading.problem.empty());
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(file.open(machine.disk(), 'A', "NONE"), dos::file_not_found);
}

TEST(DataFileReader, WalksEveryRecordAcrossBlocksAndStopsWhenAsked) {
  ScriptedMachine machine;
  // Records of 9900 bytes: 105 to a block, so 300 records take three blocks.
  std::vector<std::string> records;
  for (int i = 0; i < 300; ++i) records.push_back(std::to_string(i));
  machine.put_file('A', "T.ADA", testing::data_file_bytes("PEOPLE", 9900, records));
  DataFileReader file;
  ASSERT_EQ(file.open(machine.disk(), 'A', "T"), dos::ok);
  ASSERT_EQ(file.read_header().check, HeaderCheck::valid);
  file.set_widths({10});
  std::vector<int> numbers;
  std::vector<std::string_view> values;
  ASSERT_EQ(file.for_each_data_record([&](int number, std::string_view bytes) {
    EXPECT_EQ(bytes.size(), 9900u);
    file.values(bytes, values);
    EXPECT_EQ(std::string(values[0]), (std::to_string(number - 2) + "          ").substr(0, 10));
    numbers.push_back(number);
    return number < 250;
  }),
            dos::ok);
  ASSERT_EQ(numbers.size(), 249u);
  EXPECT_EQ(numbers.front(), 2);
  EXPECT_EQ(numbers.back(), 250);
}

TEST(DataFileReader, OpensADataFileByItsHostPathAndFindsItsScreenOnTheCurrentDrive) {
  ScriptedMachine machine;  // for its temporary folder only
  const std::filesystem::path elsewhere = machine.base() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  machine.put_file('C', "PEOPLE.DSP", write_display_screen(people_fields));
  const std::string bytes = testing::data_file_bytes("PEOPLE", 32, {"SMITH", "JONES"});
  FILE* out = std::fopen((elsewhere / "T.ADA").c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);

  // The default drives: A, B and C (the base folder itself); the folder
  // elsewhere becomes the next letter.
  HostDrives drives(machine.base());
  DataFileReader file;
  ASSERT_EQ(file.open(drives, elsewhere / "t.ada"), dos::ok);
  EXPECT_EQ(file.drive(), 'D');
  ASSERT_EQ(file.read_header().check, HeaderCheck::valid);
  EXPECT_EQ(file.last_record_number(), 3);
  const DisplayScreenLookup lookup = file.find_display_screen(drives.disk());
  EXPECT_EQ(lookup.error, dos::ok);
  EXPECT_TRUE(lookup.on_other_drive);
  // The same folder asked for again is the same drive.
  char again = 'A';
  ASSERT_EQ(drives.drive_for(elsewhere, again), dos::ok);
  EXPECT_EQ(again, 'D');
}

}  // namespace
}  // namespace kor9
