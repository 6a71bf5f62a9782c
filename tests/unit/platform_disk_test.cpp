/*
 * Exercises the DOS-style disk layer on real host folders: a scripted machine gives each test a
 * base folder, which itself serves as drive C and holds the folders of drives A and B. A test
 * calls the disk, compares the DOS status it answers with the numbers that reached the recording
 * sink, and then looks at the folder through std::filesystem, so that the answer, the report and
 * the host's state are checked apart. The later fixture adds a fault plan, which counts file
 * operations and fails a chosen one, so a save can be broken at each of its steps. Reports pile up
 * in the sink during a test, so a loop that compares them clears the sink at the start of its
 * turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/new_name.h"
#include "platform/scripted_machine.h"
#include "tests/printed_output.h"
#include "tests/recording_sink.h"

namespace kor9 {
namespace {

namespace fs = std::filesystem;

// Tests that use the bare TEST macro build their own machine and have no sink; with this fixture,
// an expectation on sink.errors covers all that was reported since the test began or last cleared
// it.
class DiskTest : public ::testing::Test {
 protected:
  void SetUp() override { m.set_error_sink(&sink); }

  // Reads at most 1000 bytes of a file, which is ample for these tests. A failure is noted by
  // EXPECT and does not stop the helper, so the caller still gets a string, and the failure also
  // lands in the sink.
  std::string read(char drive, std::string_view name) {
    File f;
    std::string bytes;
    EXPECT_EQ(m.disk().open(drive, name, OpenMode::read, f), dos::ok);
    EXPECT_EQ(f.read_all(bytes, 1000), dos::ok);
    return bytes;
  }

  ScriptedMachine m;
  // Bound to the machine above, so m has to stay declared before it: members are initialized in
  // the order of their declaration.
  Disk& disk = m.disk();
  RecordingSink sink;
};

TEST_F(DiskTest, OpensWithoutRegardToLetterCase) {
  m.put_file('A', "data.ada", "xyz");
  EXPECT_EQ(read('A', "DATA.ADA"), "xyz");
  EXPECT_EQ(read('a', "Data.Ada"), "xyz");
  EXPECT_TRUE(disk.exists('A', "DATA.ada"));

  // Host names that differ only in case: the exact one first, else the
  // first in name order.
  for (const char* name : {"data.ada", "Data.Ada", "DATA.ADA"}) std::ofstream(m.base() / "B" / name) << name;
  // Each file holds its own name, so the text read back tells which of the three was opened.
  EXPECT_EQ(read('B', "data.ada"), "data.ada");
  EXPECT_EQ(read('B', "Data.Ada"), "Data.Ada");
  // No host name is spelled this way, so name order decides. Capitals sort before small letters,
  // which puts DATA.ADA ahead of Data.Ada and data.ada.
  EXPECT_EQ(read('B', "data.Ada"), "DATA.ADA");
}

TEST(DosErrorTest, HostFailuresMapOntoTheDosTable) {
  // Host errno on the left, DOS error on the right. Several causes share one number (EACCES, EPERM
  // and EROFS all give 70), so the number alone does not lead back to the cause; the disk's
  // last_failure keeps that separately.
  const std::pair<int, int> table[] = {
      {ENOENT, 53}, {EACCES, 70}, {EPERM, 70},        {EROFS, 70},   {ENOSPC, 61}, {EDQUOT, 61},
      {EMFILE, 67}, {ENFILE, 67}, {ENAMETOOLONG, 64}, {ENOTDIR, 71}, {EIO, 57},    {EISDIR, 57},
  };
  for (const auto& [host, dos_error] : table)
    EXPECT_EQ(dos_error_from_errno(host).number(), dos_error) << host;
}

TEST_F(DiskTest, RewritingReusesTheExistingNameAndNewFilesKeepTheirName) {
  m.put_file('A', "data.ada", "old");
  File f;
  // Creating under another letter case has to empty the file that is there. A second file beside
  // it would leave two names that DOS cannot tell apart.
  ASSERT_EQ(disk.open('A', "DATA.ADA", OpenMode::create, f), dos::ok);
  EXPECT_EQ(f.write("new"), dos::ok);
  // The same File is opened again without a close in between, and the check of data.ada below
  // still needs the first write to have reached its file.
  ASSERT_EQ(disk.open('B', "New.Dsp", OpenMode::create, f), dos::ok);
  f.close();
  EXPECT_EQ(m.file('A', "data.ada"), "new");
  EXPECT_FALSE(fs::exists(m.base() / "A" / "DATA.ADA"));
  EXPECT_TRUE(fs::exists(m.base() / "B" / "New.Dsp"));
  EXPECT_TRUE(sink.errors.empty());
}

TEST_F(DiskTest, FileReadsWritesAndSizes) {
  File f;
  ASSERT_EQ(disk.open('C', "REC.ADA", OpenMode::random, f), dos::ok);
  // Writing at 4 in an empty file leaves bytes 0 to 3 as zeros and puts abcd at 4 to 7. The plain
  // write that follows lands at 8 and 9, so the size is 10.
  EXPECT_EQ(f.write_at(4, "abcd"), dos::ok);
  EXPECT_EQ(f.write("ef"), dos::ok);
  std::uint64_t size = 0;
  EXPECT_EQ(f.size(size), dos::ok);
  EXPECT_EQ(size, 10u);
  std::string out;
  // From offset 6 only four bytes are left: c and d of the first write, e and f of the second.
  EXPECT_EQ(f.read_at(6, 100, out), dos::ok);  // short at the end is not an error
  EXPECT_EQ(out, "cdef");
  EXPECT_EQ(f.sync(), dos::ok);
  // A whole-file read starts at byte 0 wherever the last access was, and its second argument caps
  // the length, so it gives the first three zeros. The expected string needs its explicit length,
  // or it would end at the first zero.
  EXPECT_EQ(f.read_all(out, 3), dos::ok);
  EXPECT_EQ(out, std::string("\0\0\0", 3));
  // Append makes the file when it is missing and keeps what is there when it is not, so two
  // separate opens add up to 12.
  ASSERT_EQ(disk.open('C', "LOG.TXT", OpenMode::append, f), dos::ok);
  EXPECT_EQ(f.write("1"), dos::ok);
  ASSERT_EQ(disk.open('C', "LOG.TXT", OpenMode::append, f), dos::ok);
  EXPECT_EQ(f.write("2"), dos::ok);
  f.close();
  EXPECT_EQ(m.file('C', "LOG.TXT"), "12");
}

TEST_F(DiskTest, AClosedFileFailsWith57) {
  File f;
  ASSERT_EQ(disk.open('C', "GONE.TXT", OpenMode::create, f), dos::ok);
  f.close();
  std::string out;
  std::uint64_t size;
  // Each call on a closed file both answers 57 and reports it, hence four entries in the sink for
  // four calls.
  EXPECT_EQ(f.read_at(0, 1, out), dos::device_io_error);
  EXPECT_EQ(f.write("x"), dos::device_io_error);
  EXPECT_EQ(f.size(size), dos::device_io_error);
  EXPECT_EQ(f.sync(), dos::device_io_error);
  EXPECT_EQ(sink.errors, (std::vector<int>{57, 57, 57, 57}));
}

TEST_F(DiskTest, ListShowsValidNamesInCapitalsInNameOrder) {
  // Left out of the lists are a base name over eight characters, a name with a space and one with
  // nothing before the dot. A name without an extension is valid but matches only the star.
  for (const char* name : {"b.ada", "A.ADA", "toolongname.ada", "x y.ada", "c.dsp", "noext", ".ada"}) {
    m.put_file('A', name, "");
  }
  // It has a valid name and a matching extension, so it would be listed if folders were not told
  // from files.
  fs::create_directory(m.base() / "A" / "D.ADA");
  std::vector<std::string> names;
  EXPECT_EQ(disk.list('A', ".ADA", names), dos::ok);
  EXPECT_EQ(names, (std::vector<std::string>{"A.ADA", "B.ADA"}));
  EXPECT_EQ(disk.list('a', ".dsp", names), dos::ok);
  EXPECT_EQ(names, (std::vector<std::string>{"C.DSP"}));
  EXPECT_EQ(disk.list('A', "*", names), dos::ok);
  EXPECT_EQ(names, (std::vector<std::string>{"A.ADA", "B.ADA", "C.DSP", "NOEXT"}));
  // The vector still holds four names from the call before, so this also checks that a list
  // replaces its contents. Finding no match is an empty answer and not an error.
  EXPECT_EQ(disk.list('B', ".ADA", names), dos::ok);
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(sink.errors.empty());
}

TEST_F(DiskTest, FailuresBecomeDosErrorsAndReachTheHandler) {
  fs::remove_all(m.base() / "A");  // the empty diskette drive
  m.put_file('C', "file.txt", "");
  fs::create_directory(m.base() / "sub");
  // The errors fall into three kinds: 71 when the drive has no folder, 53 when a valid name is not
  // there, and 64 when the name itself is not allowed, such as a path, an empty name, nine letters
  // before the dot or four after it. A bad name gives 64 for reading too, not 53, so it is judged
  // before the file is looked for.
  struct Case {
    char drive;
    const char* name;
    OpenMode mode;
    int error;
  } cases[] = {
      {'A', "X.ADA", OpenMode::read, 71},    {'A', "X.ADA", OpenMode::create, 71},
      {'D', "X.ADA", OpenMode::read, 71},    {'K', "X.ADA", OpenMode::read, 71},
      {'B', "X.ADA", OpenMode::read, 53},    {'C', "../x", OpenMode::create, 64},
      {'C', "a/b", OpenMode::read, 64},      {'C', "sub/file.txt", OpenMode::read, 64},
      {'C', "", OpenMode::create, 64},       {'C', "TOOLONGNA.ADA", OpenMode::create, 64},
      {'C', "A.ABCD", OpenMode::create, 64}, {'C', "A B", OpenMode::create, 64},
      {'C', "..", OpenMode::read, 64},       {'C', "A.B.C", OpenMode::create, 64},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the comparison below proves that one failed open makes exactly one
    // report.
    sink.errors.clear();
    File f;
    EXPECT_EQ(disk.open(c.drive, c.name, c.mode, f).number(), c.error) << c.drive << ":" << c.name;
    EXPECT_FALSE(f.is_open());
    EXPECT_EQ(sink.errors, std::vector<int>{c.error}) << c.drive << ":" << c.name;
  }
  std::vector<std::string> names;
  EXPECT_EQ(disk.list('A', "*", names), dos::disk_not_ready);
  EXPECT_EQ(disk.remove('B', "GONE.ADA"), dos::file_not_found);
  EXPECT_FALSE(fs::exists(m.base() / "x"));
}

TEST_F(DiskTest, AReadOnlyFolderIsWriteProtectedEvenForRoot) {
  m.put_file('A', "keep.ada", "kept");
  const fs::path folder = m.base() / "A";
  // Read and search permission for all, write permission for nobody. The kernel lets root write in
  // such a folder regardless, so when the tests run as root the answers below hold only if the
  // disk looks at the permission bits itself.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  File f;
  EXPECT_EQ(disk.open('A', "NEW.ADA", OpenMode::create, f), dos::write_protected);
  EXPECT_EQ(disk.open('A', "NEW.ADA", OpenMode::random, f), dos::write_protected);
  EXPECT_EQ(disk.remove('A', "KEEP.ADA"), dos::write_protected);
  EXPECT_EQ(sink.errors, (std::vector<int>{70, 70, 70}));
  EXPECT_EQ(read('A', "KEEP.ADA"), "kept");
  EXPECT_FALSE(disk.exists('A', "NEW.ADA"));
  // Given back because a user other than root cannot delete files from a folder without write
  // permission.
  fs::permissions(folder, fs::perms::owner_all);
}

// As on a diskette with its tab on: the file opens and reads, and only a
// write fails, through the error handler, leaving the bytes as they were.
TEST_F(DiskTest, AnExistingFileOnAWriteProtectedDriveOpensForReading) {
  const fs::path folder = m.base() / "A";
  const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto read_only_folder =
      read_only | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  struct Case {
    const char* what;
    bool folder_read_only;
  };
  for (const Case c : {Case{"a file nobody may write", false}, Case{"in a folder nobody may write", true}}) {
    SCOPED_TRACE(c.what);
    sink.errors.clear();
    m.put_file('A', "keep.ada", "kept");
    // In the second case the file keeps its own write permission and only the folder loses it. The
    // host would still allow writing to such a file; the disk does not, because the folder stands
    // for the whole diskette.
    fs::permissions(c.folder_read_only ? folder : folder / "keep.ada",
                    c.folder_read_only ? read_only_folder : read_only);
    File f;
    // Random mode falls back to reading when writing is not allowed, and the open itself reports
    // nothing. The caller learns of it from is_writable, or from the first write that fails with
    // 70.
    ASSERT_EQ(disk.open('A', "KEEP.ADA", OpenMode::random, f), dos::ok);
    EXPECT_FALSE(f.is_writable());
    std::string bytes;
    EXPECT_EQ(f.read_at(0, 10, bytes), dos::ok);
    EXPECT_EQ(bytes, "kept");
    EXPECT_EQ(f.write_at(0, "lost"), dos::write_protected);
    EXPECT_EQ(f.write("more"), dos::write_protected);
    EXPECT_EQ(sink.errors, (std::vector<int>{70, 70}));
    f.close();
    EXPECT_EQ(read('A', "KEEP.ADA"), "kept");
    // Both are given back whichever was taken away, so that put_file can write keep.ada again on
    // the next turn.
    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(folder / "keep.ada", fs::perms::owner_read | fs::perms::owner_write);
  }
}

TEST_F(DiskTest, AReadOnlyFileIsWriteProtected) {
  m.put_file('B', "keep.ada", "kept");
  fs::permissions(m.base() / "B" / "keep.ada", fs::perms::owner_read | fs::perms::group_read);
  File f;
  // Append does not fall back to reading as random mode does: it could do nothing but write, so
  // the open itself fails.
  EXPECT_EQ(disk.open('B', "keep.ada", OpenMode::append, f), dos::write_protected);
  // The host decides a deletion by the folder's permissions, which allow it here. The disk refuses
  // because the file itself is read-only.
  EXPECT_EQ(disk.remove('B', "keep.ada"), dos::write_protected);
  EXPECT_EQ(read('B', "keep.ada"), "kept");
}

TEST_F(DiskTest, RemoveDeletesTheFileWhateverItsCase) {
  m.put_file('B', "Old.Frm", "x");
  EXPECT_EQ(disk.remove('b', "OLD.FRM"), dos::ok);
  EXPECT_FALSE(disk.exists('B', "old.frm"));
}

TEST_F(DiskTest, OwnFilesLiveInTheCurrentFolder) {
  File f;
  ASSERT_EQ(disk.open_own("color.dat", OpenMode::create, f), dos::ok);
  EXPECT_EQ(f.write("7"), dos::ok);
  f.close();
  EXPECT_EQ(m.file('C', "COLOR.DAT"), "7");
  EXPECT_EQ(disk.open_own("../color.dat", OpenMode::read, f), dos::bad_file_name);
}

// A user's own set-up keeps drive C apart from the folder started in: the
// programs' own files follow the drive, the demonstration's scripts stay
// where it was started.
TEST(DiskOwnFiles, LiveInTheCurrentDrivesFolderAndTheStartFolderIsStillReachable) {
  ScriptedMachine m;
  Config config;
  // Folders are indexed by drive letter from A at 0, so 2 is drive C.
  config.drive_folder[2] = (m.base() / "data" / "C").string();
  fs::create_directories(config.drive_folder[2]);
  ErrorSink* no_sink = nullptr;
  // Without a sink nothing is reported, but failures still come back as the answer, as the last
  // line of this test shows.
  Disk disk(m.base(), config, no_sink);
  EXPECT_EQ(disk.replace_own("color.dat", " 3 \r\n"), dos::ok);
  EXPECT_TRUE(fs::exists(m.base() / "data" / "C" / "color.dat"));
  EXPECT_FALSE(fs::exists(m.base() / "color.dat"));
  std::ofstream(m.base() / "display1.frm") << "script";
  File f;
  std::string bytes;
  ASSERT_EQ(disk.open_started_in("DISPLAY1.FRM", OpenMode::read, f), dos::ok);
  EXPECT_EQ(f.read_all(bytes, 100), dos::ok);
  EXPECT_EQ(bytes, "script");
  // The file is in the start folder only, and looking for an own file does not fall back to that
  // folder.
  EXPECT_EQ(disk.open_own("display1.frm", OpenMode::read, f), dos::file_not_found);
}

// The host names in a drive's folder, in name order: what is really there,
// temporary files included.
std::vector<std::string> host_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no set order, so they are sorted to compare with a
  // fixed list. Capitals come before small letters.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(DiskTest, ReplaceMakesANewFileOrReplacesTheOldOneUnderItsHostName) {
  EXPECT_EQ(disk.replace('B', "New.Dsp", "first"), dos::ok);
  EXPECT_EQ(m.file('B', "New.Dsp"), "first");
  m.put_file('A', "Old.Frm", "a much longer old text");
  // Owner-only permissions differ from what a new file usually gets, so the check below can tell
  // whether a replace carries the old file's permissions over to the new one.
  fs::permissions(m.base() / "A" / "Old.Frm", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(disk.replace('a', "OLD.FRM", "new"), dos::ok);
  EXPECT_EQ(m.file('A', "Old.Frm"), "new");
  EXPECT_EQ(host_names(m.base() / "A"), std::vector<std::string>{"Old.Frm"});
  EXPECT_EQ(host_names(m.base() / "B"), std::vector<std::string>{"New.Dsp"});
  EXPECT_EQ(fs::status(m.base() / "A" / "Old.Frm").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(disk.replace_own("Color.Dat", " 3 \r\n"), dos::ok);
  EXPECT_EQ(m.file('C', "color.dat"), " 3 \r\n");
  EXPECT_TRUE(sink.errors.empty());
}

TEST_F(DiskTest, CreateNewMakesAFileButNeverReplacesOne) {
  EXPECT_EQ(disk.create_new('B', "New.Dsp", "first"), dos::ok);
  EXPECT_EQ(m.file('B', "New.Dsp"), "first");
  EXPECT_TRUE(sink.errors.empty());
  // Any letter case names the file that is there.
  EXPECT_EQ(disk.create_new('B', "NEW.DSP", "second"), dos::file_already_exists);
  EXPECT_EQ(m.file('B', "New.Dsp"), "first");
  // Nor does a symbolic link that points nowhere yet give its name away.
  fs::create_symlink("nowhere.dsp", m.base() / "B" / "LINK.DSP");
  EXPECT_EQ(disk.create_new('B', "LINK.DSP", "third"), dos::file_already_exists);
  // A create that followed the link would have made this file and still left LINK.DSP looking
  // untouched.
  EXPECT_FALSE(fs::exists(m.base() / "B" / "nowhere.dsp"));
  EXPECT_EQ(sink.errors, (std::vector<int>{58, 58}));
  EXPECT_EQ(host_names(m.base() / "B"), (std::vector<std::string>{"LINK.DSP", "New.Dsp"}));
  EXPECT_EQ(disk.create_new('B', "BAD/NAME", "x"), dos::bad_file_name);
}

// A companion lies beside the host file its file stands for, with that
// file's permissions, and a link of its name is never followed: not read,
// not written through, only replaced.
TEST_F(DiskTest, ACompanionLiesBesideTheHostFileAndNoLinkOfItsNameIsFollowed) {
  constexpr std::string_view suffix = ".kor9-journal";
  m.put_file('A', "T.ADA", "data");
  fs::permissions(m.path('A', "T.ADA"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(disk.companion_exists('A', "t.ada", suffix));
  // Asked for as t.ada, yet the companion is named after the host file, T.ADA, so that any
  // spelling of the name leads to the same companion.
  ASSERT_EQ(disk.replace_companion('A', "t.ada", suffix, "kept"), dos::ok);
  const fs::path companion = m.base() / "A" / "T.ADA.kor9-journal";
  EXPECT_EQ(fs::status(companion).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(disk.companion_exists('A', "T.ADA", suffix));
  std::string bytes;
  EXPECT_EQ(disk.read_companion('A', "T.ADA", suffix, bytes, 100), dos::ok);
  EXPECT_EQ(bytes, "kept");
  // No list shows it.
  std::vector<std::string> names;
  ASSERT_EQ(disk.list('A', "*", names), dos::ok);
  EXPECT_EQ(names, std::vector<std::string>{"T.ADA"});
  EXPECT_EQ(disk.remove_companion('A', "T.ADA", suffix), dos::ok);
  EXPECT_FALSE(fs::exists(companion));
  // Removing a companion that is already gone succeeds without a report, so a caller need not ask
  // first whether it exists.
  EXPECT_EQ(disk.remove_companion('A', "T.ADA", suffix), dos::ok);
  EXPECT_TRUE(sink.errors.empty());

  // A data file through a link: its companion goes beside the file linked to.
  fs::create_directories(m.base() / "elsewhere");
  std::ofstream(m.base() / "elsewhere" / "real.ada") << "data";
  fs::create_symlink("../elsewhere/real.ada", m.base() / "A" / "L.ADA");
  ASSERT_EQ(disk.replace_companion('A', "L.ADA", suffix, "far"), dos::ok);
  EXPECT_EQ(printed::read_file(m.base() / "elsewhere" / "real.ada.kor9-journal"), "far");
  EXPECT_FALSE(fs::exists(m.base() / "A" / "L.ADA.kor9-journal"));

  // A link of the companion's name, to a file outside.
  const fs::path outside = m.base() / "elsewhere" / "secret";
  std::ofstream(outside) << "secret";
  fs::create_symlink(outside, companion);
  // The name is free again since the removal above, and now a link holds it. A link does not count
  // as a companion, and finding that out is not an error.
  EXPECT_FALSE(disk.companion_exists('A', "T.ADA", suffix));
  // The string still holds the text of the earlier read, so the next line shows that a refused
  // read empties it. This read makes the only report of the test.
  EXPECT_NE(disk.read_companion('A', "T.ADA", suffix, bytes, 100), dos::ok);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(sink.errors.size(), 1u);
  // The new file takes the place of the link itself; writing through the link would have changed
  // the file outside.
  ASSERT_EQ(disk.replace_companion('A', "T.ADA", suffix, "mine"), dos::ok);
  EXPECT_FALSE(fs::is_symlink(companion));
  EXPECT_EQ(printed::read_file(companion), "mine");
  EXPECT_EQ(printed::read_file(outside), "secret");
}

// A name that was free when the user chose it, taken by another program
// before the file is given it: that program's file stays, ours goes, and
// the answer is 58. A name the user
// agreed to replace is replaced as before.
TEST_F(DiskTest, ANewNameTakenMeanwhileKeepsTheOtherFileAndLeavesNoTemporary) {
  m.put_file('A', "TAKEN.DSP", "the other program's");
  EXPECT_EQ(disk.replace('A', "TAKEN.DSP", "ours", NameTaken::keep), dos::file_already_exists);
  EXPECT_EQ(disk.replace('A', "FREE.DSP", "ours", NameTaken::keep), dos::ok);

  Replacement taken;
  Replacement agreed;
  // Both names are free at this point, so both begins succeed. Whether a name is taken is settled
  // at the commit, which is why the files made in between matter.
  ASSERT_EQ(disk.begin_replace('B', "OUT.OUT", taken, NameTaken::keep), dos::ok);
  ASSERT_EQ(disk.begin_replace('B', "AGREED.OUT", agreed, NameTaken::replace), dos::ok);
  ASSERT_EQ(taken.write_at(0, "ours"), dos::ok);
  ASSERT_EQ(agreed.write_at(0, "ours"), dos::ok);
  m.put_file('B', "OUT.OUT", "made meanwhile");
  m.put_file('B', "AGREED.OUT", "made meanwhile");
  EXPECT_EQ(taken.commit(), dos::file_already_exists);
  // A refused commit ends the replacement as well: nothing is left to commit again, and its
  // temporary file is gone from the folder.
  EXPECT_FALSE(taken.pending());
  EXPECT_EQ(agreed.commit(), dos::ok);

  EXPECT_EQ(m.file('A', "TAKEN.DSP"), "the other program's");
  EXPECT_EQ(m.file('A', "FREE.DSP"), "ours");
  EXPECT_EQ(m.file('B', "OUT.OUT"), "made meanwhile");
  EXPECT_EQ(m.file('B', "AGREED.OUT"), "ours");
  EXPECT_EQ(host_names(m.base() / "A"), (std::vector<std::string>{"FREE.DSP", "TAKEN.DSP"}));
  EXPECT_EQ(host_names(m.base() / "B"), (std::vector<std::string>{"AGREED.OUT", "OUT.OUT"}));
  EXPECT_EQ(sink.errors,
            (std::vector<int>{dos::file_already_exists.number(), dos::file_already_exists.number()}));
}

// Where a rename cannot refuse a taken name, a link gives it.
TEST(NewNameTest, TheLinkGivesOnlyAFreeNameAndTheTemporaryGoes) {
  ScriptedMachine m;
  const fs::path folder = m.disk().folder('A');
  for (const auto give : {rename_without_replacing, link_without_replacing}) {
    m.put_file('A', ".temporary", "new");
    m.put_file('A', "TAKEN.ADA", "old");
    // A refusal leaves the temporary file where it is, since the next call gives that same file a
    // free name. Both functions answer with a host errno, or 0 for success, and not with a DOS
    // error.
    EXPECT_EQ(give(folder / ".temporary", folder / "TAKEN.ADA"), EEXIST);
    EXPECT_EQ(m.file('A', "TAKEN.ADA"), "old");
    EXPECT_EQ(give(folder / ".temporary", folder / "FREE.ADA"), 0);
    EXPECT_EQ(m.file('A', "FREE.ADA"), "new");
    EXPECT_EQ(host_names(folder), (std::vector<std::string>{"FREE.ADA", "TAKEN.ADA"}));
    fs::remove(folder / "FREE.ADA");
  }
}

TEST_F(DiskTest, AFailedReplaceLeavesTheOldFileAndNoTemporaryFile) {
  const fs::path folder = m.base() / "A";
  const auto read_only_folder = [&] {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  };
  const auto read_only_file = [&] { fs::permissions(folder / "keep.dsp", fs::perms::owner_read); };
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::uint64_t size_limit;  // 0: none
    const char* name;
    int error;
  } cases[] = {
      {"read-only folder", read_only_folder, 0, "KEEP.DSP", 70},
      {"read-only file", read_only_file, 0, "KEEP.DSP", 70},
      {"new file in a read-only folder", read_only_folder, 0, "NEW.DSP", 70},
      {"disk full half way", [] {}, 4, "KEEP.DSP", 61},
      {"new file, disk full half way", [] {}, 4, "NEW.DSP", 61},
      {"drive gone", [&] { fs::remove_all(folder); }, 0, "KEEP.DSP", 71},
      {"bad name", [] {}, 0, "KEEP.DS/", 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(folder);
    m.put_file('A', "keep.dsp", "the old screen");
    sink.errors.clear();
    c.damage();
    {
      // The limit has to end with this block. Outside it, put_file writes the 14 bytes of the old
      // screen on the next turn, which would not fit into 4.
      std::optional<ScriptedMachine::FileSizeLimit> limit;
      if (c.size_limit != 0) limit.emplace(c.size_limit);
      EXPECT_EQ(disk.replace('A', c.name, "a new screen, longer than the limit").number(), c.error);
    }
    EXPECT_EQ(sink.errors, std::vector<int>{c.error});
    // With the drive gone there is no folder left to list. In the other cases, one name in the
    // folder means that neither a half-written file nor a temporary one stayed behind.
    if (c.error != 71) {
      EXPECT_EQ(host_names(folder), std::vector<std::string>{"keep.dsp"});
      EXPECT_EQ(m.file('A', "keep.dsp"), "the old screen");
    }
    std::error_code gone;  // the drive-gone case has nothing to put back
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, gone);
    fs::permissions(folder / "keep.dsp", fs::perms::owner_write, fs::perm_options::add, gone);
  }
}

TEST_F(DiskTest, CheckWritableCreatesNothing) {
  // A name that is not there yet counts as writable when its folder is, and the answer must not
  // leave an empty file behind as a trace of the asking.
  EXPECT_EQ(disk.check_writable('A', "NEW.DSP"), dos::ok);
  EXPECT_FALSE(fs::exists(m.base() / "A" / "NEW.DSP"));
  fs::permissions(m.base() / "A", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(disk.check_writable('A', "NEW.DSP"), dos::write_protected);
  fs::permissions(m.base() / "A", fs::perms::owner_all);
  EXPECT_EQ(disk.check_writable('D', "NEW.DSP"), dos::disk_not_ready);
  EXPECT_EQ(sink.errors, (std::vector<int>{70, 71}));
  EXPECT_TRUE(fs::is_empty(m.base() / "A"));
}

TEST_F(DiskTest, DriveCountsAndFolders) {
  EXPECT_EQ(disk.drive_counts().diskettes, 2);
  EXPECT_EQ(disk.drive_counts().logical, 3);
  EXPECT_EQ(disk.current_drive(), 'C');
  EXPECT_EQ(disk.folder('c'), m.base() / ".");
  EXPECT_TRUE(disk.folder('D').empty());

  Config config;
  config.drive_folder[5] = "/srv/f";
  config.diskettes = 1;
  ScriptedMachine other(config);
  // Logical drives are counted up to the last letter in use: F is the sixth, so the answer is 6
  // although D and E were given no folder.
  EXPECT_EQ(other.disk().drive_counts().logical, 6);
  EXPECT_EQ(other.disk().drive_counts().diskettes, 1);
  EXPECT_EQ(other.disk().folder('F'), fs::path("/srv/f"));
}

// The scripted machine's planned faults, the host's cause kept with each
// failure, and saving through symbolic links.
class FaultPlanTest : public DiskTest {
 protected:
  // Every kind of operation once, in this order: open, write, flush, read,
  // lock, then a replace (open, write, flush, rename, flush of the folder)
  // and a delete. Answers each step's error.
  std::vector<int> every_operation() {
    std::vector<int> errors;
    const auto keep = [&](DosStatus error) { errors.push_back(error.number()); };
    File f;
    keep(m.disk().open('A', "T.ADA", OpenMode::random, f));
    keep(f.write_at(0, "new"));
    keep(f.sync());
    std::string out;
    keep(f.read_at(0, 3, out));
    keep(f.lock().error());
    f.close();
    keep(m.disk().replace('A', "S.DSP", "screen"));
    keep(m.disk().remove('A', "T.ADA"));
    return errors;
  }
};

TEST_F(FaultPlanTest, EveryKindOfOperationCountsAndFailsWhenItsTurnComes) {
  const std::vector<int> none = every_operation();
  EXPECT_EQ(none, std::vector<int>(7, 0));
  // Five operations on T.ADA, five inside the replace and one delete make 11. The replace is a
  // single step in the list of answers but five operations in the count, so 7 answers stand
  // against 11 operations.
  EXPECT_EQ(m.faults.counted(), 11);
  EXPECT_TRUE(sink.errors.empty());

  // In case 1 the open fails with 61, so write, flush and read meet a closed file and give 57, the
  // lock gives 0, the replace works, and the delete finds no T.ADA and gives 53. That relies on
  // the clean run above having deleted the file. In the other cases one failed operation spoils
  // only its own step.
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
    // Planning a fault starts the count afresh, so n is relative to this call and not to the
    // operations of earlier turns.
    m.faults.fail(c.n, dos::disk_full);
    sink.errors.clear();
    EXPECT_EQ(every_operation(), c.errors);
    EXPECT_EQ(m.faults.fired(), 1);
    EXPECT_EQ(m.faults.first_fired(), c.operation);
    // The first report is the one compared, because in case 1 the failures that follow from the
    // planned one are reported after it.
    EXPECT_EQ(sink.errors.front(), 61);
    EXPECT_EQ(m.disk().last_failure().call, operation_name(c.operation));
  }
  // One more than a full run makes, so the fault is never reached and the run is clean.
  m.faults.fail(12, dos::disk_full);
  EXPECT_EQ(every_operation(), std::vector<int>(7, 0));
  EXPECT_EQ(m.faults.fired(), 0);
}

TEST_F(FaultPlanTest, AFaultFromThenOnFailsEveryLaterOperation) {
  // The first five operations pass, so T.ADA is made. The sixth, the open inside the replace,
  // fails, and so does the delete, which leaves T.ADA in place.
  m.faults.fail(6, dos::write_protected, FaultPlan::Repeat::from_then_on);
  EXPECT_EQ(every_operation(), (std::vector<int>{0, 0, 0, 0, 0, 70, 70}));
  EXPECT_EQ(m.faults.fired(), 2);  // the replace stopped at its open
  EXPECT_FALSE(m.disk().exists('A', "S.DSP"));
  EXPECT_TRUE(m.disk().exists('A', "T.ADA"));
  m.faults.clear();
  EXPECT_EQ(m.disk().remove('A', "T.ADA"), dos::ok);
}

TEST_F(FaultPlanTest, AFailedReplaceLeavesNoTemporaryFileBehindAtAnyStep) {
  m.put_file('B', "S.DSP", "old");
  // The five operations of a replace in turn: open, write, flush, rename, flush of the folder. At
  // the fifth the caller gets an error although the new contents already stand under the name, so
  // a failed replace does not prove that the old file is still there.
  for (int n = 1; n <= 5; ++n) {
    m.faults.fail(n, dos::device_io_error);
    const DosStatus error = m.disk().replace('B', "S.DSP", "new");
    EXPECT_EQ(error, dos::device_io_error) << n;
    // Only the folder's flush comes after the rename.
    EXPECT_EQ(m.file('B', "S.DSP"), n < 5 ? "old" : "new") << n;
    EXPECT_EQ(std::distance(fs::directory_iterator(m.base() / "B"), fs::directory_iterator{}), 1) << n;
    m.put_file('B', "S.DSP", "old");
  }
}

TEST_F(FaultPlanTest, AFailedCreateNewLeavesNoFileBehindBeforeItIsNamed) {
  for (int n = 1; n <= 5; ++n) {
    m.faults.fail(n, dos::device_io_error);
    // Until the fourth operation has succeeded the folder stays empty, so a failure before that
    // leaves the name free for another attempt.
    EXPECT_EQ(m.disk().create_new('B', "S.DSP", "new"), dos::device_io_error) << n;
    // Only the folder's flush comes after the naming.
    EXPECT_EQ(host_names(m.base() / "B"),
              n < 5 ? std::vector<std::string>{} : std::vector<std::string>{"S.DSP"})
        << n;
    std::error_code ec;
    fs::remove(m.base() / "B" / "S.DSP", ec);
  }
}

TEST_F(FaultPlanTest, TheHostsCauseIsKeptWithTheDosNumber) {
  m.put_file('A', "T.ADA", "");
  File f;
  ASSERT_EQ(m.disk().open('A', "T.ADA", OpenMode::random, f), dos::ok);
  {
    // Eight bytes cannot fit under a limit of two, so the host refuses the write with EFBIG, which
    // the disk reports as a full disk.
    ScriptedMachine::FileSizeLimit limit(2);
    EXPECT_EQ(f.write_at(0, "too long"), dos::disk_full);
  }
  const HostCause& cause = m.disk().last_failure();
  EXPECT_EQ(cause.error, dos::disk_full);
  // A real failure names the host's own call, where a planned one carries the general name of the
  // operation, such as write.
  EXPECT_EQ(cause.call, "pwrite");
  EXPECT_EQ(cause.path, m.path('A', "T.ADA").string());
  EXPECT_EQ(cause.host_errno, EFBIG);
  EXPECT_FALSE(cause.reason.empty());

  fs::remove_all(m.base() / "B");
  EXPECT_EQ(m.disk().open('B', "X.ADA", OpenMode::read, f), dos::disk_not_ready);
  EXPECT_EQ(m.disk().last_failure().error, dos::disk_not_ready);
  // No host call failed here: the drive's folder is simply missing, so there is no errno to keep,
  // and the path is that of the folder instead of the file asked for.
  EXPECT_EQ(m.disk().last_failure().host_errno, 0);
  EXPECT_EQ(m.disk().last_failure().path, (m.base() / "B").string());
}

TEST(FaultTraceTest, KOR9_TRACE_WritesEachReportedFailuresCauseToStandardError) {
  ::setenv("KOR9_TRACE", "1", 1);
  // The variable is unset again right after this line and the trace still appears below, so it is
  // read while the machine is being built.
  ScriptedMachine m;
  ::unsetenv("KOR9_TRACE");
  m.put_file('A', "T.ADA", "x");
  File f;
  ASSERT_EQ(m.disk().open('A', "T.ADA", OpenMode::random, f), dos::ok);
  m.faults.fail(1, dos::disk_full);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(f.write_at(0, "y"), dos::disk_full);
  // The planned fault was used up by the write, so this is a genuine failure. Its trace line shows
  // the name as it was asked for, as no host file matched.
  EXPECT_EQ(m.disk().open('A', "NONE.ADA", OpenMode::read, f), dos::file_not_found);
  const std::string trace = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(trace, "kor9: DOS error 61: write " + m.path('A', "T.ADA").string() +
                       ": a fault planned by the test\n"
                       "kor9: DOS error 53: open " +
                       (m.base() / "A" / "NONE.ADA").string() + ": no such file\n");

  ScriptedMachine quiet;  // without KOR9_TRACE
  quiet.faults.fail(1, dos::disk_full);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(quiet.disk().replace('A', "S.DSP", "x"), dos::disk_full);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(FaultPlanTest, SavingThroughASymbolicLinkReplacesTheFileItPointsTo) {
  fs::create_directories(m.base() / "elsewhere");
  m.put_file('A', "S.DSP", "");
  fs::remove(m.path('A', "S.DSP"));
  std::ofstream(m.base() / "elsewhere" / "real.dsp") << "old";
  // One link is relative and the other absolute, so both ways of writing a target are followed.
  // The relative one is resolved from the folder the link lies in.
  fs::create_symlink("../elsewhere/real.dsp", m.base() / "A" / "S.DSP");
  std::ofstream(m.base() / "elsewhere" / "colours") << "old";
  fs::create_symlink(m.base() / "elsewhere" / "colours", m.base() / "color.dat");

  EXPECT_EQ(m.disk().replace('A', "s.dsp", "new"), dos::ok);
  EXPECT_EQ(m.disk().replace_own("COLOR.DAT", " 3 \r\n"), dos::ok);

  // Renaming the new file onto the name asked for would have put a plain file where the link was,
  // and left the real file old.
  EXPECT_TRUE(fs::is_symlink(m.base() / "A" / "S.DSP"));
  EXPECT_EQ(m.file('A', "S.DSP"), "new");
  EXPECT_TRUE(fs::is_symlink(m.base() / "color.dat"));
  EXPECT_EQ(m.file('C', "color.dat"), " 3 \r\n");
  // The two real files and nothing else: a temporary file left beside either of them would make it
  // three.
  EXPECT_EQ(std::distance(fs::directory_iterator(m.base() / "elsewhere"), fs::directory_iterator{}), 2);
  EXPECT_TRUE(sink.errors.empty());
}

}  // namespace
}  // namespace kor9
