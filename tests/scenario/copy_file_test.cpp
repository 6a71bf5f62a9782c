// The copy itself, once the copy menu has chosen the file: passes, disk
// swaps on one drive, the marker, and what is left behind when it stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "main/disk_marker.h"
#include "main/file_copy.h"
#include "main/main_program.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9::testing {
namespace {

namespace fs = std::filesystem;

const FileKind data_kind = *file_kind_of_key(2);
const FileKind screen_kind = *file_kind_of_key(3);

// Bytes that differ from place to place, so a shifted copy shows.
std::string pattern(std::size_t size, int seed = 0) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(seed)) % 251);
  return bytes;
}

Config with_drive_b(const std::string& folder) {
  Config config;
  config.drive_folder[1] = folder;
  return config;
}

class CopyTest : public ::testing::Test {
 protected:
  explicit CopyTest(Config config = Config{}) : machine(std::move(config)) {
    fs::create_directories(machine.base() / "A.other");
  }

  // The diskette in drive A goes out and the other one goes in.
  void swap_diskettes() {
    const fs::path a = machine.base() / "A";
    const fs::path other = machine.base() / "A.other";
    const fs::path aside = machine.base() / "A.aside";
    fs::rename(a, aside);
    fs::rename(other, a);
    fs::rename(aside, other);
  }
  // After the copy: the file on the diskette that is not in drive A.
  std::string on_other_diskette(const std::string& name) {
    swap_diskettes();
    std::string bytes = machine.file('A', name);
    swap_diskettes();
    return bytes;
  }

  void copy(const FileKind& kind, char from, char to, const std::string& name) {
    try {
      copy_file(program, CopyOrder{kind, from, to, name});
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the copy still waits for a key";
    }
  }
  // The copy's two key polls of one pass find no key.
  ScriptedMachine& no_keys_at_polls() { return machine.no_key().no_key(); }

  int prompts_heard() {
    int n = 0;
    const auto& t = machine.tones();
    for (std::size_t i = 0; i + 1 < t.size(); ++i) n += t[i] == Tone{440, 2} && t[i + 1] == Tone{660, 2};
    return n;
  }
  std::string row(int r) { return machine.screen().row_text(r); }
  bool temporary_files_left(char drive) {
    for (const auto& entry : fs::directory_iterator(machine.disk().folder(drive))) {
      if (entry.path().filename().string().front() == '.') return true;
    }
    return false;
  }

  ScriptedMachine machine;
  MainProgram program{machine};
};

TEST_F(CopyTest, DisplayScreenIsCopiedInWholeRecordsPaddedWithZeroBytes) {
  const std::string screen = pattern(300);
  machine.put_file('A', "FORM.DSP", screen);
  no_keys_at_polls().press("x");
  copy(screen_kind, 'A', 'B', "FORM");
  const std::string copied = machine.file('B', "FORM.DSP");
  ASSERT_EQ(copied.size(), 384u);
  EXPECT_EQ(copied.substr(0, 300), screen);
  EXPECT_EQ(copied.substr(300), std::string(84, '\0'));
  EXPECT_NE(row(24).find("Copy completed - Press any key to continue"), std::string::npos) << row(24);
  EXPECT_EQ(prompts_heard(), 0);
  EXPECT_FALSE(temporary_files_left('B'));
}

TEST_F(CopyTest, DataFileCopiesTheRecordsItsHeaderCountsAndNothingAfter) {
  std::string file = data_file_bytes("FORM", 50, std::vector<std::string>(6, "record"));
  file += "trailing bytes that belong to no record";
  machine.put_file('A', "PEOPLE.ADA", file);
  no_keys_at_polls().press("x");
  copy(data_kind, 'A', 'B', "PEOPLE");
  EXPECT_EQ(machine.file('B', "PEOPLE.ADA"), file.substr(0, 350));
}

