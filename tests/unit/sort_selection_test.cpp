// Choosing and ordering records: the select ranges, the search texts and the
// Shell sort of the sort list, as pure functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/formats/text_number.h"
#include "platform/retry.h"
#include "platform/scripted_machine.h"
#include "sort/record_test.h"
#include "sort/selection_scan.h"
#include "sort/sort_list.h"
#include "sort/sorted_order.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9 {
namespace {

// Indexes into the vector that record returns; the criteria name a field by the same index.
constexpr std::size_t name = 0, amount = 1;

// A record of two fields, NAME (20 bytes) and AMOUNT (8 bytes), padded as stored.
std::vector<std::string> record(std::string name_value, std::string amount_value = "") {
  // resize pads a short value but cuts a longer one, so test values must fit in 20 and 8
  // characters.
  name_value.resize(20, ' ');
  amount_value.resize(8, ' ');
  return {name_value, amount_value};
}

bool chosen(const Criteria& criteria, const std::vector<std::string>& values) {
  // The views borrow from values, which the caller keeps alive until record_test returns.
  const std::vector<std::string_view> views(values.begin(), values.end());
  return record_test(criteria, views);
}

// Criteria with a single range; an empty bound leaves that end open.
Criteria select(std::size_t field, std::string from, std::string to) {
  Criteria c;
  c.select.push_back({field, std::move(from), std::move(to)});
  return c;
}

// The first character of a bound picks the comparison. The bound 50 is a number, and 6 is below
// it; the bound with a leading blank is text, and the character 6 comes after a blank, so the
// record is taken. A text upper bound looks at no more characters than it has itself: SMITHSON is
// judged as SMITH and passes, while SMYTH already differs at its third letter.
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

// Every range must accept the record. ADAMS fails on the name although 7 lies in the second range;
// BROWN passes the name but 10 is above 9.
TEST(SelectTest, TheFirstRangeThatRefusesDecides) {
  Criteria c = select(name, "B", "");
  c.select.push_back({amount, "5", "9"});
  EXPECT_TRUE(chosen(c, record("BROWN", "7")));
  EXPECT_FALSE(chosen(c, record("ADAMS", "7")));
  EXPECT_FALSE(chosen(c, record("BROWN", "10")));
}

// An entry holds the field, the text to search for and the text that excludes, in this order.
Criteria search(std::vector<SearchEntry> entries) {
  Criteria c;
  c.search = std::move(entries);
  return c;
}

// One matching search-for text is enough, but an excluding text found through any entry outweighs
// it: SMITH DECEASED matches the first entry of dropping and is still refused by the second.
TEST(SearchTest, SearchForTextsAreAlternativesAndSearchNotExcludes) {
  const Criteria either = search({{name, "SMITH", ""}, {name, "JONES", ""}});
  const Criteria dropping = search({{name, "SMITH", ""}, {name, "JONES", "DECEASED"}});
  const Criteria all_but_x = search({{name, "", "X"}});
  const Criteria blank_for = search({{name, "   ", ""}});
  struct Case {
    const char* what;
    // A reference, since several rows share one Criteria; the objects above must outlive the
    // table.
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

// Both parts must accept the record: 5 fails the range although SMITH is found, and JONES fails
// the search although 20 is in range.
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
  // Record 1 of a data file is its header, so the first value belongs to record 2.
  for (std::size_t i = 0; i < values.size(); ++i) list.add(static_cast<int>(i) + 2, values[i]);
  list.sort();
  std::vector<int> order;
  for (std::size_t i = 0; i < list.size(); ++i) order.push_back(list.record_number(i));
  return order;
}

// Numeric sorting drops commas, so 1,500 comes after 250, whereas a select range reads 1,200 as 1.
// A blank or a letter in a key turns to text comparison even in numeric mode: B, 10, A come out as
// 10, A, B.
TEST(SortList, NumericAndTextOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> values;
    bool numeric;
    // Record numbers, not positions: 5, 10, 9 sorted as numbers are 5, 9, 10, which are records 2,
    // 4, 3.
    std::vector<int> order;
  } cases[] = {
      {"5 10 9 as numbers", {"5", "10", "9"}, true, {2, 4, 3}},
      {"5 10 9 as text", {"5", "10", "9"}, false, {3, 2, 4}},
      {"commas leave the keys", {"1,500", "250"}, true, {3, 2}},
      {"a blank key is text and comes first", {"5", "   ", "-3"}, true, {3, 4, 2}},
      {"a letter key is compared as text", {"B", "10", "A"}, true, {3, 4, 2}},
      {"capitals before small letters", {"b", "B", "a"}, false, {3, 4, 2}},
      {"a text that begins another comes first", {"SMITHSON", "SMITH"}, false, {3, 2}},
      {"keys alike in their first eight bytes", {"ABCDEFGHJ", "ABCDEFGHI"}, false, {3, 2}},
      // Bytes above 127 come after every letter, also deep in the key.
      {"bytes above 127", {"\x81z", "z", "\xff"}, false, {3, 2, 4}},
      {"bytes above 127 deep",
       {"ABCDEF\x81", "ABCDEFz", "ABCDEF\xff", "ABCDEF", "ABCDEG"},
       false,
       {5, 3, 2, 4, 6}},
      {"a 0 byte past a shorter key's end",
       {std::string("AB\0", 3), "AB", std::string("AB\0C", 4)},
       false,
       {3, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sorted(c.values, c.numeric), c.order);
  }
}

// In the first case record 4 (B) and record 6 (A) change places across record 5, so 6 ends up
// before 5 although their keys are equal. A stable sort would give 2, 3, 5, 6, 4, so it cannot
// replace this one without changing the order.
TEST(SortList, EqualKeysStandWhereTheShellSortLeavesThem) {
  // Equal keys are never exchanged with each other, yet the Shell sort's
  // long steps carry one equal key past another: the order is the sort's own.
  EXPECT_EQ(sorted({"A", "A", "B", "A", "A"}, false), (std::vector<int>{2, 3, 6, 5, 4}));
  // Only the key length takes part: SMITHSON and SMITHERS are equal in five.
  EXPECT_EQ(sorted({"SMITHSON", "SMITHERS"}, false, 5), (std::vector<int>{2, 3}));
  // With eight characters the sixth decides: E in SMITHERS comes before S in SMITHSON.
  EXPECT_EQ(sorted({"SMITHSON", "SMITHERS"}, false, 8), (std::vector<int>{3, 2}));
}

TEST(SortList, EveryChosenRecordIsSorted) {
  std::vector<std::string> values;
  for (int i = 10000; i > 0; --i) values.push_back(std::to_string(i));
  const std::vector<int> order = sorted(values, true);
  ASSERT_EQ(order.size(), values.size());
  // The values were added from 10000 down, so 10000 is record 2 and 1 is record 10001. In
  // ascending order the record numbers therefore fall from 10001 to 2.
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], 10001 - static_cast<int>(i)) << i;
}

