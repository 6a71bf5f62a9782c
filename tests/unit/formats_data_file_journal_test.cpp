// The rollback journal of changes made to a data file in place: its bytes
// read back only when whole, and a commit that fails at any file operation
// leaves the file, once the next program has opened it, with every record
// old or every record new.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "common/formats/data_file_format.h"
#include "common/formats/data_file_journal.h"
#include "common/formats/data_file_journal_format.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9 {
namespace {

using testing::data_file_bytes;

const std::string journal_name = "T.ADA" + std::string(kJournalSuffix);

// Twelve records of 40 bytes, in a file whose header counts eleven: the
// last lies past the last record number.
std::string old_file() {
  std::vector<std::string> records;
  for (int i = 0; i < 12; ++i) records.push_back("old record " + std::to_string(i));
  std::string bytes = data_file_bytes("FORM", 40, records);
  store_last_record_number(bytes, 12);
  return bytes;
}

// Records 2, 3 and 7 changed, 13 and 14 added (13 over the one past the
// last), so that pieces are joined, apart, and left out past the old end.
RecordChanges changes() {
  RecordChanges changes{40, 14, {}};
  for (const int n : {2, 3, 7, 13, 14}) {
    std::string record = "new record " + std::to_string(n);
    record.resize(40, ' ');
    changes.records[n] = record;
  }
  return changes;
}

std::set<std::string> names_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(DataFileJournal, ReadsBackWhatItWroteAndNothingElse) {
  const std::string data = old_file();
  const DataFileJournal written{data.size(), data.substr(0, 32), {{0, data.substr(0, 120)}, {240, "xyz"}}};
  const std::string bytes = encode_journal(written);
  DataFileJournal read;
  ASSERT_EQ(decode_journal(bytes, read), JournalKind::journal);
  EXPECT_EQ(read.size_before, written.size_before);
  EXPECT_EQ(read.header_after, written.header_after);
  ASSERT_EQ(read.pieces.size(), 2u);
  EXPECT_EQ(read.pieces[1].offset, 240u);
  EXPECT_EQ(read.pieces[1].bytes, "xyz");

  // Cut short anywhere, lengthened, or a byte changed: damaged; someone
  // else's bytes: no journal.
  for (std::size_t size = kJournalMagic.size(); size < bytes.size(); ++size)
    EXPECT_EQ(decode_journal(bytes.substr(0, size), read), JournalKind::damaged) << size;
  EXPECT_EQ(decode_journal(bytes + "x", read), JournalKind::damaged);
  for (std::size_t at = kJournalMagic.size(); at < bytes.size(); at += 7) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    EXPECT_EQ(decode_journal(changed, read), JournalKind::damaged) << at;
  }
  EXPECT_EQ(decode_journal("KOR9", read), JournalKind::not_a_journal);
  EXPECT_EQ(decode_journal("notes of mine\n", read), JournalKind::not_a_journal);
  // Whole, but pieces that do not hold together: past the old size, out of
  // order, or without the header first.
  for (const DataFileJournal& odd : {
           DataFileJournal{100, data.substr(0, 32), {{0, data.substr(0, 120)}}},
           DataFileJournal{data.size(), data.substr(0, 32), {{0, data.substr(0, 40)}, {20, "ab"}}},
           DataFileJournal{data.size(), data.substr(0, 32), {{40, data.substr(40, 40)}}},
           DataFileJournal{data.size(), data.substr(0, 32), {}},
       })
    EXPECT_EQ(decode_journal(encode_journal(odd), read), JournalKind::damaged);

  // It fits the file it was written for, before the change and after it;
  // not another file that took the name, nor one shorter than it was.
  std::string after = data.substr(0, 32);
  store_last_record_number(after, 14);
  const DataFileJournal journal{data.size(), after, {{0, data.substr(0, 40)}}};
  EXPECT_TRUE(journal_fits(journal, data, data.size()));
  EXPECT_TRUE(journal_fits(journal, after, data.size() + 80));
  EXPECT_FALSE(journal_fits(journal, data_file_bytes("OTHER", 40, {}), data.size()));
  EXPECT_FALSE(journal_fits(journal, data, data.size() - 1));
}

// A commit as the SQL table makes it, under the file's lock, failing as
// the plan says from its first file operation on when faults_from_commit,
// else from the taking back that follows a commit (a transaction given up
// after it). A failed commit is taken back as far as the faults let.
void commit_and_maybe_take_back(ScriptedMachine& m, int n, FaultPlan::Repeat repeat,
                                bool faults_from_commit) {
  File file;
  ASSERT_EQ(m.disk().open('A', "T.ADA", OpenMode::random, file), dos::ok);
  const File::Lock lock = file.lock();
  if (faults_from_commit) m.faults.fail(n, dos::disk_full, repeat);
  DataFileJournal journal;
  const DosStatus written = write_journaled(m.disk(), 'A', "T.ADA", file, changes(), journal);
  if (written != dos::ok) {
    ignore_failure(settle_journal_held(m.disk(), 'A', "T.ADA", file));
    return;
  }
  if (end_journaled_commit(m.disk(), 'A', "T.ADA") == dos::ok) {
    if (faults_from_commit) return;
    m.faults.fail(n, dos::disk_full, repeat);
  }
  ignore_failure(undo_journaled_commit(m.disk(), 'A', "T.ADA", file, journal));
}

