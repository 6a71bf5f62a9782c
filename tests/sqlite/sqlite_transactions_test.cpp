// Transactions, savepoints and the file's lock through the extension, in
// the real sqlite3 shell: a kor9 table undoes what an ordinary table
// undoes, tables over one data file in one process never wait on each
// other, and a second writer is told the file is locked, at once or after
// its busy timeout, or stops at Ctrl-C.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "csv/kor9csv.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/adding_copy.h"
#include "tests/sqlite/sample_copy.h"
#include "tests/sqlite/shell_process.h"
#include "tests/sqlite/sqlite_session.h"

namespace kor9 {
namespace {

using testing::read_file;
using testing::ShellProcess;
using Clock = std::chrono::steady_clock;

// The lines that load the extension and make the table k over the sample.
std::string table_k() {
  return testing::shell_load_line() + "CREATE VIRTUAL TABLE k USING kor9('A/CONTACTS.ADA');\n";
}

// A copy of the sample data folder, with the shell run in it.
struct Folder : testing::SampleCopy {
  std::filesystem::path base() const { return machine.base(); }

  // What the shell writes for script (errors after the rows), run to its
  // end; a shell that waits for ever is stopped and says so.
  std::string shell(const std::string& script) const {
    std::ofstream(base() / "script.sql") << script;
    const std::string command = "cd '" + base().string() +
                                "' && timeout 30 sqlite3 -batch < script.sql > out.txt 2> errors.txt;"
                                " test $? -ne 124 || echo 'waited for ever' >> errors.txt";
    EXPECT_NE(std::system(command.c_str()), -1);
    return read_file(base() / "out.txt") + read_file(base() / "errors.txt");
  }