TEST_F(CopyTest, RecordLengthsTheDataFileFormatTakesAreCopiedOthersAreNotValid) {
  struct Case {
    int record_length;
    bool copied;
  };
  for (const Case c : {Case{2001, true}, Case{9900, true}, Case{0, false}, Case{9901, false}}) {
    SCOPED_TRACE(c.record_length);
    machine.clear_tones();
    const int stored = c.copied ? c.record_length : 100;
    std::string file = data_file_bytes("FORM", stored, {"one", "two"});
    file[8] = static_cast<char>(c.record_length & 0xFF);
    file[9] = static_cast<char>(c.record_length >> 8);
    machine.put_file('A', "WIDE.ADA", file);
    if (c.copied) no_keys_at_polls();
    machine.press("x");
    copy(data_kind, 'A', 'B', "WIDE");
    if (c.copied) {
      EXPECT_EQ(machine.file('B', "WIDE.ADA"), file);
      fs::remove(machine.path('B', "WIDE.ADA"));
    } else {
      EXPECT_EQ(row(25).substr(0, 59), "WIDE is Not a Valid Data  File -- Press any key to continue");
      EXPECT_EQ(machine.tones(), (std::vector<Tone>{{555, 3}, {222, 5}}));
      EXPECT_FALSE(machine.disk().exists('B', "WIDE.ADA"));
    }
  }
}

TEST_F(CopyTest, OneDriveOnePassAsksForTheDestinationOnceAndMakesNoMarker) {
  const std::string screen = pattern(1000);
  machine.put_file('A', "FORM.DSP", screen);
  machine.no_key().then([this] { swap_diskettes(); }).press("x").no_key().press("x");
  copy(screen_kind, 'A', 'A', "FORM");
  EXPECT_EQ(prompts_heard(), 1);
  EXPECT_EQ(machine.file('A', "FORM.DSP"), screen + std::string(24, '\0'));
  EXPECT_EQ(on_other_diskette("FORM.DSP"), screen);
  EXPECT_FALSE(machine.disk().exists('A', "original.chk"));
  swap_diskettes();
  EXPECT_FALSE(machine.disk().exists('A', "original.chk"));
}

// A display screen too large for one pass: 2550 records fit in the ten
// buffers, the rest goes in a second pass.
constexpr std::size_t two_passes = 330000;

TEST_F(CopyTest, OneDriveTwoPassesTellsTheDiskettesApartByTheMarker) {
  const std::string big = pattern(two_passes);
  machine.put_file('A', "BIG.DSP", big);
  machine.no_key();
  // The source is still in the drive: the destination prompt comes again.
  machine.press("x").then([this] { swap_diskettes(); }).press("x").no_key();
  // The destination is still in: the source prompt comes again.
  machine.press("x").then([this] { swap_diskettes(); }).press("x").no_key();
  machine.then([this] { swap_diskettes(); }).press("x").no_key();
  // The last prompt for the source, to take the marker away.
  machine.press("x").then([this] { swap_diskettes(); }).press("x").press("x");
  copy(screen_kind, 'A', 'A', "BIG");
  EXPECT_EQ(prompts_heard(), 7);
  EXPECT_EQ(machine.file('A', "BIG.DSP"), big);
  EXPECT_FALSE(machine.disk().exists('A', "original.chk"));
  const std::string copied = on_other_diskette("BIG.DSP");
  ASSERT_EQ(copied.size(), 330112u);
  EXPECT_EQ(copied.substr(0, two_passes), big);
  EXPECT_NE(row(24).find("Copy completed - "), std::string::npos) << row(24);
}

