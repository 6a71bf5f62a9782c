// The data file reader without a screen: the display screen lookup, the
// opening by a host path, the block walk, and the checked open of the tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/formats/checked_data_file.h"
#include "common/formats/data_file_reader.h"
#include "common/formats/host_drives.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9 {
namespace {

const std::vector<ScreenField> people_fields{{"NAME", 1, 1, 10}};

TEST(DataFileReader, FindsTheDisplayScreenOnTheDataFilesDriveFirstThenOnTheCurrentDrive) {
  // The first two flags say where copies of PEOPLE.DSP lie, the rest what the lookup must answer.
  // on_current is compared with lookup.on_other_drive, and is true in the last row too, though
  // nothing was found there.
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
    // The current drive must be another than A: on the same drive this copy would replace the
    // one-field copy, and the first case could not expect one field.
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
  // Opening does not judge the bytes: junk opens, and it is read_header that turns it down.
  ASSERT_EQ(file.open(machine.disk(), 'A', "JUNK"), dos::ok);
  const HeaderReading reading = file.read_header();
  EXPECT_EQ(reading.check, HeaderCheck::not_valid);
  EXPECT_FALSE(reading.problem.empty());
  // A refused header closes the file, after which the same reader is asked to open another name.
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(file.open(machine.disk(), 'A', "NONE"), dos::file_not_found);
}

// Records of 9900 bytes, record n holding n - 2: 105 to a block, so 300
// records take three blocks.
void open_three_blocks(ScriptedMachine& machine, DataFileReader& file) {
  // Value i goes to record i + 2, as record 1 is the header: 0 to record 2, 299 to record 301. A
  // walk from record 2 thus meets blocks of records 2 to 106, 107 to 211 and 212 to 301, the last
  // with 90 records.
  std::vector<std::string> records;
  for (int i = 0; i < 300; ++i) records.push_back(std::to_string(i));
  machine.put_file('A', "T.ADA", testing::data_file_bytes("PEOPLE", 9900, records));
  ASSERT_EQ(file.open(machine.disk(), 'A', "T"), dos::ok);
  ASSERT_EQ(file.read_header().check, HeaderCheck::valid);
}

TEST(DataFileReader, WalksEveryRecordAcrossBlocksAndStopsWhenAsked) {
  ScriptedMachine machine;
  DataFileReader file;
  open_three_blocks(machine, file);
  // No display screen is read in this test, so the width by which values cuts a record is given by
  // hand.
  file.set_widths({10});
  std::vector<int> numbers;
  std::vector<std::string_view> values;
  // The walk goes on while the callback answers true. Record 250 answers false after it was noted,
  // so 249 numbers, 2 to 250, are seen and the stopped walk still returns ok. 250 lies in the
  // third block, past both block ends.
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
  // This folder lies inside the one of drive C but is no drive's own folder, so opening a file in
  // it has to take a new letter.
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
  // The path says t.ada while the file is T.ADA: its name is found without regard to case.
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

TEST(DataFileReader, ReadsRecordsAtWillThroughTheBlockThatHoldsThem) {
  ScriptedMachine machine;
  DataFileReader file;
  open_three_blocks(machine, file);
  RecordBlock block;
  std::string_view record;
  // A block from the record asked for on, up to the last one asked for.
  const struct {
    // The reads share one block and their order matters, as each depends on what the one before
    // left in it. 250 with last 301 fills it with 301 - 250 + 1 = 52 records; 260 is among them
    // and keeps it. 3 lies before it and loads a full 105, up to 107, so 107 keeps the block and
    // 108 loads a new one, cut to a single record by last.
    int n, last, first, count;
  } reads[] = {
      {250, 301, 250, 52}, {260, 301, 250, 52}, {3, 301, 3, 105}, {107, 301, 3, 105}, {108, 108, 108, 1}};
  for (const auto& [n, last, first, count] : reads) {
    ASSERT_EQ(file.record(block, n, last, record), dos::ok) << n;
    EXPECT_EQ(record.substr(0, 4), (std::to_string(n - 2) + "    ").substr(0, 4)) << n;
    EXPECT_EQ(block.first, first) << n;
    EXPECT_EQ(block.count, count) << n;
  }
}

// One table of what the tools' checked open answers, in the words both say.
TEST(CheckedDataFile, AnswersTheFileReadyToWalkOrWhyNot) {
  const std::string people = testing::data_file_bytes("PEOPLE", 32, {"SMITH", "JONES"});
  std::string lost = people;
  // The first eight bytes of the header name the screen, padded with spaces, so the same records
  // now ask for a screen LOST that no case puts on a drive.
  lost.replace(0, 8, "LOST    ");
  const struct Case {
    const char* name;
    std::string bytes;
    std::string screen;  // PEOPLE.DSP's bytes, or none
    bool given;          // the screen given rather than looked for
    std::string said;    // empty: opened
  } cases[] = {
      {"T", people, write_display_screen(people_fields), false, ""},
      {"T", lost, write_display_screen(people_fields), true, ""},
      {"NOPE", "", "", false, "A:NOPE: not found (no such file)"},
      {"JUNK", "not a data file at all, not even close", "", false,
       "A:JUNK: not a valid data file: the record length"},
      // Short of its records and without its screen: the file's own damage is said.
      {"CUT", people.substr(0, people.size() - 1), "", false, "A:CUT: shorter than its header says"},
      {"T", lost, write_display_screen(people_fields), false,
       "the display screen LOST.dsp of A:T: not found (looked for on drive A: and B:)"},
      {"T", people, "2, 10\r\n", false, "PEOPLE.dsp: not a valid display screen: "},
      {"T", people, "", true, "the display screen given.dsp of A:T: not found"},
      {"T", people, write_display_screen({{"NAME", 1, 1, 10}, {"CITY", 2, 1, 30}}), false,
       "the display screen PEOPLE.dsp does not fit A:T: its records are 32 bytes, the screen's 40"},
  };
  for (const Case& c : cases) {
    // The brackets make a std::string first; adding ": " straight to c.name would add two pointers
    // and not compile.
    SCOPED_TRACE(c.name + (": " + c.said));
    ScriptedMachine machine;
    if (!c.bytes.empty()) machine.put_file('A', std::string(c.name) + ".ADA", c.bytes);
    if (!c.screen.empty()) machine.put_file('A', "PEOPLE.DSP", c.screen);
    CheckedOpen open{{'A', c.name, std::string("A:") + c.name}, {}, 'B', "on drive A: and B:"};
    // A screen given is used in place of the one the header names, so LOST opens with PEOPLE.DSP.
    // With no screen bytes the place given is GIVEN.DSP, which was not put on the drive; messages
    // call it given.dsp.
    if (c.given) open.screen = ShownPlace{'A', c.screen.empty() ? "GIVEN.DSP" : "PEOPLE.DSP", "given.dsp"};
    ReadResult<CheckedDataFile> opened = open_checked_data_file(machine.disk(), open);
    if (!c.said.empty()) {
      EXPECT_FALSE(opened);
      // The beginning is compared, so that a case may leave out the details after it, such as what
      // is wrong with the screen.
      EXPECT_EQ(opened.reason.substr(0, c.said.size()), c.said);
      continue;
    }
    ASSERT_TRUE(opened) << opened.reason;
    DataFileReader reader = std::move(opened.value->reader);
    // The checked open has already set the widths from the screen, so the walk below needs no
    // set_widths.
    EXPECT_EQ(reader.widths(), std::vector<int>{10});
    std::vector<std::string> names;
    ASSERT_EQ(reader.for_each_data_record([&](int, std::string_view record) {
      names.emplace_back(record.substr(0, 5));
      return true;
    }),
              dos::ok);
    EXPECT_EQ(names, (std::vector<std::string>{"SMITH", "JONES"}));
  }
}

}  // namespace
}  // namespace kor9