// A commit, and the taking back of one, walked through a failure at each
// of their file operations in turn, once and from then on; the next program
// to open the file finishes what the failure left. Every run ends with the
// old file or the new one, byte for byte, and nothing left beside it.
TEST(DataFileJournal, ACommitFailingAtAnyOperationLeavesTheOldFileOrTheNew) {
  const std::string old_bytes = old_file();
  std::string new_bytes;
  {
    ScriptedMachine m;
    m.put_file('A', "T.ADA", old_bytes);
    File file;
    ASSERT_EQ(m.disk().open('A', "T.ADA", OpenMode::random, file), dos::ok);
    const File::Lock lock = file.lock();
    DataFileJournal journal;
    ASSERT_EQ(write_journaled(m.disk(), 'A', "T.ADA", file, changes(), journal), dos::ok);
    EXPECT_TRUE(std::filesystem::exists(m.path('A', journal_name)));
    ASSERT_EQ(end_journaled_commit(m.disk(), 'A', "T.ADA"), dos::ok);
    new_bytes = m.file('A', "T.ADA");
    ASSERT_EQ(undo_journaled_commit(m.disk(), 'A', "T.ADA", file, journal), dos::ok);
    EXPECT_EQ(m.file('A', "T.ADA"), old_bytes);
  }
  ASSERT_EQ(new_bytes.size(), 14u * 40);
  EXPECT_EQ(nearest_record_number(parse_data_file_header(new_bytes).last_record_number), 14);
  EXPECT_EQ(new_bytes.substr(3 * 40, 80), old_bytes.substr(3 * 40, 80));  // records 4 and 5 stay
  EXPECT_EQ(new_bytes.substr(6 * 40, 12), "new record 7");

  for (const bool faults_from_commit : {true, false}) {
    for (const FaultPlan::Repeat repeat : {FaultPlan::Repeat::once, FaultPlan::Repeat::from_then_on}) {
      int old_kept = 0;
      int new_made = 0;
      for (int n = 1;; ++n) {
        ScriptedMachine m;
        m.put_file('A', "T.ADA", old_bytes);
        const std::set<std::string> before = names_in(m.disk().folder('A'));
        commit_and_maybe_take_back(m, n, repeat, faults_from_commit);
        if (m.faults.fired() == 0) break;
        m.faults.clear();
        SCOPED_TRACE("failing at operation " + std::to_string(n) +
                     (faults_from_commit ? " of the commit" : " of the taking back"));
        ASSERT_EQ(settle_journal(m.disk(), 'A', "T.ADA"), dos::ok);
        const std::string now = m.file('A', "T.ADA");
        EXPECT_TRUE(now == old_bytes || now == new_bytes);
        old_kept += now == old_bytes;
        new_made += now == new_bytes;
        EXPECT_EQ(names_in(m.disk().folder('A')), before);
      }
      // A commit that fails once is taken back; a taking back that fails
      // before its journal is written leaves the commit standing.
      EXPECT_GT(old_kept, 5);
      if (faults_from_commit && repeat == FaultPlan::Repeat::once) {
        EXPECT_EQ(new_made, 0);
      } else if (!faults_from_commit) {
        EXPECT_GT(new_made, 0);
      }
    }
  }
}

TEST(DataFileJournal, OnlyAJournalOfAGoneWriterThatFitsIsPutBack) {
  const std::string old_bytes = old_file();
  std::string torn = old_bytes;
  torn.replace(40, 10, "TORN TORN ");
  std::string after = old_bytes.substr(0, 32);
  const std::string journal = encode_journal({old_bytes.size(), after, {{0, old_bytes.substr(0, 80)}}});
  const struct {
    const char* what;
    std::string journal;
    std::string data;
    bool writer_at_work;
    std::string data_after;
    bool journal_stays;
  } cases[] = {
      {"a gone writer's", journal, torn, false, old_bytes, false},
      {"a writer's at work", journal, torn, true, torn, true},
      {"a damaged one", journal.substr(0, journal.size() - 1), torn, false, torn, false},
      {"another file's", journal, data_file_bytes("OTHER", 40, {"x"}), false,
       data_file_bytes("OTHER", 40, {"x"}), false},
      {"a file of the user's", "my own notes\n", torn, false, torn, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedMachine m;
    m.put_file('A', "T.ADA", c.data);
    m.put_file('A', journal_name, c.journal);
    File writer;
    ASSERT_EQ(m.disk().open('A', "T.ADA", OpenMode::random, writer), dos::ok);
    struct Held {
      explicit Held(File& file) : lock(file.lock()) {}
      File::Lock lock;
    };
    std::optional<Held> held;
    if (c.writer_at_work) held.emplace(writer);
    ASSERT_EQ(settle_journal(m.disk(), 'A', "t.ada"), dos::ok);
    EXPECT_EQ(m.file('A', "T.ADA"), c.data_after);
    EXPECT_EQ(std::filesystem::exists(m.path('A', journal_name)), c.journal_stays);
  }
}

// A file of the journal's name that is no journal (opening left it alone)
// is the user's: a commit takes nothing over it and changes no record.
TEST(DataFileJournal, ACommitRefusesWhereAFileOfTheUsersHasTheJournalsName) {
  ScriptedMachine m;
  m.put_file('A', "T.ADA", old_file());
  m.put_file('A', journal_name, "my own notes\n");
  ASSERT_EQ(settle_journal(m.disk(), 'A', "T.ADA"), dos::ok);
  File file;
  ASSERT_EQ(m.disk().open('A', "T.ADA", OpenMode::random, file), dos::ok);
  const File::Lock lock = file.lock();
  DataFileJournal journal;
  EXPECT_EQ(write_journaled(m.disk(), 'A', "T.ADA", file, changes(), journal), dos::file_already_exists);
  EXPECT_EQ(m.file('A', journal_name), "my own notes\n");
  EXPECT_EQ(m.file('A', "T.ADA"), old_file());
}

}  // namespace
}  // namespace kor9
