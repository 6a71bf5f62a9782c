// Opening a data file in one call: what it comes to, what it leaves on disk,
// and that it draws nothing and shows no message of its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "common/formats/display_screen_file.h"
#include "main/main_program.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9::testing {
namespace {

struct OpenCase {
  const char* what;
  std::optional<std::string> data_file;  // T.ADA on drive A; nullopt: none
  std::optional<std::string> screen_a;   // FORM.dsp on drive A
  // Looked at when drive A has no such screen: the second case opens with this one alone.
  std::optional<std::string> screen_c;   // FORM.dsp on the current drive C
  OpenResult result;
};

TEST(DataFileOpen, SaysWhatHappenedAndDrawsNothing) {
  // The fields of 20 and 12 characters add up to the record length of 32 used for the data file.
  const std::string form = write_display_screen({{"NAME", 2, 1, 20}, {"CITY", 4, 1, 12}});
  const std::string two_records = data_file_bytes("FORM", 32, {"SMITH", "JONES"});
  const std::vector<OpenCase> cases = {
      {"a data file and its screen", two_records, form, std::nullopt, OpenResult::opened},
      {"the screen on the current drive only", two_records, std::nullopt, form, OpenResult::opened},
      {"a name that is not there", std::nullopt, form, std::nullopt, OpenResult::not_valid},
      {"an empty file", std::string(), form, std::nullopt, OpenResult::not_valid},
      {"a header of zero bytes", std::string(64, '\0'), form, std::nullopt, OpenResult::not_valid},
      {"no screen on either drive", two_records, std::nullopt, std::nullopt,
       OpenResult::display_screen_missing},
  };
  for (const OpenCase& c : cases) {
    // A new machine for each case, so no file of an earlier case is found by a later one.
    ScriptedMachine machine;
    if (c.data_file) machine.put_file('A', "T.ADA", *c.data_file);
    if (c.screen_a) machine.put_file('A', "FORM.dsp", *c.screen_a);
    if (c.screen_c) machine.put_file('C', "FORM.dsp", *c.screen_c);
    MainProgram program(machine);
    DataFile file(program);

    EXPECT_EQ(file.open('A', "T"), c.result) << c.what;
    EXPECT_TRUE(machine.tones().empty()) << c.what;
    // All rows are compared, row 25 among them, where an error message would show.
    for (int row = 1; row <= Screen::rows; ++row)
      EXPECT_EQ(machine.screen().row_text(row), std::string(Screen::columns, ' '))
          << c.what << " row " << row;
    // Opening must leave an existing file byte for byte as it was, and must not create one for a
    // name that is not there.
    if (c.data_file) {
      EXPECT_EQ(machine.file('A', "T.ADA"), *c.data_file) << c.what;
    } else {
      EXPECT_FALSE(machine.disk().exists('A', "T.ADA")) << c.what;
    }
    // The other results give no fields or records to look at.
    if (c.result != OpenResult::opened) continue;
    // Two records and the header, which counts as record 1.
    EXPECT_EQ(file.last_record_number(), 3) << c.what;
    ASSERT_EQ(file.fields().size(), 2u) << c.what;
    // Offsets count from 0, so CITY starts right behind the 20 characters of NAME.
    EXPECT_EQ(file.fields()[1].offset, 20u) << c.what;
    ASSERT_TRUE(file.read_record(3)) << c.what;
    // Record 3 is the second name in the list. The value comes back at the full width of the
    // field: 5 letters and 15 blanks.
    EXPECT_EQ(file.fields()[0].value, "JONES" + std::string(15, ' ')) << c.what;
  }
}

}  // namespace
}  // namespace kor9::testing
