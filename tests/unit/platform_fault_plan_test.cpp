// The scripted machine's planned faults, the host's cause kept with each
// failure, and saving through symbolic links.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

namespace fs = std::filesystem;

// Keeps the reported errors in the order they came, so a test can ask which one was first.
struct RecordingSink : ErrorSink {
  void on_error(int error) override { errors.push_back(error); }
  std::vector<int> errors;
};

// SetUp runs before each test body, so errors reported while a test runs land in that test's own
// sink.
class FaultPlanTest : public ::testing::Test {
 protected:
  void SetUp() override { m.set_error_sink(&sink); }

  // Every kind of operation once, in this order: open, write, flush, read,
  // lock, then a replace (open, write, flush, rename, flush of the folder)
  // and a delete. Answers each step's error.
  std::vector<int> every_operation() {
    // Seven answers come from eleven counted operations: open to lock are 1 to 5, the replace
    // alone takes 6 to 10, and the delete is 11. A fault at 8 therefore shows up in the sixth
    // answer.
    std::vector<int> errors;
    File f;
    errors.push_back(m.disk().open('A', "T.ADA", OpenMode::random, f));
    errors.push_back(f.write_at(0, "new"));
    errors.push_back(f.sync());
    std::string out;
    errors.push_back(f.read_at(0, 3, out));
    errors.push_back(f.lock().error());
    f.close();
    errors.push_back(m.disk().replace('A', "S.DSP", "screen"));
    errors.push_back(m.disk().remove('A', "T.ADA"));
    return errors;
  }

  ScriptedMachine m;
  RecordingSink sink;
};

