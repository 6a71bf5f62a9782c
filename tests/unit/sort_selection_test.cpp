// Choosing and ordering records: the select ranges, the search texts and the
// Shell sort of the sort list, as pure functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/formats/text_number.h"
#include "platform/scripted_machine.h"
#include "sort/record_test.h"
#include "sort/selection_scan.h"
#include "sort/sort_list.h"
#include "sort/sorted_order.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9 {
namespace {

// Tests the path from a stored record to its place in the sorted output, first in parts and then
// joined. Criteria built by small helpers are put to record_test with values held in memory, and
// SortList is given bare keys. The last two tests run the same rules over a data file on a
// scripted machine, where the reader must be opened, its header read and its field widths set
// before any scan. Record numbers start at 2 throughout. The two constants are positions in a test
// record's values, which is how criteria name a field.
constexpr std::size_t name = 0, amount = 1;

// A record of two fields, NAME (20 bytes) and AMOUNT (8 bytes), padded as stored.
std::vector<std::string> record(std::string name_value, std::string amount_value = "") {
  // resize also cuts a value longer than its field, and an empty value becomes a field of blanks.
  name_value.resize(20, ' ');
  amount_value.resize(8, ' ');
  return {name_value, amount_value};
}

bool chosen(const Criteria& criteria, const std::vector<std::string>& values) {
  // The views point into the caller's strings and copy nothing, so values must stay alive until
  // record_test returns.
  const std::vector<std::string_view> views(values.begin(), values.end());
  return record_test(criteria, views);
}

// An empty from or to leaves that side of the range open.
Criteria select(std::size_t field, std::string from, std::string to) {
  Criteria c;
  c.select.push_back({field, std::move(from), std::move(to)});
  return c;
}

TEST(SelectTest, RangesJudgeEachBoundByItsFirstCharacter) {
  struct Case {
    const char* what;
    Criteria criteria;
    std::vector<std::string> values;
    bool chosen;
  } cases[] = {
      {"SMALL is from SM", select(name, "SM", "SMITH"), record("SMALL"), true},
      {"SMITHSON's first five are SMITH", select(name, "SM", "SMITH"), record("SMITHSON"), true},
      {"SMYTH is past SMITH", select(name, "SM", "SMITH"), record("SMYTH"), false},
      {"SLOAN is before SM", select(name, "SM", "SMITH"), record("SLOAN"), false},
      {"small letters come after capitals", select(name, "SM", "SMITH"), record("Smith"), false},
      {"9.50 is below 10", select(amount, "10", ""), record("X", "9.50"), false},
      {"1,200 reads as 1", select(amount, "10", ""), record("X", "1,200"), false},
      {"1200 is not below 10", select(amount, "10", ""), record("X", "1200"), true},
      {"to 100 takes 100", select(amount, "", "100"), record("X", "100"), true},
      {"to 100 refuses 100.5", select(amount, "", "100"), record("X", "100.5"), false},
      {"a blank first character is text", select(amount, " 50", ""), record("X", "6"), true},
      {"the same bound as a number", select(amount, "50", ""), record("X", "6"), false},
      {"text from, numeric to", select(amount, "A", "9"), record("X", "B"), true},
      {"empty bounds take everything", select(name, "", ""), record(""), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(chosen(c.criteria, c.values), c.chosen);
  }
}

// Ranges are joined by "and": ADAMS falls at the first, BROWN with 10 at the second, and only a
// record inside both is chosen.
TEST(SelectTest, TheFirstRangeThatRefusesDecides) {
  Criteria c = select(name, "B", "");
  c.select.push_back({amount, "5", "9"});
  EXPECT_TRUE(chosen(c, record("BROWN", "7")));
  EXPECT_FALSE(chosen(c, record("ADAMS", "7")));
  EXPECT_FALSE(chosen(c, record("BROWN", "10")));
}

// An entry holds the field, the text to search for and the text that must not occur.
Criteria search(std::vector<SearchEntry> entries) {
  Criteria c;
  c.search = std::move(entries);
  return c;
}

TEST(SearchTest, SearchForTextsAreAlternativesAndSearchNotExcludes) {
  const Criteria either = search({{name, "SMITH", ""}, {name, "JONES", ""}});
  // The DECEASED stands in the JONES entry but also drops a SMITH record. A match on the first
  // entry therefore can't settle the matter before the exclusions of the later entries are looked
  // at.
  const Criteria dropping = search({{name, "SMITH", ""}, {name, "JONES", "DECEASED"}});
  const Criteria all_but_x = search({{name, "", "X"}});
  const Criteria blank_for = search({{name, "   ", ""}});
  struct Case {
    const char* what;
    // A reference, so the criteria have to be named objects that outlive the table.
    const Criteria& criteria;
    std::vector<std::string> values;
    bool chosen;
  } cases[] = {
      {"SMITH found", either, record("A SMITH"), true},
      {"JONES found", either, record("JONES"), true},
      {"neither found", either, record("BROWN"), false},
      {"case counts", either, record("smith"), false},
      {"DECEASED in any entry drops the record", dropping, record("SMITH DECEASED"), false},
      {"SMITH without DECEASED", dropping, record("SMITH"), true},
      {"empty search-for takes what lacks X", all_but_x, record("ABC"), true},
      {"X is left out", all_but_x, record("AXB"), false},
      {"a blank search-for takes everything", blank_for, record("ANY"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(chosen(c.criteria, c.values), c.chosen);
  }
}

// Range and search must both agree: SMITH with 5 fails the range despite its matching text, and
// JONES with 20 fails the search despite its amount.
TEST(SearchTest, SelectRangesComeFirst) {
  Criteria c = select(amount, "10", "");
  c.search.push_back({name, "SMITH", ""});
  EXPECT_TRUE(chosen(c, record("SMITH", "20")));
  EXPECT_FALSE(chosen(c, record("SMITH", "5")));
  EXPECT_FALSE(chosen(c, record("JONES", "20")));
}

// The record numbers in sorted order, for values given to records 2, 3, ...
std::vector<int> sorted(const std::vector<std::string>& values, bool numeric, std::size_t key_length = 12) {
  SortList list(key_length, numeric);
  // Index 0 becomes record 2, so the expected orders below are these numbers and not positions in
  // values.
  for (std::size_t i = 0; i < values.size(); ++i) list.add(static_cast<int>(i) + 2, values[i]);
  list.sort();
  std::vector<int> order;
  for (std::size_t i = 0; i < list.size(); ++i) order.push_back(list.record_number(i));
  return order;
}

// In the first case records 2, 3 and 4 hold 5, 10 and 9, so number order is 2, 4, 3; as text "10"
// comes first, giving 3, 2, 4. Commas are taken out of numeric keys, so 1,500 sorts as 1500 after
// 250, whereas a select range reads 1,200 as 1.
TEST(SortList, NumericAndTextOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> values;
    bool numeric;
    std::vector<int> order;
  } cases[] = {
      {"5 10 9 as numbers", {"5", "10", "9"}, true, {2, 4, 3}},
      {"5 10 9 as text", {"5", "10", "9"}, false, {3, 2, 4}},
      {"commas leave the keys", {"1,500", "250"}, true, {3, 2}},
      {"a blank key is text and comes first", {"5", "   ", "-3"}, true, {3, 4, 2}},
      {"a letter key is compared as text", {"B", "10", "A"}, true, {3, 4, 2}},
      {"capitals before small letters", {"b", "B", "a"}, false, {3, 4, 2}},
      {"a text that begins another comes first", {"SMITHSON", "SMITH"}, false, {3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sorted(c.values, c.numeric), c.order);
  }
}

// In the first example B is record 4. An exchange two places apart swaps it with the A of record
// 6, which so lands ahead of the equal record 5. Exchanges of neighbours alone would have given 2,
// 3, 5, 6, 4.
TEST(SortList, EqualKeysStandWhereTheShellSortLeavesThem) {
  // Equal keys are never exchanged with each other, yet the Shell sort's
  // long steps carry one equal key past another: the order is the sort's own.
  EXPECT_EQ(sorted({"A", "A", "B", "A", "A"}, false), (std::vector<int>{2, 3, 6, 5, 4}));
  // Only the key length takes part: SMITHSON and SMITHERS are equal in five.
  EXPECT_EQ(sorted({"SMITHSON", "SMITHERS"}, false, 5), (std::vector<int>{2, 3}));
  // With eight characters the sixth decides, E before S, so SMITHERS, record 3, comes first.
  EXPECT_EQ(sorted({"SMITHSON", "SMITHERS"}, false, 8), (std::vector<int>{3, 2}));
}

// Record 2 holds 10000 and record 10001 holds 1, so the sorted list runs from 10001 down to 2.
TEST(SortList, EveryChosenRecordIsSorted) {
  std::vector<std::string> values;
  for (int i = 10000; i > 0; --i) values.push_back(std::to_string(i));
  const std::vector<int> order = sorted(values, true);
  ASSERT_EQ(order.size(), values.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], 10001 - static_cast<int>(i)) << i;
}

TEST(SelectionScan, ChosenRecordsComeInFileOrderAndBlankRecordsAreNeverTested) {
  ScriptedMachine machine;
  // The last record is cut short, as a damaged file may be: its missing bytes read as blanks.
  std::string bytes = testing::data_file_bytes("F", 32, {"SMITH", "", "JONES", "SMYTHE", "ADAMS SM"});
  // The cut takes 20 of the last record's 32 bytes, yet SM must still be found in its name and the
  // record still be handed over at its full length.
  bytes.resize(bytes.size() - 20);
  machine.put_file('A', "T.ADA", bytes);
  DataFileReader file;
  ASSERT_EQ(file.open(machine.disk(), 'A', "T"), dos::ok);
  ASSERT_EQ(file.read_header().check, HeaderCheck::valid);
  file.set_widths({10});  // NAME

  const Criteria all;
  const Criteria sm = search({{0, "SM", ""}});
  struct Case {
    const char* what;
    const Criteria& criteria;
    // Zero means never stop: the count is compared after a record is added, so it is at least 1.
    int stop_after;
    std::vector<int> chosen;
  } cases[] = {
      {"no criteria: every record not blank", all, 0, {2, 4, 5, 6}},
      {"search SM", sm, 0, {2, 5, 6}},
      {"a restart ends the scan", sm, 2, {2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> seen;
    // One reader serves all the cases, so each scan has to begin at the first record again,
    // wherever the one before ended. A false from the callback ends the scan early and still
    // counts as ok.
    const DosStatus error = selection_scan(file, c.criteria, [&](const ChosenRecord& r) {
      seen.push_back(r.number);
      EXPECT_EQ(r.bytes.size(), 32u);
      EXPECT_EQ(r.values[0].size(), 10u);
      return static_cast<int>(seen.size()) != c.stop_after;
    });
    EXPECT_EQ(error, dos::ok);
    EXPECT_EQ(seen, c.chosen);
  }
}

TEST(SortedPass, RecordsComeInTheListsOrderWhetherTheFileIsReadAtOnceOrRecordByRecord) {
  // Small files are read at once; one past the limit record by record.
  for (const int length : {100, 9900}) {
    SCOPED_TRACE(length);
    // 600 records make 60,000 bytes at length 100 and 5,940,000 at length 9900, which puts the two
    // files on either side of the limit.
    const int records = 600;
    ScriptedMachine machine;
    std::vector<std::string> values;
    // 7919 and 600 share no factor, so each value from 0 to 599 occurs exactly once, in scrambled
    // order: 0, 119, 238 and so on. With no equal keys the expected order is the same for every
    // sort.
    for (int i = 0; i < records; ++i) values.push_back(std::to_string((i * 7919) % records));
    machine.put_file('A', "T.ADA", testing::data_file_bytes("F", length, values));
    DataFileReader file;
    ASSERT_EQ(file.open(machine.disk(), 'A', "T"), dos::ok);
    ASSERT_EQ(file.read_header().check, HeaderCheck::valid);
    file.set_widths({10});  // the key
    Criteria by_key;
    by_key.sort_field = 0;
    by_key.numeric = true;
    // Key length and numeric flag repeat the field width and the criteria above, so the whole
    // field takes part in the comparison.
    SortList list(10, true);
    ASSERT_EQ(build_sort_list(file, by_key, list), dos::ok);
    // Both directions use the one list built above; descending needs no second sort.
    for (const bool ascending : {true, false}) {
      std::vector<double> seen;
      ASSERT_EQ(sorted_records_pass(file, list, ascending,
                                    [&](const ChosenRecord& r) {
                                      EXPECT_EQ(r.bytes.size(), static_cast<std::size_t>(length));
                                      seen.push_back(number_value(r.values[0]));
                                      return true;
                                    }),
                dos::ok);
      ASSERT_EQ(seen.size(), static_cast<std::size_t>(records));
      // Since the values are 0 to 599, the value at place i is i itself going up and 599 - i going
      // down.
      for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], ascending ? i : records - 1 - i);
    }
  }
}

}  // namespace
}  // namespace kor9