TEST(SelectionScan, ChosenRecordsComeInFileOrderAndBlankRecordsAreNeverTested) {
  ScriptedMachine machine;
  // The last record is cut short, as a damaged file may be: its missing bytes read as blanks.
  std::string bytes = testing::data_file_bytes("F", 32, {"SMITH", "", "JONES", "SMYTHE", "ADAMS SM"});
  // The last record keeps 12 of its 32 bytes, so its 10-byte NAME is still whole and the search
  // for SM can find it.
  bytes.resize(bytes.size() - 20);
  machine.put_file('A', "T.ADA", bytes);
  DataFileReader file;
  // The file is opened, its header checked and the field widths given before the scan;
  // KeyedFile::open keeps the same order.
  ASSERT_EQ(file.open(machine.disk(), 'A', "T"), dos::ok);
  ASSERT_EQ(file.read_header().check, HeaderCheck::valid);
  file.set_widths({10});  // NAME

  const Criteria all;
  const Criteria sm = search({{0, "SM", ""}});
  struct Case {
    const char* what;
    const Criteria& criteria;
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
    const DosStatus error = selection_scan(file, c.criteria, [&](const ChosenRecord& r) {
      seen.push_back(r.number);
      // This holds for record 6 too, which has only 12 bytes on the disk.
      EXPECT_EQ(r.bytes.size(), 32u);
      EXPECT_EQ(r.values[0].size(), 10u);
      // Returning false ends the scan, and the record at hand is already in seen: a stop_after of
      // 2 gives two numbers. Zero never equals the size after a push, so that scan runs to the
      // end.
      return static_cast<int>(seen.size()) != c.stop_after;
    });
    // A scan ended by its callback reports ok as well, so the status does not tell a stop from a
    // full scan.
    EXPECT_EQ(error, dos::ok);
    EXPECT_EQ(seen, c.chosen);
  }
}

