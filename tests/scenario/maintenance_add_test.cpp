// Adding records: moving between fields, label fields, F9, Alt-R, the change
// loop's field choice and a full file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "main/add_records.h"
#include "tests/scenario/maintenance_fixture.h"

namespace kor9::testing {
namespace {

// A form of three 5-byte fields with a label between the first two: records
// of 15 bytes in a file of 32-byte records.
class AddTest : public MaintenanceTest {
 protected:
  void SetUp() override {
    put_screen('A', "FORM", {{"A:", 2, 1, 5}, {"NOTE", 3, 1, 0}, {"B:", 4, 1, 5}, {"C:", 5, 1, 5}});
  }
  void select() { machine.type("a").enter().type("T").enter(); }
  void answer(const std::string& yes_or_no) { machine.type(yes_or_no).enter(); }
  void done() {
    machine.function(1);
    answer("y");
  }
  // Data record k (from 1), without its trailing blanks.
  std::string record(int k) {
    return without_trailing_blanks(data_file('A', "T.ADA").substr(static_cast<std::size_t>(32 * k), 32));
  }
  const Key up = extended_key(scan::up);
  const Key down = extended_key(scan::down);
  const Key alt_r = extended_key(scan::alt_r);
};

TEST_F(AddTest, MovingThroughTheForm) {
  struct Case {
    const char* what;
    std::vector<Key> keys;  // from the first field to the record's end
    std::string record;
  };
  const Key enter(1, '\r');
  const std::vector<Case> cases = {
      {"Up on the first field goes to the last", {"a", "a", up, "c", "c", enter}, "aa        cc"},
      {"Down on the last field ends the record", {"a", up, "c", down}, "a         c"},
      {"the label is skipped both ways", {"a", enter, "b", up, "z", enter, enter, "c", enter}, "az   b    c"},
      {"F9 ends the record at once", {"x", function_key(9)}, "x"},
      {"F9 keeps what later fields hold", {"x", enter, "y", up, function_key(9)}, "x    y"},
  };
  for (const Case& c : cases) {
    put_data_file('A', "T", "FORM", 32, {});
    select();
    for (const Key& key : c.keys) machine.press(key);
    answer("n");
    done();
    EXPECT_TRUE(run(add_records)) << c.what;
    const std::string bytes = data_file('A', "T.ADA");
    EXPECT_EQ(bytes.size(), 64u) << c.what;
    EXPECT_EQ(last_record_number(bytes), 2) << c.what;
    EXPECT_EQ(record(1), c.record) << c.what;
  }
}

TEST_F(AddTest, TheStatusLineCountsAndTheFormEmptiesAfterEachRecord) {
  put_data_file('A', "T", "FORM", 32, {});
  select();
  EXPECT_FALSE(run(add_records));
  EXPECT_EQ(text_at(25, 1), "F1:DONE  F6:DIAL  F9:NEXT  RECORD NUMBER: 1");
  EXPECT_EQ(text_at(3, 1), "NOTE");
  EXPECT_EQ(machine.screen().cell(3, 1).attr, program.console.inverse_attribute);

  select();
  machine.type("abc").press(function_key(9));
  answer("n");
  EXPECT_FALSE(run(add_records));
  EXPECT_EQ(text_at(25, 1), "F1:DONE  F6:DIAL  F9:NEXT  RECORD NUMBER: 2");
  EXPECT_EQ(text_at(2, 1), "A:.....");
  EXPECT_EQ(record(1), "abc");
}

TEST_F(AddTest, AltRTypesThePreviousValueAcrossRecords) {
  put_data_file('A', "T", "FORM", 32, {"SmithBost Zed"});
  select();
  machine.press(alt_r).enter().type("Paris").enter().enter();
  answer("n");
  machine.type("Jones").enter().press(alt_r).enter().press(alt_r).enter();
  answer("n");
  done();
  EXPECT_TRUE(run(add_records));
  EXPECT_EQ(record(2), "SmithParis");
  // The empty C of the record before did not replace its previous value.
  EXPECT_EQ(record(3), "JonesParisZed");
}

TEST_F(AddTest, DoneDiscardsTheRecordBeingKeyedIn) {
  put_data_file('A', "T", "FORM", 32, {"old"});
  select();
  machine.type("new").press(function_key(1));
  answer("n");  // not done: on with the same field
  machine.type("er").press(function_key(9));
  answer("n");
  machine.type("lost");
  done();
  EXPECT_TRUE(run(add_records));
  const std::string bytes = data_file('A', "T.ADA");
  EXPECT_EQ(bytes.size(), 96u);
  EXPECT_EQ(record(2), "newer");
  EXPECT_TRUE(machine.keys_left() == 0);
}

TEST_F(AddTest, F6WithoutDiallingSoundsTheNoTelephoneTone) {
  put_data_file('A', "T", "FORM", 32, {});
  select();
  machine.type("ab").press(function_key(6)).type("c").press(function_key(9));
  answer("n");
  done();
  EXPECT_TRUE(run(add_records));
  EXPECT_TRUE(heard(222, 9));
  EXPECT_EQ(record(1), "abc");
}

TEST_F(AddTest, AFullFileTakesNoMoreRecords) {
  std::string bytes = data_file_bytes_with_last_record(32767);
  machine.put_file('A', "T.ADA", bytes);
  select();
  machine.type("x").press(function_key(9));
  answer("n");
  EXPECT_FALSE(run(add_records));
  EXPECT_EQ(text_at(25, 1), "Maximum records -- Press any key to continue");
  EXPECT_TRUE(heard(555, 3) && heard(222, 5));
  EXPECT_EQ(data_file('A', "T.ADA"), bytes);
  // After the key the activity ends (in the menu).
  machine.clear_tones();
  select();
  machine.type("x").press(function_key(9));
  answer("n");
  machine.press("k");
  EXPECT_TRUE(run(add_records));
  EXPECT_EQ(data_file('A', "T.ADA"), bytes);
}

// Two copies of the program adding to one file: the number on the status
// line is the one the record gets, taken from the header as it now stands.
TEST_F(AddTest, AnotherCopysRecordsMoveTheRecordNumberOn) {
  put_data_file('A', "T", "FORM", 32, {});
  const std::string three_more = data_file_bytes("FORM", 32, {"one", "two", "three"});
  int waits = 0;
  std::string status_while_keying;
  machine.answer_wait = [&]() -> std::optional<Key> {
    ++waits;
    // At the first key of field A the other copy has added three records.
    if (waits == 1) machine.put_file('A', "T.ADA", three_more);
    // Field B waits: field A has been left.
    if (waits == 5) status_while_keying = text_at(25, 1);
    return std::nullopt;
  };
  select();
  machine.type("abc").enter().press(function_key(9));
  answer("n");
  EXPECT_FALSE(run(add_records));
  EXPECT_EQ(status_while_keying, "F1:DONE  F6:DIAL  F9:NEXT  RECORD NUMBER: 4");
  EXPECT_EQ(record(4), "abc");
  EXPECT_EQ(record(3), "three");
  EXPECT_EQ(text_at(25, 1), "F1:DONE  F6:DIAL  F9:NEXT  RECORD NUMBER: 5");
}

// Fields whose names contain one another, and a label among them.
class ChangeLoopTest : public AddTest {
 protected:
  void SetUp() override {
    put_screen('A', "FORM",
               {{"FIRST NAME ", 2, 1, 10}, {"NAME ", 3, 1, 10}, {"NOTE", 4, 1, 0}, {"TOWN ", 5, 1, 10}});
    put_data_file('A', "T", "FORM", 32, {});
  }
  void change(const std::string& what) { machine.type(what).enter(); }
};

TEST_F(ChangeLoopTest, FieldsAreChosenByNameOrByArrows) {
  select();
  machine.type("Ann").enter().type("Lee").enter().type("Oslo").enter();
  answer("y");
  change("NAME ");  // exact: the second field, though the first contains it
  machine.type("Kim").enter();
  change("AME");  // the first that contains it
  machine.type("Bo").enter();
  change("nam");      // letter case counts: none
  change("NOTE");     // a label
  machine.press(up);  // from the label up to NAME
  machine.type("J").enter();
  machine.enter();  // nothing typed: the question again
  answer("y");
  machine.press(down);  // from the last field down to the first
  machine.type("D").enter();
  machine.type("TOWN").press(function_key(9));  // a form key ends the answer as Enter does
  machine.type("B").enter().enter();
  answer("n");
  done();
  EXPECT_TRUE(run(add_records));
  EXPECT_EQ(record(1), "Don       Jim       Bslo");
  EXPECT_TRUE(heard(222, 9));
  EXPECT_TRUE(heard(666, 8));
}

// Up and Down end the yes/no answers of the form as Enter does: with nothing
// typed the answer is refused and asked again, with "n" typed it counts.
TEST_F(ChangeLoopTest, UpAndDownEndTheYesNoAnswers) {
  select();
  machine.type("Ann").press(function_key(1));
  machine.press(up);  // "ARE YOU REALLY DONE?" with nothing typed
  machine.type("n").press(down);
  machine.function(9);
  machine.press(down);  // " ANY CHANGES?" with nothing typed
  machine.type("n").press(up);
  done();
  EXPECT_TRUE(run(add_records));
  EXPECT_EQ(record(1), "Ann");
  int refusals = 0;
  for (const Tone& tone : machine.tones()) refusals += tone == Tone{222, 8} ? 1 : 0;
  EXPECT_EQ(refusals, 2);
}

}  // namespace
}  // namespace kor9::testing
