// The review and change screens on the scripted machine: the data file is
// chosen as the user would, then the search, the stepping keys and the change
// in place are checked on row 25, the form, the tones and the bytes on disk.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/text.h"
#include "main/review_records.h"
#include "platform/number_text.h"
#include "tests/scenario/maintenance_fixture.h"

namespace kor9 {
namespace {

// The search text follows the legend directly, so the trailing blanks count: here it starts at
// column 54 (7 + 46 cells before it), and with change_legend, which adds F5 and ends in two
// blanks, at column 64.
constexpr std::string_view review_legend = "  F1:DONE  F2:CONT  F3:NEXT  F4:PREV  F6:DIAL ";
constexpr std::string_view change_legend = "  F1:DONE  F2:CONT  F3:NEXT  F4:PREV  F5:CHNG  F6:DIAL  ";
constexpr std::string_view end_message = "  SEARCHED THROUGH ALL RECORDS -Press any key to continue";
// The dots are the 14 empty places of the answer; a case that expects this row shows that the
// question is open and nothing has been typed.
const std::string field_question = "    SEARCH BY WHAT FIELD? " + std::string(14, '.');

// NAME: bytes 1-5, SURNAME: 6-10, CITY: 11-32 of 32-byte records; NOTES is a
// label. The third record's last byte is Z.
const std::vector<ScreenField> form = {
    {"NAME:", 3, 5, 5}, {"SURNAME:", 4, 5, 5}, {"CITY:", 5, 5, 22}, {"NOTES", 7, 5, 0}};

// The names overlap on purpose: "Smi" is in NAME of record 1 and in SURNAME of record 4, "SMI"
// only in record 2, and "Bo" in CITY of records 1 and 3. The third record is 16 characters, filled
// with blanks to 31, so that Z lands on byte 32, the last byte of both the record and CITY.
std::vector<std::string> sample_records() {
  std::string ends_in_z = "BobbySmythBoston";
  ends_in_z.resize(31, ' ');
  ends_in_z += 'Z';
  return {"SmithJonesBoston", "SMITHBrownDenver", ends_in_z, "AdamsSmithAustin TX"};
}

// Row 25 while a record is shown: the drive and ordinal, then the status line.
std::string shown_row(int ordinal, std::string_view search_text, std::string_view legend = review_legend) {
  // The drive and ordinal take seven cells whatever the ordinal's length. Rows without an ordinal
  // are therefore expected as seven blanks before the same legend.
  std::string row = " A:" + number_text(ordinal);
  row.resize(7, ' ');
  return row + std::string(legend) + std::string(search_text);
}

// A key script: extended keys as they are, other parts typed key by key.
std::vector<Key> keys(std::initializer_list<std::string_view> parts) {
  std::vector<Key> script;
  for (const std::string_view part : parts) {
    // An extended key is one key made of more than one character and must not be split, while
    // "Smi" becomes three keys. Each part is copied into the script, so the views need only last
    // for the call.
    if (is_extended(part)) {
      script.emplace_back(part);
    } else {
      for (const char c : part) script.emplace_back(1, c);
    }
  }
  return script;
}
const std::string enter = "\r";
const Key f1 = function_key(1), f2 = function_key(2), f3 = function_key(3), f4 = function_key(4),
          f5 = function_key(5), f6 = function_key(6), f10 = function_key(10);

struct Case {
  std::string name;  // the test's name: what the case shows
  std::vector<Key> script;
  std::string row_25;
  // Compared as a whole list, in order: an empty list means that no tone may sound.
  std::vector<Tone> tones;
};

// GoogleTest finds this by argument lookup and prints the case's name when a test fails, in place
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// CLIENTS on drive A; each run chooses it as the user would, then presses
// the case's keys until the script runs out.
class ReviewTest : public testing::MaintenanceTest {
 protected:
  // The data file and its display screen share the name CLIENTS. The field widths 5 + 5 + 22 add
  // up to the record length of 32, and NOTES has width 0.
  void SetUp() override {
    put_screen('A', "CLIENTS", form);
    put_data_file('A', "CLIENTS", "CLIENTS", 32, sample_records());
  }
  // All keys are queued before the run. The run must end for want of a key, not by a return from
  // review_records, so the screen is left as it stood at the last prompt.
  void review(bool change, const std::vector<Key>& script) {
    machine.type("A").enter().type("CLIENTS").enter();
    for (const Key& key : script) machine.press(key);
    EXPECT_FALSE(run([change](MainProgram& p) { review_records(p, change); }));
  }
  std::string row_25() { return without_trailing_blanks(row(25)); }
  // The data area of a form field as the screen shows it.
  std::string area(std::size_t field) {
    // Screen columns count from 1 and the row's text from 0, hence the - 1. The argument is an
    // index into form, so 2 is CITY.
    const ScreenField& f = form[field];
    return row(f.row).substr(static_cast<std::size_t>(f.data_column() - 1),
                             static_cast<std::size_t>(f.width));
  }
};

// Inside kor9 a plain testing means kor9::testing, so GoogleTest's own names need the leading
// colons.
class ReviewCase : public ReviewTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ReviewCase, ShowsRowAndTones) {
  review(false, GetParam().script);
  // The expected row is trimmed as well, because with an empty search text it ends in the legend's
  // own blank.
  EXPECT_EQ(row_25(), without_trailing_blanks(GetParam().row_25));
  EXPECT_EQ(machine.tones(), GetParam().tones);
}

// Enter alone at the text question keeps the text shown. With "Bo" in CITY the first search stops
// at record 1; F2 and Enter go on from record 2, pass Denver and stop at record 3. F3 three times
// reaches record 4, from where F2 wraps round to record 1. An ordinal before F10 sets where the
// search starts: 2 with "Bo" finds record 3, while 5 or 0 sounds a tone and leaves the start at
// record 1. Answering n to F1 returns to the status line without the ordinal.
INSTANTIATE_TEST_SUITE_P(
    ReviewScreen, ReviewCase,
    ::testing::ValuesIn(std::vector<Case>{
        {"InFieldSearch", keys({"NAME:", enter, "Smi", enter}), shown_row(1, "Smi"), {}},
        {"LetterCaseCounts", keys({"NAME:", enter, "SMI", enter}), shown_row(2, "SMI"), {}},
        {"AFieldNameIsFoundByAPartOfIt", keys({"SUR", enter, "Smi", enter}), shown_row(4, "Smi"), {}},
        {"AnOccurrenceAcrossTwoFieldsIsNotInTheField",
         keys({"NAME:", enter, "hJ", enter}),
         std::string(end_message),
         {}},
        {"TheWholeRecordHoldsIt", keys({f10, "hJ", enter}), shown_row(1, "hJ"), {}},
        {"TheLastByteOfARecordIsNotSearched", keys({f10, "Z", enter}), std::string(end_message), {}},
        {"TheLastByteOfAFieldIs", keys({"CITY:", enter, "Z", enter}), shown_row(3, "Z"), {}},
        {"F2ContinuesTheSearch", keys({"CITY:", enter, "Bo", enter, f2, enter}), shown_row(3, "Bo"), {}},
        {"F2AfterTheLastMatch",
         keys({"NAME:", enter, "Smi", enter, f2, enter}),
         std::string(end_message),
         {}},
        {"F2OnTheLastRecordWrapsToTheFirst",
         keys({"CITY:", enter, "Bo", enter, f3, f3, f3, f2, enter}),
         shown_row(1, "Bo"),
         {}},
        {"AChangedTextSearchesFromTheFirstRecord",
         keys({"CITY:", enter, "Bo", enter, f2, "Au", enter}),
         shown_row(4, "Au"),
         {}},
        {"F3StepsWithoutSearching", keys({"CITY:", enter, "Bo", enter, f3}), shown_row(2, "Bo"), {}},
        {"F3OnTheLastRecord", keys({f10, enter, f3, f3, f3, f3}), std::string(end_message), {}},
        {"AfterTheEndMessageTheFieldIsAskedAgain",
         keys({f10, enter, f3, f3, f3, f3, "x"}),
         field_question,
         {}},
        {"F4StepsBack", keys({f10, enter, f3, f3, f4}), shown_row(2, ""), {}},
        {"F4OnTheFirstRecord", keys({f10, enter, f4}), shown_row(1, ""), {{444, 7}}},
        {"F10StartsAtAnOrdinal", keys({f10, "3", f10, enter}), shown_row(3, ""), {}},
        {"F10AtTheLastOrdinal", keys({f10, "4", f10, enter}), shown_row(4, ""), {}},
        {"F10ThenAText", keys({"CITY:", enter, "2", f10, "Bo", enter}), shown_row(3, "Bo"), {}},
        {"F10BeyondTheLastOrdinal", keys({f10, "5", f10, enter}), shown_row(1, ""), {{222, 2}}},
        {"F10With0", keys({f10, "0", f10, enter}), shown_row(1, ""), {{222, 2}}},
        {"AFieldThatDoesNotExist", keys({"FAX", enter}), field_question, {{222, 9}}},
        {"ALabelField", keys({"NOTES", enter}), field_question, {{666, 8}}},
        {"DoneYes", keys({f10, enter, f1, "y", enter}), field_question, {}},
        {"DoneNo",
         keys({f10, "S", enter, f1, "n", enter}),
         std::string(7, ' ') + std::string(review_legend) + "S",
         {}},
        {"F5IsNotOfferedInTheReview", keys({f10, enter, f5}), shown_row(1, ""), {{222, 9}}},
        {"F6FindsNoTelephoneField", keys({f10, enter, f6}), shown_row(1, ""), {{222, 9}}},
        {"TheStatusLineShows16CharactersOfTheText",
         keys({f10, "AdamsSmithAustin T", enter, f1, "n", enter}),
         std::string(7, ' ') + std::string(review_legend) + "AdamsSmithAustin",
         {}},
    }),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The script stops at the second question, while all 22 cells of CITY still hold the mark. The
// question offers 20 places, fewer than the field is wide.
TEST_F(ReviewTest, MarksTheSearchFieldWhileAskingForTheText) {
  review(false, keys({"CITY:", enter}));
  EXPECT_EQ(area(2), std::string(22, '\x01'));
  EXPECT_EQ(row_25(), "    SEARCH FOR WHAT? " + std::string(20, '.'));
}

TEST_F(ReviewTest, ShowsTheRecordFoundOnTheForm) {
  review(false, keys({"SURNAME:", enter, "Bro", enter}));
  EXPECT_EQ(area(0), "SMITH");
  EXPECT_EQ(area(1), "Brown");
  EXPECT_EQ(area(2), "Denver" + std::string(16, ' '));
}

// NAME is 5 wide, so of "Smithers" only "Smith" is taken, and that finds record 1.
TEST_F(ReviewTest, SearchTextIsNoLongerThanTheField) {
  review(false, keys({"NAME:", enter, "Smithers", enter}));
  EXPECT_EQ(row_25(), shown_row(1, "Smith"));
}

TEST_F(ReviewTest, F1AtTheFieldQuestionGoesBackToTheSelection) {
  review(false, keys({f1}));
  EXPECT_EQ(text_at(14, 5), "REVIEW DATA FILES");
}

// This replaces the file made in SetUp. An empty text matches whichever record the search starts
// at, so the end message can only come from there being no record.
TEST_F(ReviewTest, AFileWithoutRecordsEndsEverySearch) {
  put_data_file('A', "CLIENTS", "CLIENTS", 32, {});
  review(false, keys({f10, enter}));
  EXPECT_EQ(row_25(), end_message);
}

TEST_F(ReviewTest, ChangeRewritesOnlyTheRecordShown) {
  const std::string before = data_file('A', "CLIENTS.ADA");
  // Ctrl-End empties CITY before the typing, so the last letter of "Denver" does not stay behind
  // the shorter "Paris".
  review(true, keys({"SURNAME:", enter, "Brown", enter, f5, "y", enter, "CITY:", enter,
                     extended_key(scan::ctrl_end), "Paris", enter, enter, "n", enter}));
  std::string expected = before;
  // The header fills the first 32 bytes, so record 2 starts at 2 * 32 = 64. The new text is 15
  // characters and 17 blanks fill the record. Comparing the whole file also shows that the header
  // and the other records kept their bytes.
  expected.replace(2 * 32, 32, "SMITHBrownParis" + std::string(17, ' '));
  EXPECT_EQ(data_file('A', "CLIENTS.ADA"), expected);
  EXPECT_EQ(row_25(), without_trailing_blanks(std::string(7, ' ') + std::string(change_legend) + "Brown"));
}

// The counterpart of F5IsNotOfferedInTheReview: only the change flag differs, and the legend
// follows it.
TEST_F(ReviewTest, ChangeOffersF5) {
  review(true, keys({"NAME:", enter, "Smi", enter}));
  EXPECT_EQ(row_25(), shown_row(1, "Smi", change_legend));
}

}  // namespace
}  // namespace kor9
