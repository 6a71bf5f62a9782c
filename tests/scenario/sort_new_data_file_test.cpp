// Action F5: the chosen records into a new data file, in file order or
// sorted, with the question for the new file and its checks.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/scenario/sort_fixture.h"

namespace kor9::testing {
namespace {

const std::vector<std::string> people = {
    person("SMITH", "Boston", "250"), person("JONES", "Austin", "1,500"), person("", "", ""),
    person("ADAMS", "Boston", "75"),  person("BROWN", "Denver", "90"),
};

class SortToDataFileTest : public SortTest {
 protected:
  using SortTest::SortTest;
  // F5 into drive A, name NEW.
  ScriptedMachine& to_new_file(const std::string& name = "NEW", const std::string& drive = "A") {
    return choose_people(5).type(drive).enter().type(name).enter();
  }
  std::string new_file() const { return machine.file('A', "NEW.ada"); }
  // What is really in drive A's folder, temporary files included, in name order.
  std::vector<std::string> host_names_on_a() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(machine.disk().folder('A')))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string record(const std::string& bytes, int n) const {
    return bytes.substr(static_cast<std::size_t>((n - 1) * people_length), people_length);
  }
};

TEST_F(SortToDataFileTest, SortedRunCopiesTheChosenRecordsInOrderUnderTheOldHeader) {
  put_people(people);
  to_new_file();
  criteria("NAME", {"AMOUNT"}, {{"80", "1000"}});
  machine.type("x");  // the setup screen
  run();
  // 1,500 reads as 1 and ADAMS's 75 is below 80: BROWN and SMITH remain.
  EXPECT_EQ(text_at(14, 10), " 2     Records have been printed.   Records found  2");
  EXPECT_EQ(text_at(16, 12), "Through printing! Press any key to continue -");

  const std::string bytes = new_file();
  const std::string old = machine.file('A', "PEOPLE.ADA");
  ASSERT_EQ(bytes.size(), 3u * people_length);
  EXPECT_EQ(bytes.substr(0, 11), old.substr(0, 11));
  EXPECT_EQ(nearest_record_number(parse_data_file_header(bytes).last_record_number), 3);
  EXPECT_EQ(bytes.substr(15, 10), "03-15-1985");
  EXPECT_EQ(bytes.substr(25, 20), old.substr(25, 20));
  EXPECT_EQ(record(bytes, 2), people[4]);
  EXPECT_EQ(record(bytes, 3), people[0]);
}

TEST_F(SortToDataFileTest, DescendingOrderPutsTheLargestKeyFirst) {
  put_people(people);
  to_new_file();
  criteria("NAME", {}, {}, false);
  machine.type("x");
  run();
  const std::string bytes = new_file();
  ASSERT_EQ(bytes.size(), 5u * people_length);
  EXPECT_EQ(record(bytes, 2), people[0]);  // SMITH
  EXPECT_EQ(record(bytes, 3), people[1]);  // JONES
  EXPECT_EQ(record(bytes, 4), people[4]);  // BROWN
  EXPECT_EQ(record(bytes, 5), people[3]);  // ADAMS
}

TEST_F(SortToDataFileTest, NoChosenRecordGivesTheBareHeaderWithoutASortFieldAndNoFileWithOne) {
  for (const char* sort_field : {"", "NAME"}) {
    SCOPED_TRACE(sort_field);
    put_people(people);
    machine.put_file('A', "NEW.ADA", "");
    std::filesystem::remove(machine.path('A', "NEW.ADA"));
    to_new_file();
    criteria(sort_field, {"NAME"}, {{"X", ""}});
    // The setup screen; with a sort field the run ends before it.
    if (*sort_field == '\0') machine.type("x");
    run();
    if (*sort_field == '\0') {
      const std::string bytes = new_file();
      ASSERT_EQ(bytes.size(), static_cast<std::size_t>(people_length));
      EXPECT_EQ(nearest_record_number(parse_data_file_header(bytes).last_record_number), 1);
    } else {
      EXPECT_FALSE(machine.disk().exists('A', "NEW.ada"));
      EXPECT_EQ(text_at(12, 10), "No records found matching criteria - Press any key to continue");
    }
  }
}

// Drive B is the folder of drive A: one file under two names.
Config drive_b_is_drive_a() {
  Config config;
  config.drive_folder[1] = "A";
  return config;
}

class SortToSharedFolderTest : public SortToDataFileTest {
 protected:
  SortToSharedFolderTest() : SortToDataFileTest(drive_b_is_drive_a()) {}
};

TEST_F(SortToSharedFolderTest, TheInputFileItselfIsRefusedUnderEitherCaseOrAnotherDriveLetter) {
  for (const auto& [drive, name] : {std::pair{"A", "PEOPLE"}, {"a", "people"}, {"B", "People"}}) {
    SCOPED_TRACE(std::string(drive) + ":" + name);
    put_people(people);
    const std::string before = machine.file('A', "PEOPLE.ADA");
    machine.clear_tones();
    choose_people(5).type(drive).enter().type(name).enter();
    run();
    EXPECT_EQ(text_at(20, 10), "CAN NOT PRINT TO THE INPUT DATA FILE!");
    EXPECT_TRUE(heard(444, 2));
    EXPECT_EQ(machine.file('A', "PEOPLE.ADA"), before);
  }
}

TEST_F(SortToDataFileTest, AnExistingFileIsReplacedOnlyAfterTwoYesAnswers) {
  const std::string existing = data_file_bytes("PEOPLE", people_length, {person("OLD", "Oldtown", "1")});
  struct Case {
    const char* answers;
    bool replaced;
  } cases[] = {{"n", false}, {"yn", false}, {"yy", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    put_people(people);
    machine.put_file('A', "NEW.ADA", existing);
    to_new_file();
    for (const char* a = c.answers; *a; ++a) machine.type(std::string(1, *a)).enter();
    if (c.replaced) {
      criteria("", {}, {});
      machine.type("x").type("x");  // the setup screen, then the end of run
    }
    run();
    if (c.replaced) {
      const std::string bytes = machine.file('A', "NEW.ADA");
      EXPECT_EQ(bytes.size(), 5u * people_length);
      EXPECT_EQ(record(bytes, 2), people[0]);
    } else {
      EXPECT_EQ(machine.file('A', "NEW.ADA"), existing);
      // Back at the action screen, which asks for the drive again.
      EXPECT_EQ(text_at(17, 10), "To what disk drive is the New File to go?  .:");
    }
  }
}

TEST_F(SortToDataFileTest, AFailedWriteLeavesTheOldFileAndNoOther) {
  const std::string existing = data_file_bytes("PEOPLE", people_length, {person("OLD", "Oldtown", "1")});
  put_people(people);
  machine.put_file('A', "NEW.ADA", existing);
  to_new_file().type("y").enter().type("y").enter();
  criteria("", {}, {});
  machine.type("x");  // the setup screen
  {
    const ScriptedMachine::FileSizeLimit full(100);
    run();
  }
  EXPECT_EQ(text_at(25, 1), "The diskette is full. Press any key to continue");
  EXPECT_EQ(machine.file('A', "NEW.ADA"), existing);
  EXPECT_EQ(host_names_on_a(), (std::vector<std::string>{"NEW.ADA", "PEOPLE.ADA", "PEOPLE.dsp"}));
}

// Two F5 runs to one new name: the second program, on the same folder,
// makes the file while the first is between its question and its end. The
// first run's file never replaces it.
TEST_F(SortToDataFileTest, ANameTakenAfterTheQuestionKeepsTheOtherRunsFile) {
  put_people(people);
  Config same_folder;
  same_folder.drive_folder[0] = machine.disk().folder('A').string();
  ScriptedMachine other(same_folder);
  other.type("A").enter().type("PEOPLE").enter().function(5).type("A").enter().type("NEW").enter();
  type_criteria(other, "NAME", {}, {}).type("x");  // the setup screen
  to_new_file();
  // The other run goes through while this one asks for its criteria.
  std::string winner;
  machine.then([&] {
    try {
      SortProgram program(other);
      run_data_file_screen(program);
    } catch (const ScriptEnded&) {
    }
    winner = other.file('A', "NEW.ADA");
  });
  criteria("", {}, {});
  machine.type("x");  // the setup screen
  run();
  ASSERT_EQ(winner.size(), 5u * people_length);
  EXPECT_NE(record(winner, 2), people[0]);  // sorted by name, not in file order as this run copies
  EXPECT_EQ(text_at(25, 1), "The diskette is full. Press any key to continue");
  EXPECT_EQ(machine.file('A', "NEW.ADA"), winner);
  EXPECT_EQ(host_names_on_a(), (std::vector<std::string>{"NEW.ada", "PEOPLE.ADA", "PEOPLE.dsp"}));
}

}  // namespace
}  // namespace kor9::testing
