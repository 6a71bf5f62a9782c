/*
 * Drives an OutFile on a scripted machine through create, write and finish, and compares the bytes
 * then found under the name. Until finish succeeds, the name keeps its earlier content or stays
 * absent. Disk failures are scripted by position: the count given to faults.fail picks the
 * operation that fails, so these tests depend on how many disk operations a step makes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scripted_machine.h"
#include "sort/print_out_file.h"

namespace kor9 {
namespace {

// The host files in drive A's folder.
int files_on_a(const ScriptedMachine& m) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m.disk().folder('A'))) ++n;
  return n;
}

TEST(PrintOutFile, TakesItsNameWithTheClosingByteOnlyWhenFinished) {
  ScriptedMachine m;
  m.put_file('A', "OLD.OUT", "earlier\r\x1a");
  OutFile out;
  ASSERT_EQ(out.create(m.disk(), 'A', "OLD.OUT", NameTaken::replace), dos::ok);
  ASSERT_EQ(out.write("Dear John,\r"), dos::ok);
  ASSERT_EQ(out.write("\r\n"), dos::ok);
  EXPECT_EQ(m.file('A', "OLD.OUT"), "earlier\r\x1a");
  ASSERT_EQ(out.finish(), dos::ok);
  EXPECT_EQ(m.file('A', "OLD.OUT"), "Dear John,\r\r\n\x1a");
  // One host file remains, so whatever held the bytes before finish is gone from the folder.
  EXPECT_EQ(files_on_a(m), 1);
}

TEST(PrintOutFile, ADiscardedFileLeavesTheEarlierOneAndANewNameNothing) {
  ScriptedMachine m;
  m.put_file('A', "OLD.OUT", "earlier\r\x1a");
  {
    OutFile out;
    ASSERT_EQ(out.create(m.disk(), 'A', "OLD.OUT", NameTaken::replace), dos::ok);
    ASSERT_EQ(out.write(std::string(3 << 20, 'x')), dos::ok);  // written out in blocks already
    out.discard();
    // The same object is used again, so discard must leave it ready for another create.
    ASSERT_EQ(out.create(m.disk(), 'A', "NEW.OUT", NameTaken::keep), dos::ok);
    ASSERT_EQ(out.write("text\r"), dos::ok);
  }  // dropped without finishing
  EXPECT_EQ(m.file('A', "OLD.OUT"), "earlier\r\x1a");
  EXPECT_FALSE(m.disk().exists('A', "NEW.OUT"));
  EXPECT_EQ(files_on_a(m), 1);
}

TEST(PrintOutFile, AFailedBlockIsNotTakenAndTheSameBytesGoAgain) {
  ScriptedMachine m;
  OutFile out;
  ASSERT_EQ(out.create(m.disk(), 'A', "BIG.OUT", NameTaken::keep), dos::ok);
  const std::string line(1000, 'a');
  std::string expected;
  int failures = 0;
  m.faults.fail(1, dos::disk_full);  // the first block written
  // Each text has 1002 to 1005 bytes, about 1.5 million in all, enough for a block to go out
  // inside the loop, where the failure is counted.
  for (int i = 0; i < 1500; ++i) {
    const std::string text = line + std::to_string(i) + "\r";
    DosStatus error = out.write(text);
    if (error != dos::ok) {
      EXPECT_EQ(error, dos::disk_full);
      ++failures;
      error = out.write(text);  // the line again, as the interpreter sends it
    }
    ASSERT_EQ(error, dos::ok);
    expected += text;
  }
  ASSERT_EQ(out.finish(), dos::ok);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(m.file('A', "BIG.OUT"), expected + "\x1a");
}

TEST(PrintOutFile, ALineLongerThanABlockIsTakenOnlyWithItsLineEnd) {
  ScriptedMachine m;
  OutFile out;
  ASSERT_EQ(out.create(m.disk(), 'A', "LONG.OUT", NameTaken::keep), dos::ok);
  const std::string line(3 << 20, 'b');
  m.faults.fail(4, dos::disk_full);  // open, write the line, open, write its end
  EXPECT_EQ(out.write(line, "\r"), dos::disk_full);
  // Had the failed call kept the line and lost only its end, this repeat would put the line in
  // twice.
  ASSERT_EQ(out.write(line, "\r"), dos::ok);  // offered again, as the interpreter does
  ASSERT_EQ(out.write("short", "\r"), dos::ok);
  ASSERT_EQ(out.finish(), dos::ok);
  EXPECT_EQ(m.file('A', "LONG.OUT"), line + "\rshort\r\x1a");
}

TEST(PrintOutFile, AFailedFinishLeavesTheEarlierFile) {
  ScriptedMachine m;
  m.put_file('A', "OLD.OUT", "earlier\r\x1a");
  OutFile out;
  ASSERT_EQ(out.create(m.disk(), 'A', "OLD.OUT", NameTaken::replace), dos::ok);
  ASSERT_EQ(out.write("new\r"), dos::ok);
  // Set only after the write has succeeded, so that the failure falls to finish.
  m.faults.fail(1, dos::disk_full);
  EXPECT_EQ(out.finish(), dos::disk_full);
  EXPECT_EQ(m.file('A', "OLD.OUT"), "earlier\r\x1a");
  EXPECT_EQ(files_on_a(m), 1);
}

}  // namespace
}  // namespace kor9