  // The records as kor9csv exports them, which is a program opening the file.
  std::string exported() const {
    std::istringstream no_input;
    std::ostringstream csv, err;
    EXPECT_EQ(run_kor9csv({"export", path()}, no_input, csv, err), 0) << err.str();
    return csv.str();
  }
};

TEST(SqliteTransactions, SavepointsUndoWhatAnOrdinaryTableUndoes) {
#ifdef KOR9_SANITIZED
  GTEST_SKIP() << "the sanitized library cannot be loaded into the sqlite3 shell";
#endif
  // {T} is the table; the ordinary one holds the same rows with the same
  // rowids.
  const char* cases[] = {
      "SAVEPOINT a; UPDATE {T} SET City = 'x' WHERE rowid = 1; INSERT INTO {T}(Name) VALUES ('x');"
      " ROLLBACK TO a; RELEASE a;",
      "BEGIN; SAVEPOINT a; UPDATE {T} SET City = 'x' WHERE rowid = 1; ROLLBACK TO a;"
      " INSERT INTO {T}(Name) VALUES ('kept'); COMMIT;",
      "SAVEPOINT a; UPDATE {T} SET City = '1' WHERE rowid = 1; SAVEPOINT b; UPDATE {T} SET City = '2' WHERE "
      "rowid = 1;"
      " INSERT INTO {T}(Name) VALUES ('b'); ROLLBACK TO b; RELEASE a;",
      "SAVEPOINT a; INSERT INTO {T}(Name) VALUES ('x'); ROLLBACK TO a; INSERT INTO {T}(Name) VALUES ('y');"
      " RELEASE a;",
      "SAVEPOINT a; UPDATE {T} SET City = 'x' WHERE rowid <= 3; ROLLBACK TO a; ROLLBACK TO a;"
      " UPDATE {T} SET City = 'y' WHERE rowid = 2; RELEASE a;",
      "BEGIN; UPDATE {T} SET City = 'x' WHERE rowid = 1; SAVEPOINT s; INSERT INTO {T}(Name) VALUES ('s');"
      " RELEASE s; ROLLBACK;",
      "BEGIN; UPDATE {T} SET City = 'x' WHERE rowid = 1; SAVEPOINT s; UPDATE {T} SET City = 'y' WHERE rowid "
      "= 1;"
      " ROLLBACK TO s; COMMIT;",
  };
  for (const std::string sequence : cases) {
    SCOPED_TRACE(sequence);
    Folder folder;
    std::string script = table_k() +
                         "CREATE TABLE p(Name, Company, Street, City, Zip, \"Phone #*\", Notes);\n"
                         "INSERT INTO p(rowid, Name, Company, Street, City, Zip, \"Phone #*\", Notes)"
                         " SELECT rowid, * FROM k;\n";
    for (const char* table : {"k", "p"}) {
      std::string statements = sequence;
      for (std::size_t at; (at = statements.find("{T}")) != std::string::npos;)
        statements.replace(at, 3, table);
      script += statements + "\nSELECT rowid, Name, City FROM " + table + " ORDER BY rowid;\n.print --\n";
    }
    const std::string out = folder.shell(script);
    const std::size_t between = out.find("--\n");
    ASSERT_NE(between, std::string::npos) << out;
    EXPECT_EQ(out.substr(0, between), out.substr(between + 3, between)) << out;
    EXPECT_EQ(out.substr(between + 3 + between), "--\n") << out;
  }
}

// Two tables over the sample in one shell, in one transaction and in two
// databases of the connection: no statement waits, and each table reads
// what the other wrote. (No trigger may use a kor9 table.)
TEST(SqliteTransactions, TablesOverOneFileInOneConnectionShareItsChanges) {
#ifdef KOR9_SANITIZED
  GTEST_SKIP() << "the sanitized library cannot be loaded into the sqlite3 shell";
#endif
  Folder folder;
  const std::string out = folder.shell(
      table_k() +
      "CREATE VIRTUAL TABLE k2 USING kor9('A/CONTACTS.ADA');\n"
      "BEGIN; UPDATE k SET City = 'one' WHERE rowid = 1; UPDATE k2 SET City = 'two' WHERE rowid = 2;\n"
      "SELECT City FROM k WHERE rowid = 2; SELECT City FROM k2 WHERE rowid = 1;\n"
      "SAVEPOINT s; INSERT INTO k2(Name) VALUES ('gone'); ROLLBACK TO s; COMMIT;\n"
      "ATTACH ':memory:' AS aux;\n"
      "CREATE VIRTUAL TABLE aux.k USING kor9('A/CONTACTS.ADA');\n"
      "BEGIN; UPDATE main.k SET City = 'main' WHERE rowid = 5; UPDATE aux.k SET City = 'aux' WHERE rowid = 6;"
      " COMMIT;\n"
      "SELECT group_concat(City, ',') FROM (SELECT City FROM k2 WHERE rowid <= 6 ORDER BY rowid);\n"
      "SELECT count(*) FROM k;\n");
  EXPECT_EQ(out, "two\none\none,two,Fernhollow,Stonebridge,main,aux\n12\n");
  const std::string csv = folder.exported();
  for (const char* city : {",one,", ",two,", ",main,", ",aux,"})
    EXPECT_NE(csv.find(city), std::string::npos) << city << " in\n" << csv;
}

// Two connections of one shell are two writers: the second is told the
// file is locked while the first's transaction is open, at once with no
// busy timeout, and writes once it ended.
TEST(SqliteTransactions, AnotherConnectionOfTheShellIsToldTheFileIsLocked) {
#ifdef KOR9_SANITIZED
  GTEST_SKIP() << "the sanitized library cannot be loaded into the sqlite3 shell";
#endif
  Folder folder;
  const std::string out = folder.shell(table_k() + ".connection 1\n" + table_k() +
                                       "BEGIN; INSERT INTO k(Name) VALUES ('first');\n"
                                       ".connection 0\n"
                                       "INSERT INTO k(Name) VALUES ('second');\n"
                                       "SELECT count(*) FROM k;\n"
                                       ".connection 1\n"
                                       "COMMIT;\n"
                                       ".connection 0\n"
                                       "INSERT INTO k(Name) VALUES ('second');\n"
                                       "SELECT group_concat(Name) FROM k WHERE rowid > 12;\n");
  EXPECT_EQ(
      out,
      "12\nfirst,second\n"
      "Runtime error near line 8: A/CONTACTS.ADA is locked: another program or connection is changing it "
      "(5)\n");
}

// Two shells, and kor9data beside a shell: while one shell's transaction
// is open, kor9csv exports the old records; the other shell is told the
// file is locked at once, or after its busy timeout, or writes once the
// first commits within it, or stops at Ctrl-C; kor9data's adding waits for
// the commit, as it waits for another copy of itself.
TEST(SqliteTransactions, ASecondWriterWaitsAsItsBusyTimeoutSays) {
#ifdef KOR9_SANITIZED
  GTEST_SKIP() << "the sanitized library cannot be loaded into the sqlite3 shell";
#endif
  Folder folder;
  const std::string before = folder.exported();
  ShellProcess first(folder.base());
  first.send(table_k() +
             "BEGIN; INSERT INTO k(Name) VALUES ('first'); UPDATE k SET City = 'Changed' WHERE rowid = 1;\n"
             "SELECT 'ready';\n");
  ASSERT_NE(first.read_until("ready\n").find("ready"), std::string::npos);
  EXPECT_EQ(folder.exported(), before);

  const auto elapsed = [](Clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
  };
  const std::string locked = "A/CONTACTS.ADA is locked: another program or connection is changing it";
  Clock::time_point start = Clock::now();
  EXPECT_NE(folder.shell(table_k() + "INSERT INTO k(Name) VALUES ('second');\n").find(locked),
            std::string::npos);
  start = Clock::now();
  EXPECT_NE(folder.shell(table_k() + ".timeout 1200\nINSERT INTO k(Name) VALUES ('second');\n").find(locked),
            std::string::npos);
  EXPECT_GE(elapsed(start), 1150);

  {
    ShellProcess second(folder.base());
    second.send(table_k() + ".timeout 20000\nSELECT 'waiting';\nINSERT INTO k(Name) VALUES ('second');\n");
    ASSERT_NE(second.read_until("waiting\n").find("waiting"), std::string::npos);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    second.interrupt();
    int status = 0;
    EXPECT_NE(second.finish(status).find("interrupted"), std::string::npos);
  }

  std::atomic<bool> added = false;
  std::thread kor9data([&] {
    testing::add_as_kor9data(folder.machine.disk().folder('A'), "CONTACTS", 1, 'z', 1);
    added = true;
  });
  ShellProcess second(folder.base());
  second.send(table_k() + ".timeout 600000\nINSERT INTO k(Name) VALUES ('second');\nSELECT 'done';\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(added);
  first.send("COMMIT;\nSELECT 'committed';\n");
  EXPECT_NE(first.read_until("committed\n").find("committed"), std::string::npos);
  const std::string done = second.read_until("done\n");
  EXPECT_EQ(done.find("error"), std::string::npos) << done;
  kor9data.join();
  EXPECT_TRUE(added);
  const std::string after = folder.exported();
  for (const char* record : {"first,", "second,", "z0,", "Changed"})
    EXPECT_NE(after.find(record), std::string::npos) << record << " in\n" << after;
}

}  // namespace
}  // namespace kor9