// A data file of records keyed "<key> <record number>" (the key 10 bytes,
// the whole record its length), its sort list built on the key in numbers.
struct KeyedFile {
  KeyedFile(int records, int length, int keys, std::size_t cut_bytes = 0) {
    std::vector<std::string> values;
    for (int i = 0; i < records; ++i) {
      // 7919 is prime and divides none of the key counts used, so the keys are scattered through
      // the file. With 600 keys the first records get 0, 119 and 238, and 600 records get each key
      // once; with 3 keys they repeat as 0, 2, 1. The largest product stays below 260 million,
      // within an int.
      std::string key = std::to_string((i * 7919) % keys);
      key.resize(10, ' ');
      values.push_back(key + std::to_string(i + 2));
    }
    std::string bytes = testing::data_file_bytes("F", length, values);
    bytes.resize(bytes.size() - cut_bytes);
    machine.put_file('A', "T.ADA", bytes);
  }

  // The file opened with the retry given, its list sorted.
  void open(StepRetry retry = {}) {
    file = DataFileReader(std::move(retry));
    // gtest allows its ASSERT macros only in functions returning void, as open does. A failure
    // here leaves open, not the test that called it.
    ASSERT_EQ(file.open(machine.disk(), 'A', "T"), dos::ok);
    ASSERT_EQ(file.read_header().check, HeaderCheck::valid);
    file.set_widths({10});
    Criteria by_key;
    by_key.sort_field = 0;
    by_key.numeric = true;
    ASSERT_EQ(build_sort_list(file, by_key, list), dos::ok);
  }

  // The record numbers a pass hands on; each record's bytes must be its own.
  DosStatus pass(bool ascending, std::vector<int>& seen, std::size_t stop_after = 0) {
    const auto length = static_cast<std::size_t>(file.record_length());
    return sorted_records_pass(file, list, ascending, [&](const ChosenRecord& r) {
      EXPECT_EQ(r.bytes.size(), length);
      // The constructor wrote each record's number at byte 10. A pass that took its bytes from the
      // wrong place in a larger read would show here even if its numbers came in the right order.
      EXPECT_EQ(r.bytes.substr(10, std::to_string(r.number).size()), std::to_string(r.number)) << r.number;
      seen.push_back(r.number);
      // The default stop_after of 0 cannot match, since a number has just been added.
      return seen.size() != stop_after;
    });
  }

  std::vector<int> list_order(bool ascending) const {
    std::vector<int> order;
    for (std::size_t i = 0; i < list.size(); ++i) order.push_back(list.record_number(i));
    // Descending order is the list read backwards, so equal keys are reversed too; it is not a
    // second sort.
    if (!ascending) std::reverse(order.begin(), order.end());
    return order;
  }

  // The reader works on this machine's disk. Members are destroyed in reverse order, so declaring
  // the machine first keeps it alive longer than the reader.
  ScriptedMachine machine;
  DataFileReader file;
  // The key length of 10 goes with the width set in open and the padding in the constructor;
  // change them together.
  SortList list{10, true};
};