TEST_F(CopyTest, OneDriveTwoPassesFromAWriteProtectedSourceTestsForWriting) {
  const std::string big = pattern(two_passes);
  machine.put_file('A', "BIG.DSP", big);
  fs::permissions(machine.base() / "A",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  machine.no_key();
  // The write-protected source is refused as the destination...
  machine.press("x").then([this] { swap_diskettes(); }).press("x").no_key();
  // ... and the writable destination as the source.
  machine.press("x").then([this] { swap_diskettes(); }).press("x").no_key();
  machine.then([this] { swap_diskettes(); }).press("x").no_key().press("x");
  copy(screen_kind, 'A', 'A', "BIG");
  EXPECT_EQ(prompts_heard(), 5);  // no prompt for a marker that was never made
  EXPECT_EQ(on_other_diskette("BIG.DSP").substr(0, two_passes), big);
  EXPECT_FALSE(machine.disk().exists('A', "original.chk"));
  swap_diskettes();
  EXPECT_FALSE(machine.disk().exists('A', "original.chk"));
}

TEST_F(CopyTest, F1AtADiskettePromptStopsTheCopyAndTakesTheMarkerAway) {
  machine.put_file('A', "BIG.DSP", pattern(two_passes));
  machine.no_key().function(1).press("x");
  copy(screen_kind, 'A', 'A', "BIG");
  EXPECT_NE(row(24).find("Copy NOT completed - Press any key to continue"), std::string::npos) << row(24);
  EXPECT_FALSE(machine.disk().exists('A', "original.chk"));
  EXPECT_FALSE(temporary_files_left('A'));
}

TEST_F(CopyTest, AFailedOrStoppedCopyLeavesTheOldDestinationAsItWas) {
  const std::string old = "the destination as it was";
  machine.put_file('A', "BIG.DSP", pattern(two_passes));
  machine.put_file('B', "BIG.DSP", old);
  {
    // A full diskette in the middle of the first pass's writing.
    const ScriptedMachine::FileSizeLimit limit(100000);
    no_keys_at_polls().press("x").press("x");
    copy(screen_kind, 'A', 'B', "BIG");
  }
  EXPECT_NE(row(24).find("Copy NOT completed - "), std::string::npos) << row(24);
  EXPECT_EQ(machine.file('B', "BIG.DSP"), old);
  EXPECT_FALSE(temporary_files_left('B'));

  // F1 typed while the second pass is about to be read.
  no_keys_at_polls().function(1).press("x");
  copy(screen_kind, 'A', 'B', "BIG");
  EXPECT_NE(row(24).find("Copy NOT completed - "), std::string::npos) << row(24);
  EXPECT_EQ(machine.file('B', "BIG.DSP"), old);
  EXPECT_FALSE(temporary_files_left('B'));
  EXPECT_EQ(machine.keys_left(), 0u);
}

// A destination name that was free when the copy began, taken by another
// program before the copy takes it: that file stays and the copy is not made.
TEST_F(CopyTest, ADestinationMadeMeanwhileByAnotherProgramStays) {
  machine.put_file('A', "FORM.DSP", pattern(300));
  std::string shown;
  machine.no_key().then([this] { machine.put_file('B', "FORM.DSP", "another program's"); }).no_key();
  machine.then([&] { shown = row(25); }).press("x").press("x");
  copy(screen_kind, 'A', 'B', "FORM");
  EXPECT_EQ(shown.substr(0, 47), "The diskette is full. Press any key to continue");
  EXPECT_NE(row(24).find("Copy NOT completed - "), std::string::npos) << row(24);
  EXPECT_EQ(machine.file('B', "FORM.DSP"), "another program's");
  EXPECT_FALSE(temporary_files_left('B'));
}

class CopyOntoOneFolderTest : public CopyTest {
 protected:
  CopyOntoOneFolderTest() : CopyTest(with_drive_b("A")) {}
};

TEST_F(CopyOntoOneFolderTest, TwoLettersOfOneFolderNeverLoseTheSource) {
  std::string file = data_file_bytes("FORM", 40, {"one", "two"});
  file += "more bytes than the header counts";
  machine.put_file('A', "PEOPLE.ADA", file);
  // One drive to the copy: the destination prompt, with no way to swap.
  machine.no_key().press("x").no_key().press("x");
  copy(data_kind, 'A', 'B', "PEOPLE");
  EXPECT_EQ(prompts_heard(), 1);
  EXPECT_EQ(machine.file('A', "PEOPLE.ADA"), file);
  EXPECT_NE(row(24).find("Copy NOT completed - "), std::string::npos) << row(24);
  EXPECT_FALSE(temporary_files_left('A'));
}

TEST_F(CopyTest, AMissingSourceIsReportedAndNothingIsMade) {
  std::string shown;
  machine.then([&] { shown = row(25); }).press("x");
  copy(screen_kind, 'A', 'B', "NONE");
  EXPECT_EQ(shown.substr(0, 63), "File(s) not found on this diskette -- Press any key to continue");
  EXPECT_FALSE(machine.disk().exists('B', "NONE.DSP"));
}

}  // namespace
}  // namespace kor9::testing
