// A data file on a write-protected drive: it opens and can be reviewed, each
// write is refused with the write-protect message and changes nothing, and
// a name that is not there is reported once, creating nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "main/add_records.h"
#include "main/review_records.h"
#include "tests/scenario/maintenance_fixture.h"

namespace kor9::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* write_protect_message = "Check disk for write protect tab -- Press any key to continue";

// Nobody may write, root included: the disk goes by the permission bits.
constexpr fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms read_only_folder =
    read_only | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

class WriteProtectedTest : public MaintenanceTest {
 protected:
  void SetUp() override {
    put_screen('A', "FORM", {{"A:", 2, 1, 5}, {"B:", 4, 1, 5}});
    put_data_file('A', "T", "FORM", 32, {"SmithJones"});
    before_ = data_file('A', "T.ADA");
  }
  void TearDown() override {
    fs::permissions(machine.path('A', "T.ADA").parent_path(), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(machine.path('A', "T.ADA"), fs::perms::owner_write, fs::perm_options::add);
  }
  void protect_file() { fs::permissions(machine.path('A', "T.ADA"), read_only); }
  void select(const std::string& name = "T") { machine.type("a").enter().type(name).enter(); }
  // The first record, found by a search of the whole record.
  void find_smith() { machine.press(function_key(10)).type("Smi").enter(); }
  void answer(const std::string& yes_or_no) { machine.type(yes_or_no).enter(); }
  // The error handler's first tone, once for each message it showed.
  long messages_shown() { return std::count(machine.tones().begin(), machine.tones().end(), Tone{555, 3}); }

  std::string before_;
};

TEST_F(WriteProtectedTest, AReadOnlyFileCanBeReviewed) {
  protect_file();
  select();
  find_smith();
  EXPECT_FALSE(run([](MainProgram& p) { review_records(p, false); }));
  EXPECT_EQ(text_at(2, 1), "A:Smith");
  EXPECT_EQ(text_at(4, 1), "B:Jones");
  EXPECT_EQ(row(25).substr(0, 5), " a: 1");
  EXPECT_EQ(messages_shown(), 0);
}

TEST_F(WriteProtectedTest, AChangeIsRefusedAndTheFileKept) {
  protect_file();
  select();
  find_smith();
  machine.press(function_key(5));
  answer("y");
  machine.type("B:").enter().press(extended_key(scan::ctrl_end)).type("Paris").enter().enter();
  answer("n");
  EXPECT_FALSE(run([](MainProgram& p) { review_records(p, true); }));
  EXPECT_EQ(text_at(4, 1), "B:Paris");  // the change was made on the form
  EXPECT_EQ(text_at(25, 1), write_protect_message);
  EXPECT_EQ(messages_shown(), 1);
  EXPECT_EQ(data_file('A', "T.ADA"), before_);
}

TEST_F(WriteProtectedTest, AnAddedRecordIsRefusedAndTheFileKept) {
  protect_file();
  select();
  machine.type("x").press(function_key(9));
  answer("n");
  EXPECT_FALSE(run(add_records));
  EXPECT_EQ(text_at(2, 1), "A:.....");  // the form, emptied for the writing
  EXPECT_EQ(text_at(25, 1), write_protect_message);
  EXPECT_EQ(messages_shown(), 1);
  EXPECT_EQ(data_file('A', "T.ADA"), before_);
}

// The not-valid message once, then the screen from its start; the drive is
// never asked to hold a new file.
TEST_F(WriteProtectedTest, AMissingNameOnAReadOnlyDriveIsNoDataFile) {
  fs::permissions(machine.path('A', "T.ADA").parent_path(), read_only_folder);
  select("NONE");
  machine.press("k");
  EXPECT_FALSE(run(add_records));  // waits at the drive prompt
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{444, 4}, {666, 6}}));
  EXPECT_EQ(text_at(14, 5), "ADD TO A DATA FILE");
  EXPECT_FALSE(machine.disk().exists('A', "NONE.ADA"));
}

}  // namespace
}  // namespace kor9::testing
