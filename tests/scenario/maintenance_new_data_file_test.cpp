// Creating a new data file from a display screen, and refusing a name that is
// already taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/data_file_creation.h"
#include "tests/scenario/maintenance_fixture.h"

namespace kor9::testing {
namespace {

using namespace std::string_literals;

// Runs the creation screen from typed answers to the bytes left on the drive. The answers are
// queued on the scripted machine first, and run() then lets the screen read them: true means that
// it returned, false that it was still waiting for a key when the script ended. Machine and
// program last for a whole test, so files and tones of one pass are still there in the next, and
// loops need fresh names or clear_tones().
class NewDataFileTest : public MaintenanceTest {
 protected:
  // True when the screen went back to the menu.
  bool create(char screen_drive, const std::string& screen, char file_drive, const std::string& name) {
    machine.type(std::string(1, screen_drive)).enter().type(screen).enter();
    machine.type(std::string(1, file_drive)).enter().type(name).enter();
    return run(create_new_data_file);
  }
};

TEST_F(NewDataFileTest, HeaderOfAFileMadeFromPhones) {
  put_screen('A', "PHONES", {{"NAME ", 3, 5, 20}, {"CITY ", 5, 5, 20}, {"TEL ", 7, 5, 5}});
  EXPECT_TRUE(create('A', "PHONES", 'B', "CLIENTS"));
  // The name is padded to 8 bytes, then comes the record length 45 (20 + 20 + 5) as \x2D\x00, low
  // byte first. The s suffix keeps the zero bytes, at the first of which a plain literal would
  // end. The date is a literal of its own because its leading digits would otherwise be read as
  // part of the \x81 escape. All parts together make 32 bytes.
  EXPECT_EQ(data_file('B', "CLIENTS.ADA"), "PHONES  \x2D\x00 \x00\x00\x00\x81"s + "03-15-1985KOR9v20");
  EXPECT_EQ(machine.keys_left(), 0u);
}

TEST_F(NewDataFileTest, RecordLengthIsTheTotalWidthButAtLeast32) {
  struct Case {
    std::vector<ScreenField> fields;
    int record_length;
  };
  // The widths are added up and raised to 32 if smaller: 15 gives 32, 20 + 0 for a label gives 32,
  // 33 stays 33, and 3 times 78 gives 234.
  const std::vector<Case> cases = {
      {{{"NAME", 1, 1, 15}}, 32},
      {{{"NAME", 1, 1, 20}, {"NOTE", 2, 1, 0}}, 32},
      {{{"NAME", 1, 1, 32}}, 32},
      {{{"NAME", 1, 1, 33}}, 33},
      {{{"A", 1, 1, 78}, {"B", 2, 1, 78}, {"C", 3, 1, 78}}, 234},
  };
  int i = 0;
  for (const Case& c : cases) {
    // A new name for each pass, F0 to F4, because a name already on the drive would be refused.
    const std::string name = "F" + std::to_string(i++);
    put_screen('A', "S", c.fields);
    ASSERT_TRUE(create('A', "S", 'A', name));
    const std::string bytes = data_file('A', name + ".ADA");
    // The file is the 32-byte header alone, whatever the record length, and a file without records
    // has last record number 1.
    ASSERT_EQ(bytes.size(), 32u) << name;
    EXPECT_EQ(parse_data_file_header(bytes).record_length, c.record_length) << name;
    EXPECT_EQ(last_record_number(bytes), 1) << name;
  }
}

TEST_F(NewDataFileTest, AnExistingNameIsNeverTouched) {
  put_screen('A', "PHONES", {{"NAME ", 3, 5, 20}});
  struct Case {
    std::string name;
    std::string bytes;
  };
  // A data file and one whose header is all zero bytes: neither may become
  // a new data file.
  const std::vector<Case> cases = {
      {"CLIENTS", "OTHER   \x40\x00 \x00\x00\x00\x81"s + "01-01-1990KOR9v20"},
      {"ZEROS", std::string(64, '\0')},
  };
  for (const Case& c : cases) {
    machine.put_file('B', c.name + ".ADA", c.bytes);
    // Without this the tones of the first case would satisfy the check in the second.
    machine.clear_tones();
    EXPECT_FALSE(create('A', "PHONES", 'b', c.name));  // waits for the key
    // The drive as typed.
    EXPECT_EQ(text_at(23, 10), "b:" + c.name + ".ADA IS NOT A NEW FILE Press any key to continue");
    EXPECT_TRUE(heard(444, 4) && heard(666, 6));
    EXPECT_EQ(data_file('B', c.name + ".ADA"), c.bytes);
  }
}

TEST_F(NewDataFileTest, AnEmptyFileOfTheNameBecomesTheNewDataFile) {
  put_screen('A', "PHONES", {{"NAME ", 3, 5, 20}});
  // No bytes at all counts as free, unlike the 64 zero bytes of the test above, which are refused.
  machine.put_file('B', "LEFT.ADA", "");
  EXPECT_TRUE(create('A', "PHONES", 'B', "LEFT"));
  EXPECT_EQ(data_file('B', "LEFT.ADA").size(), 32u);
  EXPECT_EQ(parse_data_file_header(data_file('B', "LEFT.ADA")).display_screen_name, "PHONES");
}

TEST_F(NewDataFileTest, AfterARefusalTheFilesOnTheDriveAndTheQuestionAgain) {
  put_screen('A', "PHONES", {{"NAME ", 3, 5, 20}});
  put_data_file('B', "CLIENTS", "OTHER", 32, {});
  // The x answers the refusal message. Only the drive and the file name are then asked again, so
  // the next line types two answers and the new file still gets the PHONES screen chosen at the
  // start.
  machine.type("a").enter().type("PHONES").enter().type("b").enter().type("CLIENTS").enter().press("x");
  machine.type("b").enter().type("NEW").enter();
  EXPECT_TRUE(run(create_new_data_file));
  EXPECT_EQ(text_at(1, 1), "Present data files");
  EXPECT_EQ(text_at(2, 1), "CLIENTS .ADA");
  EXPECT_EQ(last_record_number(data_file('B', "NEW.ADA")), 1);
  EXPECT_EQ(parse_data_file_header(data_file('B', "NEW.ADA")).display_screen_name, "PHONES");
}

TEST_F(NewDataFileTest, AnEmptyAnswerGoesBackAtEveryQuestion) {
  put_screen('A', "PHONES", {{"NAME ", 3, 5, 20}});
  // Each list gives good answers up to one question and an empty one there, so the four lists stop
  // at the four questions in turn.
  const std::vector<std::vector<std::string>> answers = {
      {""}, {"a", ""}, {"a", "PHONES", ""}, {"a", "PHONES", "a", ""}};
  for (const auto& typed : answers) {
    for (const std::string& text : typed) machine.type(text).enter();
    EXPECT_TRUE(run(create_new_data_file)) << typed.size();
    // No key may be left over, which shows that the screen did not go back before the empty
    // answer.
    EXPECT_EQ(machine.keys_left(), 0u) << typed.size();
  }
  std::vector<std::string> names;
  ASSERT_EQ(machine.disk().list('A', ".ADA", names), dos::ok);
  EXPECT_TRUE(names.empty());
}

TEST_F(NewDataFileTest, ADamagedDisplayScreenIsAReadErrorAndLeadsBackToTheMenu) {
  // The header says 50 bytes, the fields hold 20.
  machine.put_file('A', "BAD.dsp", " 1 , 50 \r\nNAME\r\n 1 , 1 , 20 \r\n\r\n\x1a");
  // Only the first two answers are typed. If the screen went on to ask for the file's drive, the
  // script would run out and run() would give false.
  machine.type("a").enter().type("BAD").enter();
  EXPECT_TRUE(run(create_new_data_file));
  // The error handler's tones for a read error, which has no message; the
  // display screen is not blamed on any data file.
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{555, 3}, {222, 5}}));
  // Row 23, column 10 is where the refusal of a file name would show.
  EXPECT_EQ(text_at(23, 10), "");
  std::vector<std::string> names;
  ASSERT_EQ(machine.disk().list('A', ".ADA", names), dos::ok);
  EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace kor9::testing
