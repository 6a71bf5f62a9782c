// The sqlite3 shell killed at each of its file system calls (strace stops
// it with SIGKILL at the n-th call of one kind, for every n it makes) while
// it changes 50 records apart from one another: in a statement of its own,
// in a transaction, and in a transaction that adds records too. Once a
// program has opened the file (kor9csv, or the extension itself, in turn),
// it is the old file or the new one, byte for byte, with no journal and no
// other file left beside it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/formats/data_file_journal.h"
#include "csv/kor9csv.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"
#include "tests/sqlite/sample_copy.h"
#include "tests/sqlite/sqlite_session.h"

namespace kor9 {
namespace {

using testing::read_file;
using testing::samples;

// The calls that open, write, flush, rename, remove, cut, lock and close
// files, and give them their permissions. A kill at a read leaves the disk
// as a kill at the next of these does.
const char* const calls[] = {"openat", "close",  "write",     "pwrite64", "fdatasync", "fsync",
                             "rename", "unlink", "ftruncate", "flock",    "fchmod"};

struct Counts {
  int trials = 0;
  int all_old = 0;
  int all_new = 0;
};

// 120 records of the sample's, cycled, on its display screen.
std::string big_file() {
  const std::string sample = read_file(samples / "A" / "CONTACTS.ADA");
  constexpr std::size_t length = 186;
  std::vector<std::string> records;
  for (std::size_t i = 0; i < 120; ++i)
    records.push_back(sample.substr(length * (1 + i % (sample.size() / length - 1)), length));
  return testing::data_file_bytes("CONTACTS", static_cast<int>(length), records);
}

class KillWalk {
 public:
  explicit KillWalk(const std::string& statements) {
    machine_.put_file('A', "CONTACTS.dsp", read_file(samples / "A" / "CONTACTS.dsp"));
    machine_.put_file('A', "BIG.ADA", old_);
    std::ofstream(machine_.base() / "change.sql")
        << testing::shell_load_line() << "CREATE VIRTUAL TABLE t USING kor9('A/BIG.ADA');\n"
        << statements << "\n";
    names_ = names();
  }

  // The run without a kill, which makes the new file.
  void run_whole() {
    ASSERT_EQ(shell(""), 0);
    new_ = machine_.file('A', "BIG.ADA");
  }
  const std::string& old_file() const { return old_; }
  const std::string& new_file() const { return new_; }

  // Killed at each call of each kind in turn, until a run makes no such
  // call n; every run killed is a trial.
  void walk(Counts& counts) {
    for (const char* call : calls) {
      for (int n = 1;; ++n) {
        restore();
        const int status =
            shell(std::string(" -e inject=") + call + ":signal=KILL:when=" + std::to_string(n));
        if (status == 0) break;
        ASSERT_EQ(status, 128 + 9) << call << " " << n;
        SCOPED_TRACE(std::string("killed at ") + call + " " + std::to_string(n));
        open_as_a_program(counts.trials % 2 == 0);
        const std::string now = machine_.file('A', "BIG.ADA");
        ++counts.trials;
        counts.all_old += now == old_;
        counts.all_new += now == new_;
        EXPECT_TRUE(now == old_ || now == new_);
        EXPECT_EQ(names(), names_);
        if (::testing::Test::HasFailure()) return;
      }
    }
  }

 private:
  int shell(const std::string& strace_options) {
    const std::string command = "cd '" + machine_.base().string() + "' && strace -f -qq -o /dev/null" +
                                strace_options + " sqlite3 -batch < change.sql > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // kor9csv exports the file, or the extension makes a table over it.
  void open_as_a_program(bool through_kor9csv) {
    const std::string path = machine_.path('A', "BIG.ADA").string();
    if (through_kor9csv) {
      std::istringstream no_input;
      std::ostringstream csv, err;
      EXPECT_EQ(run_kor9csv({"export", path}, no_input, csv, err), 0) << err.str();
      // kor9csv clears the temporaries of its own drives only.
      machine_.disk().remove_leftover_temporaries();
      return;
    }
    testing::SqliteSession sql;
    EXPECT_TRUE(sql.run("CREATE VIRTUAL TABLE t USING kor9('" + path + "')")) << sql.error();
  }

  std::set<std::string> names() const {
    std::set<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(machine_.disk().folder('A')))
      all.insert(entry.path().filename());
    return all;
  }

  void restore() {
    machine_.put_file('A', "BIG.ADA", old_);
    std::filesystem::remove(machine_.path('A', "BIG.ADA").string() + std::string(kJournalSuffix));
  }

  ScriptedMachine machine_;
  std::string old_ = big_file();
  std::string new_;
  std::set<std::string> names_;
};

bool strace_works() {
  return std::system("strace -f -qq -o /dev/null true > /dev/null 2>&1") == 0 &&
         std::system("sqlite3 -version > /dev/null 2>&1") == 0;
}

TEST(SqliteKillWalk, EveryRecordIsOldOrEveryRecordIsNew) {
#ifdef KOR9_SANITIZED
  GTEST_SKIP() << "the sanitized library cannot be loaded into the sqlite3 shell";
#endif
  if (!strace_works()) GTEST_SKIP() << "strace cannot trace here";
  const std::string fifty = "UPDATE t SET City = 'New' WHERE rowid % 2 = 1 AND rowid < 100;";
  const struct {
    const char* name;
    std::string statements;
  } changes[] = {
      {"alone", fifty},
      {"in a transaction", "BEGIN;\n" + fifty + "\nCOMMIT;"},
      {"in a transaction adding records",
       "BEGIN;\n" + fifty +
           "\nINSERT INTO t(Name) SELECT 'Added ' || rowid FROM t WHERE rowid <= 3;\nCOMMIT;"},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.name);
    KillWalk walk(change.statements);
    walk.run_whole();
    ASSERT_NE(walk.new_file(), walk.old_file());
    Counts counts;
    walk.walk(counts);
    std::printf("kill walk, %s: %d trials, %d all old, %d all new\n", change.name, counts.trials,
                counts.all_old, counts.all_new);
    EXPECT_EQ(counts.all_old + counts.all_new, counts.trials);
    // Killed before the commit and after it.
    EXPECT_GT(counts.all_old, 0);
    EXPECT_GT(counts.all_new, 0);
  }
}

}  // namespace
}  // namespace kor9