TEST(SortedPass, RecordsComeInTheListsOrderReadInRunsAtEverySize) {
  struct Case {
    const char* what;
    int records, length, keys;
    // The limit covers the ascending and the descending pass together: 2 allows one read each way,
    // and 1200 allows each of 600 records its own read in both.
    int most_reads;  // for the pass, both ways
  } cases[] = {
      {"a small file: one read", 600, 100, 600, 2},
      {"equal keys carried past each other", 600, 100, 3, 2},
      {"records far apart: each read alone, at most", 600, 9900, 600, 1200},
      {"the largest file: two stretches, a few reads each", 32766, 100, 32766, 16},
      {"the largest file, equal keys", 32766, 100, 7, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyedFile keyed(c.records, c.length, c.keys);
    keyed.open();
    ASSERT_EQ(keyed.list.size(), static_cast<std::size_t>(c.records));
    // Taken after open, so that reading the header and the keys does not count against the limit.
    const int reads_before = keyed.machine.faults.counted();
    for (const bool ascending : {true, false}) {
      std::vector<int> seen;
      ASSERT_EQ(keyed.pass(ascending, seen), dos::ok);
      EXPECT_EQ(seen, keyed.list_order(ascending));
    }
    EXPECT_LE(keyed.machine.faults.counted() - reads_before, c.most_reads);
  }
}

TEST(SortedPass, AShortFileReadsBlanksAndARestartEndsThePass) {
  // The last record lacks its last 50 bytes, as a damaged file may.
  KeyedFile keyed(5000, 100, 5000, 50);
  keyed.open();
  std::vector<int> seen;
  bool blanks_seen = false;
  ASSERT_EQ(sorted_records_pass(keyed.file, keyed.list, true,
                                [&](const ChosenRecord& r) {
                                  // The 5000 records are numbered 2 to 5001, so this is the
                                  // shortened one.
                                  if (r.number == 5001)
                                    blanks_seen = r.bytes.substr(50) == std::string(50, ' ');
                                  return true;
                                }),
            dos::ok);
  // Without this flag the test would also pass if record 5001 were never handed on.
  EXPECT_TRUE(blanks_seen);
  ASSERT_EQ(keyed.pass(false, seen, 3000), dos::ok);
  // The file has 5000 records, so exactly 3000 shows that the callback ended the pass, and did so
  // without an error status.
  EXPECT_EQ(seen.size(), 3000u);
}

TEST(SortedPass, ADriveNotReadyIsAskedAgainAndOtherErrorsEndThePass) {
  for (const DosStatus error : {dos::disk_not_ready, dos::disk_media_error}) {
    SCOPED_TRACE(error.number());
    KeyedFile keyed(32766, 100, 32766);
    int retries = 0;
    // The reader gets this function to run its disk steps. retry_on repeats the inner function
    // after disk_not_ready and hands other results back; counting inside it records each failed
    // try, which the result of the whole call would hide.
    keyed.open([&](const std::function<DosStatus()>& step) {
      return retry_on({dos::disk_not_ready}, [&] {
        const DosStatus status = step();
        if (status == dos::disk_not_ready) ++retries;
        return status;
      });
    });
    // The third read of the pass fails once.
    keyed.machine.faults.fail(3, error);
    std::vector<int> seen;
    const DosStatus status = keyed.pass(true, seen);
    if (error == dos::disk_not_ready) {
      EXPECT_EQ(status, dos::ok);
      EXPECT_EQ(retries, 1);
      // The repeated read neither loses records nor hands them on twice.
      EXPECT_EQ(seen, keyed.list_order(true));
    } else {
      EXPECT_EQ(status, error);
      // Records from earlier reads may already have been handed on, so seen must be shorter than
      // the list but need not be empty.
      EXPECT_LT(seen.size(), keyed.list.size());
    }
  }
}

}  // namespace
}  // namespace kor9
