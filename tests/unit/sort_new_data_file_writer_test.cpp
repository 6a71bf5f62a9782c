// The new data file of the copy action: its header record, and the writing
// that leaves either the whole new file or the old one, never a part.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/formats/data_file_format.h"
#include "platform/scripted_machine.h"
#include "sort/new_data_file_writer.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9 {
namespace {

constexpr int length = 45;

std::string old_record1() {
  std::string record1 = testing::data_file_header_record("PEOPLE", length, 9, "01-02-1984");
  // The bytes after the stamp are carried over as they are.
  record1.replace(32, 13, "tail of rec 1");
  return record1;
}

TEST(CopiedDataFile, HeaderRecordTakesTheOldHeaderWithTheCountAndTheDate) {
  const std::string old = old_record1();
  const std::string header = copied_header_record(old, length, 4, "03-15-1985");
  ASSERT_EQ(header.size(), static_cast<std::size_t>(length));
  EXPECT_EQ(header.substr(0, 11), old.substr(0, 11));
  EXPECT_EQ(nearest_record_number(parse_data_file_header(header).last_record_number), 4);
  EXPECT_EQ(header.substr(15, 10), "03-15-1985");
  EXPECT_EQ(header.substr(25), old.substr(25));
}

std::vector<std::string> files_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  return names;
}

TEST(CopiedDataFile, ThreeCopiedRecordsMakeRecordsTwoToFour) {
  ScriptedMachine machine;
  NewDataFileWriter writer;
  ASSERT_EQ(writer.begin(machine.disk(), 'A', "NEW.ada", length, NameTaken::keep), dos::ok);
  const std::vector<std::string> records = {std::string(length, 'a'), std::string(length, 'b'), "short"};
  for (const std::string& r : records) ASSERT_EQ(writer.copy(r), dos::ok);
  // Nothing has the name until the header is written.
  EXPECT_FALSE(machine.disk().exists('A', "NEW.ada"));
  ASSERT_EQ(
      writer.finish(copied_header_record(old_record1(), length, writer.records_copied() + 1, "03-15-1985")),
      dos::ok);

  const std::string bytes = machine.file('A', "NEW.ada");
  ASSERT_EQ(bytes.size(), 180u);
  EXPECT_EQ(nearest_record_number(parse_data_file_header(bytes).last_record_number), 4);
  EXPECT_EQ(bytes.substr(45, 45), records[0]);
  EXPECT_EQ(bytes.substr(90, 45), records[1]);
  EXPECT_EQ(bytes.substr(135), "short" + std::string(40, ' '));
  EXPECT_EQ(files_in(machine.disk().folder('A')), std::vector<std::string>{"NEW.ada"});
}

TEST(CopiedDataFile, AFailureOrADiscardLeavesTheOldFileAndNoOther) {
  ScriptedMachine machine;
  const std::string old = testing::data_file_bytes("PEOPLE", length, {"old record"});
  for (bool fail : {true, false}) {
    SCOPED_TRACE(fail ? "disk full" : "discarded");
    machine.put_file('A', "NEW.ADA", old);
    {
      NewDataFileWriter writer;
      ASSERT_EQ(writer.begin(machine.disk(), 'A', "new.ada", length, NameTaken::replace), dos::ok);
      // More than one block, so some records reach the disk before the end.
      for (int i = 0; i < 30000; ++i) ASSERT_EQ(writer.copy(std::string(length, 'x')), dos::ok);
      if (fail) {
        const ScriptedMachine::FileSizeLimit full(100000);
        EXPECT_EQ(writer.finish(copied_header_record(old, length, 30001, "03-15-1985")), dos::disk_full);
      }
    }
    EXPECT_EQ(machine.file('A', "NEW.ADA"), old);
    EXPECT_EQ(files_in(machine.disk().folder('A')), std::vector<std::string>{"NEW.ADA"});
  }
}

}  // namespace
}  // namespace kor9