TEST_F(FaultPlanTest, EveryKindOfOperationCountsAndFailsWhenItsTurnComes) {
  // The run without a plan gives the baseline: seven successes, eleven operations counted and
  // nothing reported. It also deletes T.ADA again, which case 1 relies on.
  const std::vector<int> none = every_operation();
  EXPECT_EQ(none, std::vector<int>(7, 0));
  EXPECT_EQ(m.faults.counted(), 11);
  EXPECT_TRUE(sink.errors.empty());

  struct Case {
    int n;
    FileOperation operation;
    std::vector<int> errors;  // of every_operation's steps
  } cases[] = {
      {1, FileOperation::open, {61, 57, 57, 57, 0, 0, 53}},  // the file was never made
      {2, FileOperation::write, {0, 61, 0, 0, 0, 0, 0}},
      {3, FileOperation::flush, {0, 0, 61, 0, 0, 0, 0}},
      {4, FileOperation::read, {0, 0, 0, 61, 0, 0, 0}},
      {5, FileOperation::lock, {0, 0, 0, 0, 61, 0, 0}},
      {6, FileOperation::open, {0, 0, 0, 0, 0, 61, 0}},
      {7, FileOperation::write, {0, 0, 0, 0, 0, 61, 0}},
      {8, FileOperation::flush, {0, 0, 0, 0, 0, 61, 0}},
      {9, FileOperation::rename, {0, 0, 0, 0, 0, 61, 0}},
      {10, FileOperation::flush, {0, 0, 0, 0, 0, 61, 0}},
      {11, FileOperation::remove, {0, 0, 0, 0, 0, 0, 61}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // Planning a fault starts the count again. Otherwise the operations of earlier runs would
    // count towards n, and a fault at 1 could not hit the next open.
    m.faults.fail(c.n, 61);
    sink.errors.clear();
    // In case 1 the File never opens, so write, flush and read answer 57 while the lock still
    // answers 0, and the delete finds no T.ADA and answers 53. In case 2 the read finds an empty
    // file, which is no error.
    EXPECT_EQ(every_operation(), c.errors);
    EXPECT_EQ(m.faults.fired(), 1);
    EXPECT_EQ(m.faults.first_fired(), c.operation);
    // Only the front is compared, because in case 1 further steps fail after the planned fault.
    EXPECT_EQ(sink.errors.front(), 61);
    EXPECT_EQ(m.disk().last_failure().call, operation_name(c.operation));
  }
  // One past the eleven operations, so the plan is never reached and nothing fires.
  m.faults.fail(12, 61);
  every_operation();
  EXPECT_EQ(m.faults.fired(), 0);
}

TEST_F(FaultPlanTest, AFaultFromThenOnFailsEveryLaterOperation) {
  // Operation 6 is the replace's open. Its failure skips the replace's other four operations, so
  // the delete comes as the seventh and fails too, which makes two faults fired and not six.
  m.faults.fail(6, 70, FaultPlan::Repeat::from_then_on);
  EXPECT_EQ(every_operation(), (std::vector<int>{0, 0, 0, 0, 0, 70, 70}));
  EXPECT_EQ(m.faults.fired(), 2);  // the replace stopped at its open
  EXPECT_FALSE(m.disk().exists('A', "S.DSP"));
  EXPECT_TRUE(m.disk().exists('A', "T.ADA"));
  // Without the clear this delete would fail with 70 as well. It answers 0 because the failed
  // delete left T.ADA in place.
  m.faults.clear();
  EXPECT_EQ(m.disk().remove('A', "T.ADA"), 0);
}

TEST_F(FaultPlanTest, AFailedReplaceLeavesNoTemporaryFileBehindAtAnyStep) {
  m.put_file('B', "S.DSP", "old");
  // The five values of n are the replace's open, write, flush, rename and flush of the folder.
  for (int n = 1; n <= 5; ++n) {
    m.faults.fail(n, 57);
    const int error = m.disk().replace('B', "S.DSP", "new");
    // At n = 5 the replace still answers the error although the new text is already in place, so
    // an error from it does not prove that the old file survived.
    EXPECT_EQ(error, 57) << n;
    // Only the folder's flush comes after the rename.
    EXPECT_EQ(m.file('B', "S.DSP"), n < 5 ? "old" : "new") << n;
    // S.DSP is the one entry allowed, and a temporary file left behind would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(m.base() / "B"), fs::directory_iterator{}), 1) << n;
    m.put_file('B', "S.DSP", "old");
  }
}

TEST_F(FaultPlanTest, TheHostsCauseIsKeptWithTheDosNumber) {
  m.put_file('A', "T.ADA", "");
  File f;
  ASSERT_EQ(m.disk().open('A', "T.ADA", OpenMode::random, f), 0);
  {
    // A real failure of the host and not a planned one: eight bytes do not fit under a limit of
    // two. The inner block ends the limit's lifetime before the later checks.
    ScriptedMachine::FileSizeLimit limit(2);
    EXPECT_EQ(f.write_at(0, "too long"), 61);
  }
  const HostCause& cause = m.disk().last_failure();
  EXPECT_EQ(cause.error, 61);
  // A host failure names the system call, pwrite, where a planned fault names the kind of
  // operation.
  EXPECT_EQ(cause.call, "pwrite");
  EXPECT_EQ(cause.path, m.path('A', "T.ADA").string());
  EXPECT_EQ(cause.host_errno, EFBIG);
  EXPECT_FALSE(cause.reason.empty());

  // With the whole drive folder gone the open answers 71 and not 53. No errno is kept, and the
  // path is the folder's, not the file's.
  fs::remove_all(m.base() / "B");
  EXPECT_EQ(m.disk().open('B', "X.ADA", OpenMode::read, f), 71);
  EXPECT_EQ(m.disk().last_failure().error, 71);
  EXPECT_EQ(m.disk().last_failure().host_errno, 0);
  EXPECT_EQ(m.disk().last_failure().path, (m.base() / "B").string());
}

TEST(FaultTraceTest, KOR9_TRACE_WritesEachReportedFailuresCauseToStandardError) {
  ::setenv("KOR9_TRACE", "1", 1);
  // The machine is made while KOR9_TRACE is set and goes on tracing after the variable is removed,
  // so the setting is taken when the machine is made.
  ScriptedMachine m;
  ::unsetenv("KOR9_TRACE");
  m.put_file('A', "T.ADA", "x");
  File f;
  ASSERT_EQ(m.disk().open('A', "T.ADA", OpenMode::random, f), 0);
  // Planned after the open, so the write is operation 1.
  m.faults.fail(1, 61);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(f.write_at(0, "y"), 61);
  EXPECT_EQ(m.disk().open('A', "NONE.ADA", OpenMode::read, f), 53);
  const std::string trace = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(trace, "kor9: DOS error 61: write " + m.path('A', "T.ADA").string() +
                       ": a fault planned by the test\n"
                       "kor9: DOS error 53: open " +
                       (m.base() / "A" / "NONE.ADA").string() + ": no such file\n");

  // Made after the variable was removed, so the same kind of fault is still answered with 61 but
  // prints nothing.
  ScriptedMachine quiet;  // without KOR9_TRACE
  quiet.faults.fail(1, 61);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(quiet.disk().replace('A', "S.DSP", "x"), 61);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(FaultPlanTest, SavingThroughASymbolicLinkReplacesTheFileItPointsTo) {
  fs::create_directories(m.base() / "elsewhere");
  m.put_file('A', "S.DSP", "");
  // The plain file has to go first, since a link cannot be created under a name already in use.
  fs::remove(m.path('A', "S.DSP"));
  std::ofstream(m.base() / "elsewhere" / "real.dsp") << "old";
  // A relative target counts from the link's own folder, here A, hence the step up. The second
  // link has an absolute target, so both forms are tried.
  fs::create_symlink("../elsewhere/real.dsp", m.base() / "A" / "S.DSP");
  std::ofstream(m.base() / "elsewhere" / "colours") << "old";
  fs::create_symlink(m.base() / "elsewhere" / "colours", m.base() / "color.dat");

  // The lower-case name must find the link S.DSP, and COLOR.DAT must likewise find color.dat in
  // the base folder, which is read back below as drive C.
  EXPECT_EQ(m.disk().replace('A', "s.dsp", "new"), 0);
  EXPECT_EQ(m.disk().replace_own("COLOR.DAT", " 3 \r\n"), 0);

  EXPECT_TRUE(fs::is_symlink(m.base() / "A" / "S.DSP"));
  EXPECT_EQ(m.file('A', "S.DSP"), "new");
  EXPECT_TRUE(fs::is_symlink(m.base() / "color.dat"));
  EXPECT_EQ(m.file('C', "color.dat"), " 3 \r\n");
  // real.dsp and colours only: a temporary file left beside either target would raise the count.
  EXPECT_EQ(std::distance(fs::directory_iterator(m.base() / "elsewhere"), fs::directory_iterator{}), 2);
  EXPECT_TRUE(sink.errors.empty());
}

}  // namespace
}  // namespace kor9
