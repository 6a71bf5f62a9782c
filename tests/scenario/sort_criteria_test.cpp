// The criteria entry on the display screen: the fields found by name, their
// marks, the refusals, the ranges and the questions that start a part over.
#include <optional>
#include <string>
#include <vector>

#include "sort/criteria_entry.h"
#include "tests/scenario/sort_fixture.h"

namespace kor9::testing {
namespace {

// Each test queues its keys on the scripted machine first and only then runs the criteria entry,
// which reads them until it is accepted, is left with F1 or finds the script empty. The screen,
// the tones and the Criteria then show what happened. Because an empty script stops the entry at
// its next question, many tests end theirs early on purpose and read that question from the
// screen. The tests of ranges and mark codes at the end call their functions directly, without a
// machine.
DataField field(std::string name, int row, int column, int width) {
  DataField f;
  f.name = std::move(name);
  f.row = row;
  f.column = column;
  f.width = width;
  return f;
}

// LAST NAME before NAME, a label, and three more: six fields.
const std::vector<DataField> fields = {field("LAST NAME", 2, 1, 20), field("NAME", 3, 1, 12),
                                       field("--", 4, 1, 0),         field("CITY", 5, 1, 15),
                                       field("ZIP", 6, 1, 5),        field("NOTE", 7, 1, 30)};

// A nullopt from enter() stands for two endings, so a test that cares which one it was must look
// at ran_out. The flag is set but not cleared here; it starts false because each test gets a new
// fixture.
class CriteriaTest : public SortTest {
 protected:
  // Runs the criteria entry; nullopt when it ended with F1 (or the script
  // ran out, marked by ran_out).
  std::optional<Criteria> enter() {
    SortProgram program(machine);
    Criteria criteria;
    try {
      if (criteria_entry(program, fields, criteria)) return criteria;
    } catch (const ScriptEnded&) {
      ran_out = true;
    }
    return std::nullopt;
  }
  // Reads only the first cell of the field's data area.
  unsigned char mark_of(const DataField& f) { return machine.screen().cell(f.row, f.data_column()).ch; }
  bool ran_out = false;
};

TEST_F(CriteriaTest, NamesFindTheExactFieldFirstThenTheFirstThatContainsThem) {
  // LAST NAME comes first and also contains NAME, so only a search for the exact name before the
  // partial one gives fields[1]. NAM equals no name, and the first field containing it is LAST
  // NAME.
  machine.type("NAME").enter().type("NAM").enter();
  enter();
  EXPECT_EQ(mark_of(fields[1]), 1);  // NAME is the sort field
  EXPECT_EQ(mark_of(fields[0]), 2);  // NAM selects LAST NAME
}

TEST_F(CriteriaTest, MarksAddUpAndAllThreeRolesShowAs14) {
  machine.type("CITY").enter();                              // sort
  machine.type("CITY").enter().type("ZIP").enter().enter();  // select
  machine.type("n").enter();
  // CITY now holds 1 + 2 + 4 = 7, shown as 14. The second NOTE is accepted and leaves its mark at
  // 4.
  machine.type("CITY").enter().type("NOTE").enter().type("NOTE").enter();  // search; NOTE twice
  enter();
  EXPECT_EQ(mark_of(fields[3]), 14);
  EXPECT_EQ(mark_of(fields[4]), 2);
  EXPECT_EQ(mark_of(fields[5]), 4);
  // NOTE is 30 wide, so offset 29 is its last cell: the mark fills the whole field.
  EXPECT_EQ(machine.screen().cell(fields[5].row, fields[5].data_column() + 29).ch, 4);
}

TEST_F(CriteriaTest, RefusalsAskTheSameQuestionAgain) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;  // at the select question, after no sort field
    Tone tone;
  } cases[] = {{"no such field", {"XYZ"}, {222, 10}},
               {"a label", {"--"}, {222, 10}},
               {"the same field twice", {"CITY", "CITY"}, {222, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The machine is shared by all cases, so tones of an earlier case would break the exact
    // comparison below.
    machine.clear_tones();
    machine.enter();
    for (const std::string& a : c.answers) machine.type(a).enter();
    enter();
    // Comparing the whole list also shows that the first, valid CITY sounds no tone.
    EXPECT_EQ(machine.tones(), std::vector<Tone>{c.tone});
    EXPECT_EQ(text_at(25, 2), "F1:menu   WHICH DATA FIELD TO SELECT ON?....................");
  }
}

TEST_F(CriteriaTest, AfterTheSixthSelectFieldTheListEndsByItself) {
  const std::vector<DataField> six = {field("A", 2, 1, 5), field("B", 3, 1, 5), field("C", 4, 1, 5),
                                      field("D", 5, 1, 5), field("E", 6, 1, 5), field("F", 7, 1, 5)};
  machine.enter();
  // No empty answer follows F, yet the review question appears.
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) machine.type(name).enter();
  // The fixture's enter() works on fields, which has only five fields besides the label, so this
  // test runs the entry on its own list.
  SortProgram program(machine);
  Criteria criteria;
  EXPECT_THROW(criteria_entry(program, six, criteria), ScriptEnded);
  EXPECT_EQ(text_at(25, 2), "F1:menu   SORT/SELECT FIELDS PICKED -- any changes (y/n)  .");
}

TEST_F(CriteriaTest, AWholeEntryFillsTheCriteria) {
  machine.type("ZIP").enter();           // sort field, width 5: numeric is asked
  machine.type("CITY").enter().enter();  // select CITY
  machine.type("n").enter();
  machine.type("NOTE").enter().type("NOTE").enter().enter();  // NOTE searched twice
  machine.type("n").enter();
  // The order question starts with a preset answer, which must be erased before n is typed.
  machine.press(Key(1, backspace_key)).type("n").enter();  // descending
  machine.enter();                                         // numeric: the preset y
  machine.type("B").enter().type("D").enter();             // CITY from B to D
  machine.type("n").enter();
  // Each pick of NOTE has its own pair of texts: ART and OLD for the first, an empty one and X for
  // the second.
  machine.type("ART").enter().type("OLD").enter().enter().type("X").enter();
  machine.type("n").enter();
  const std::optional<Criteria> c = enter();
  ASSERT_TRUE(c.has_value());
  // Indexes count the label too, so ZIP is 4 and CITY 3.
  EXPECT_EQ(c->sort_field, 4u);
  EXPECT_FALSE(c->ascending);
  EXPECT_TRUE(c->numeric);
  ASSERT_EQ(c->select.size(), 1u);
  EXPECT_EQ(c->select[0].field, 3u);
  EXPECT_EQ(c->select[0].from, "B");
  EXPECT_EQ(c->select[0].to, "D");
  ASSERT_EQ(c->search.size(), 2u);
  EXPECT_EQ(c->search[0].search_for, "ART");
  EXPECT_EQ(c->search[0].search_not, "OLD");
  EXPECT_EQ(c->search[1].search_for, "");
  EXPECT_EQ(c->search[1].search_not, "X");
}

TEST_F(CriteriaTest, AWideSortFieldIsNotAskedAboutNumbersAndTheLogScrolls) {
  machine.type("NOTE").enter().enter().type("n").enter().enter().type("n").enter();
  machine.enter();  // ascending
  const std::optional<Criteria> c = enter();
  // The script stops at the box, which waits for a key, so no question about numbers came between
  // it and the order question.
  EXPECT_TRUE(ran_out);
  // The order question moved up by two rows; then "No select fields" and its box.
  EXPECT_EQ(text_at(20, 2), "Sort in Ascending Order? y/n y");
  EXPECT_EQ(text_at(21, 1), "NOTE");
  EXPECT_EQ(text_at(23, 2), "No select fields selected.......");
  EXPECT_EQ(text_at(24, 2), " Press any key to continue");
}

TEST_F(CriteriaTest, ARangeOutOfOrderIsAskedForAgain) {
  machine.enter().type("CITY").enter().enter().type("n").enter().enter().type("n").enter();
  // J comes before S, so the range is refused, and only its upper end is asked for again.
  machine.type("SMITH").enter().type("JONES").enter();
  enter();
  EXPECT_TRUE(heard(222, 8));
  EXPECT_EQ(text_at(24, 2), "select to:    ...............");
}

TEST_F(CriteriaTest, ChangesAtTheFieldsReviewStartOverWithTheSortField) {
  machine.type("ZIP").enter().type("CITY").enter().enter().type("y").enter();
  enter();
  EXPECT_EQ(text_at(25, 2), "F1:menu   WHICH DATA FIELD TO SORT ON?....................");
  // The dot is the sign of an unmarked field: both the sort and the select mark are gone.
  EXPECT_EQ(mark_of(fields[3]), '.');
  EXPECT_EQ(mark_of(fields[4]), '.');
}

TEST_F(CriteriaTest, F1AtAFieldQuestionEndsTheEntry) {
  machine.type("ZIP").enter().function(1);
  EXPECT_EQ(enter(), std::nullopt);
  // Tells the F1 ending from a script that ran out, which would also give nullopt.
  EXPECT_FALSE(ran_out);
}

// 20 to 100 passes although "100" sorts before "20" as text, and 100 to 20 fails, so a digit at
// the start of the upper text means comparison by value. A minus sign does too: an empty lower
// text with -5 is refused. SMITH to JONES is compared as text. An empty upper text sets no limit,
// and equal ends are accepted.
TEST(CriteriaRanges, ToTextsAreJudgedByTheirFirstCharacter) {
  struct Case {
    const char* from;
    const char* to;
    bool accepted;
  } cases[] = {{"20", "100", true}, {"SMITH", "JONES", false}, {"S", "Smith", true}, {"", "-5", false},
               {"ZZZ", "", true},   {"100", "20", false},      {"B", "B", true}};
  for (const Case& c : cases) EXPECT_EQ(acceptable_range(c.from, c.to), c.accepted) << c.from << ".." << c.to;
}

// The first argument is the character now shown, the second the role to add: 1 sort, 2 select, 4
// search. A dot counts as nothing, and each sum belongs to one set of roles, so 5 can only be sort
// and search.
TEST(CriteriaMarks, CodesAddUpAndSevenShowsAsFourteen) {
  EXPECT_EQ(criteria_mark('.', 1), 1);
  EXPECT_EQ(criteria_mark('.', 2), 2);
  EXPECT_EQ(criteria_mark(1, 2), 3);
  EXPECT_EQ(criteria_mark(1, 4), 5);
  EXPECT_EQ(criteria_mark(2, 4), 6);
  EXPECT_EQ(criteria_mark(3, 4), 14);
}

}  // namespace
}  // namespace kor9::testing
