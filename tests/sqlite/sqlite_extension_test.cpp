// The data files through the SQLite extension, loaded as a user loads it:
// read as kor9csv exports them, added to and changed byte for byte as
// kor9data adds and changes, and refused with a reason where the format
// cannot follow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "common/data_file.h"
#include "common/formats/data_file_format.h"
#include "common/formats/display_screen_file.h"
#include "csv/csv_reader.h"
#include "csv/kor9csv.h"
#include "main/main_program.h"
#include "main/review_records.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/adding_copy.h"
#include "tests/scenario/data_file_bytes.h"
#include "tests/sqlite/sample_copy.h"
#include "tests/sqlite/sqlite_session.h"

namespace kor9 {
namespace {

using testing::read_file;
using testing::Rows;
using testing::SampleCopy;
using testing::samples;
using testing::SqliteSession;

int last_record_number(const std::string& bytes) {
  return nearest_record_number(parse_data_file_header(bytes).last_record_number);
}

// What the sqlite3 shell writes (errors too) for script, run in folder on
// database (an empty one in memory when not named), the extension loaded
// first.
std::string shell_output(const std::filesystem::path& folder, const std::string& script,
                         const std::string& database = "") {
  std::ofstream(folder / "script.sql") << testing::shell_load_line() << script;
  const std::string command =
      "cd '" + folder.string() + "' && sqlite3 -batch " + database + " < script.sql > script.out 2>&1";
  EXPECT_NE(std::system(command.c_str()), -1);
  return read_file(folder / "script.out");
}

TEST(SqliteExtension, TheSampleReadsAsKor9csvExportsIt) {
  SqliteSession sql;
  ASSERT_EQ(sql.load_error(), "");
  ASSERT_TRUE(sql.run("CREATE VIRTUAL TABLE contacts USING kor9('" +
                      (samples / "A" / "CONTACTS.ADA").string() + "')"))
      << sql.error();
  std::istringstream no_input;
  std::ostringstream csv, err;
  ASSERT_EQ(run_kor9csv({"export", (samples / "A" / "CONTACTS.ADA").string()}, no_input, csv, err), 0)
      << err.str();
  const std::string text = csv.str();
  CsvReader reader(text, ValueSeparator::comma);
  std::vector<std::string> row;
  ASSERT_TRUE(reader.next(row));  // the header row: the columns' names
  EXPECT_EQ(row, (std::vector<std::string>{"Name", "Company", "Street", "City", "Zip", "Phone #*", "Notes"}));
  Rows names;
  for (const std::string& name : row) names.push_back({name});
  EXPECT_EQ(sql.query("SELECT name FROM pragma_table_info('contacts')"), names);
  Rows exported;
  while (reader.next(row)) exported.push_back(row);
  const Rows rows = sql.query("SELECT * FROM contacts");
  ASSERT_EQ(sql.error(), "");
  ASSERT_GT(rows.size(), 10u);
  EXPECT_EQ(rows, exported);
  // The rowid is the record number review shows: the first record is 1.
  EXPECT_EQ(sql.query("SELECT min(rowid), max(rowid), count(*) FROM contacts"),
            (Rows{{"1", std::to_string(rows.size()), std::to_string(rows.size())}}));
}

// The example of the manual page and the README, in the sqlite3 shell on a
// copy of the sample folder, gives what they show.
TEST(SqliteExtension, TheManualsExampleWorksInTheShell) {
#ifdef KOR9_SANITIZED
  GTEST_SKIP() << "the sanitized library cannot be loaded into the sqlite3 shell";
#endif
  SampleCopy copy;
  EXPECT_EQ(shell_output(copy.machine.base(),
                         "CREATE VIRTUAL TABLE contacts USING kor9('A/CONTACTS.ADA');\n"
                         "SELECT City, count(*) FROM contacts GROUP BY City ORDER BY 2 DESC;\n"
                         "INSERT INTO contacts(Name, City) VALUES ('Nell Fairweather', 'Little Wyck');\n"
                         "SELECT rowid, Name, City FROM contacts WHERE rowid > 11;\n"),
            "Fernhollow|4\nStonebridge|3\nSaltmere|3\nLittle Wyck|2\n"
            "12|Leopold Ashcombe|Fernhollow\n13|Nell Fairweather|Little Wyck\n");
}

// A trigger or view stored in a database file, which came from anywhere,
// cannot reach a data file; the same statements given directly, and a
// temporary view of the user's own, can. The trigger on an ordinary table
// runs as usual.
TEST(SqliteExtension, TriggersAndViewsOfADatabaseFileCannotUseTheTable) {
#ifdef KOR9_SANITIZED
  GTEST_SKIP() << "the sanitized library cannot be loaded into the sqlite3 shell";
#endif
  SampleCopy copy;
  const std::filesystem::path folder = copy.machine.base();
  EXPECT_EQ(shell_output(
                folder,
                "CREATE VIRTUAL TABLE k USING kor9('A/CONTACTS.ADA');\n"
                "CREATE TABLE t(x);\n"
                "CREATE TABLE plain(Name);\n"
                "CREATE TRIGGER into_k AFTER INSERT ON t BEGIN INSERT INTO k(Name) VALUES (new.x); END;\n"
                "CREATE VIEW names AS SELECT Name FROM k;\n"
                "CREATE TRIGGER into_plain AFTER DELETE ON t BEGIN INSERT INTO plain VALUES (old.x); END;\n",
                "shared.db"),
            "");
  const std::string original = copy.bytes();
  EXPECT_EQ(shell_output(folder,
                         "INSERT INTO t VALUES ('Mallory');\n"
                         "SELECT count(*) FROM names;\n"
                         "DROP TRIGGER into_k;\n"
                         "INSERT INTO t VALUES ('Trent');\n"
                         "DELETE FROM t;\n"
                         "SELECT * FROM plain;\n"
                         "CREATE TEMP VIEW mine AS SELECT Name FROM k WHERE rowid = 1;\n"
                         "SELECT * FROM mine;\n"
                         "INSERT INTO k(Name) VALUES ('Direct');\n"
                         "SELECT Name FROM k WHERE rowid = 13;\n",
                         "shared.db"),
            "Parse error near line 2: unsafe use of virtual table \"k\"\n"
            "Parse error near line 3: unsafe use of virtual table \"k\"\n"
            "Trent\nAda Brightwater\nDirect\n");
  EXPECT_EQ(copy.bytes().substr(0, 186), [&] {
    std::string header = original.substr(0, 186);
    store_last_record_number(header, 14);
    return header;
  }());
}

// What a SQL user meets where a data file is not an ordinary table, beside
// an ordinary table given the same statements: the format has no NULL, a
// new record's rowid is known only once it is written, and kor9 is a
// module of tables, not a function.
TEST(SqliteExtension, WhereItDiffersFromAnOrdinaryTableIsAsTheManualSays) {
#ifdef KOR9_SANITIZED
  GTEST_SKIP() << "the sanitized library cannot be loaded into the sqlite3 shell";
#endif
  SampleCopy copy;
  const std::string same_statements =
      "UPDATE %T SET Notes = NULL, City = '  Saltmere' WHERE rowid = 1;\n"
      "SELECT Notes IS NULL, Notes = '', City FROM %T WHERE rowid = 1;\n"
      "INSERT INTO %T(Name) VALUES ('Nell') RETURNING rowid;\n"
      "SELECT last_insert_rowid();\n";
  std::string script =
      "CREATE VIRTUAL TABLE k USING kor9('A/CONTACTS.ADA');\n"
      "CREATE TABLE plain AS SELECT rowid AS id, * FROM k;\n";
  for (const std::string table : {"k", "plain"}) {
    std::string statements = same_statements;
    for (std::size_t at; (at = statements.find("%T")) != std::string::npos;) statements.replace(at, 2, table);
    script += statements;
  }
  script += "SELECT * FROM kor9('A/CONTACTS.ADA');\n";
  EXPECT_EQ(shell_output(copy.machine.base(), script),
            "0|1|Saltmere\n-1\n13\n"
            "1||  Saltmere\n13\n13\n"
            "Parse error near line 12: kor9 is no table-valued function: a table's columns are its data "
            "file's fields, known only once it is made. Make one, CREATE VIRTUAL TABLE contacts USING "
            "kor9('A/CONTACTS.ADA'), and query that.\n");
}

// The names kor9csv gives, in UTF-8; names SQL takes for one (letter case
// aside) get a number, and so do the rowid's names, which stay the record
// number; every name is quoted in the table's declaration, whatever it
// holds; labels have none.
TEST(SqliteExtension, ColumnNamesAreMadeUniqueAndQuoted) {
  ScriptedMachine machine;
  machine.put_file('A', "ODD.dsp",
                   write_display_screen({{"Name:", 1, 1, 5},
                                         {"NAME:", 2, 1, 5},
                                         {"Say \"hi\"); DROP TABLE x; --:", 3, 1, 5},
                                         {"NOTES", 4, 1, 0},
                                         {"::", 5, 1, 5},
                                         {"Caf\x82", 6, 1, 5},
                                         {"rowid", 7, 1, 2},
                                         {"OID:", 8, 1, 2},
                                         {"_RowID_", 9, 1, 2}}));
  machine.put_file('A', "ODD.ADA",
                   testing::data_file_bytes("ODD", 32, {"Ada  Bob  Cy   Dee  \x82t\x82  r1o2_3", "Eve"}));
  SqliteSession sql;
  ASSERT_TRUE(sql.run("CREATE VIRTUAL TABLE odd USING kor9('" + machine.path('A', "ODD.ADA").string() + "')"))
      << sql.error();
  EXPECT_EQ(sql.query("SELECT name FROM pragma_table_info('odd')"), (Rows{{"Name:"},
                                                                          {"NAME:_2"},
                                                                          {"Say \"hi\"); DROP TABLE x; --"},
                                                                          {"::"},
                                                                          {"Café"},
                                                                          {"rowid_2"},
                                                                          {"OID_2"},
                                                                          {"_RowID__2"}}));
  EXPECT_EQ(sql.query("SELECT * FROM odd WHERE rowid = 1"),
            (Rows{{"Ada", "Bob", "Cy", "Dee", "été", "r1", "o2", "_3"}}));
  EXPECT_EQ(sql.query("SELECT rowid, oid, _rowid_, rowid_2 FROM odd WHERE oid = 2"),
            (Rows{{"2", "2", "2", ""}}));
}

TEST(SqliteExtension, TrimNoKeepsThePadding) {
  SampleCopy copy;
  SqliteSession sql;
  ASSERT_TRUE(copy.create(sql, ", trim=no")) << sql.error();
  EXPECT_EQ(sql.query("SELECT City FROM contacts WHERE rowid = 1"),
            (Rows{{"Fernhollow" + std::string(10, ' ')}}));
}

// A rowid constraint the scan applies itself gives what the same query
// gives on an ordinary table of the same rows.
TEST(SqliteExtension, RowidConstraintsFindWhatAnOrdinaryTableFinds) {
  SampleCopy copy;
  SqliteSession sql;
  ASSERT_TRUE(copy.create(sql));
  ASSERT_TRUE(sql.run("CREATE TABLE plain(id INTEGER PRIMARY KEY, Name TEXT)"));
  ASSERT_TRUE(sql.run("INSERT INTO plain SELECT rowid, Name FROM contacts"));
  for (const std::string condition :
       {"rowid = 3", "rowid = '3'", "rowid = 2.5", "rowid = 0", "rowid = 99", "rowid BETWEEN 2 AND 4",
        "rowid > 10.5", "rowid >= 11 AND rowid < 13", "rowid <= 1", "rowid < -5",
        "rowid > 9223372036854775807", "rowid >= 'x'", "rowid IN (1, 4, 12)", "rowid > 3 AND rowid <= 3",
        "rowid = NULL"}) {
    const Rows narrowed = sql.query("SELECT rowid, Name FROM contacts WHERE " + condition);
    EXPECT_EQ(sql.error(), "") << condition;
    EXPECT_EQ(narrowed, sql.query("SELECT rowid, Name FROM plain WHERE " + condition)) << condition;
  }
  EXPECT_EQ(sql.query("SELECT rowid FROM contacts WHERE rowid BETWEEN 2 AND 3"), (Rows{{"2"}, {"3"}}));
}

// A LIKE the scan tries first on the records' bytes gives what the same
// query gives on an ordinary table of the same rows, whatever LIKE the
// connection has, in a transaction's own records and in the file.
TEST(SqliteExtension, LikesFindWhatAnOrdinaryTableFinds) {
  SampleCopy copy;
  SqliteSession sql;
  ASSERT_TRUE(copy.create(sql));
  ASSERT_TRUE(sql.run("CREATE VIRTUAL TABLE padded USING kor9('" + copy.path() + "', trim=no)"))
      << sql.error();
  // The rows of each table in one whose rowid is the same.
  const auto copy_rows = [&] {
    for (const std::string table : {"contacts", "padded"})
      if (!sql.run("DROP TABLE IF EXISTS plain_" + table) ||
          !sql.run("CREATE TABLE plain_" + table + "(id INTEGER PRIMARY KEY, Name TEXT, City TEXT)") ||
          !sql.run("INSERT INTO plain_" + table + " SELECT rowid, Name, City FROM " + table))
        return false;
    return true;
  };
  const auto compare = [&](const std::string& when) {
    for (const std::string pragma : {"OFF", "ON"}) {
      ASSERT_TRUE(sql.run("PRAGMA case_sensitive_like = " + pragma));
      for (const std::string condition :
           {"Name LIKE '%x%'", "Name LIKE 'X1%'", "Name LIKE '%y%'", "Name LIKE '%CAF%'", "Name LIKE '%é%'",
            "Name LIKE '_o%'", "Name LIKE ''", "Name LIKE '%'", "Name LIKE '%x'", "Name LIKE 'x_'",
            "Name LIKE '%x%' ESCAPE '!'", "Name NOT LIKE '%x%'", "Name LIKE NULL", "Name LIKE 12",
            "City LIKE '%e%' AND Name LIKE 'a%'", "Name LIKE '%x%' AND rowid BETWEEN 300 AND 320"}) {
        for (const std::string table : {"contacts", "padded"}) {
          const std::string query =
              "SELECT rowid, Name FROM " + table + " WHERE " + condition + " ORDER BY 1";
          const Rows found = sql.query(query);
          EXPECT_EQ(sql.error(), "") << query;
          EXPECT_EQ(found, sql.query("SELECT rowid, Name FROM plain_" + table + " WHERE " + condition +
                                     " ORDER BY 1"))
              << when << ", case_sensitive_like " << pragma << ": " << query;
        }
      }
    }
  };
  // Most records the first LIKE tries match it, none the second: the scan
  // stops trying the one and keeps trying the other.
  ASSERT_TRUE(sql.run("BEGIN"));
  for (int i = 0; i < 600; ++i)
    ASSERT_TRUE(sql.run("INSERT INTO contacts(Name, City) VALUES ('" + std::string(i < 400 ? "x" : "y") +
                        std::to_string(i) + "', 'Saltmere')"))
        << sql.error();
  ASSERT_TRUE(sql.run("INSERT INTO contacts(Name) VALUES ('Zoë Café'), ('ZOE CAFE')")) << sql.error();
  ASSERT_TRUE(copy_rows()) << sql.error();
  compare("in the transaction");
  ASSERT_TRUE(sql.run("COMMIT")) << sql.error();
  ASSERT_TRUE(copy_rows()) << sql.error();
  compare("in the file");
}

TEST(SqliteExtension, AnInsertWritesWhatKor9dataAddWrites) {
  SampleCopy copy;
  SqliteSession sql;
  ASSERT_TRUE(copy.create(sql, ", truncate=yes"));
  const int before = last_record_number(copy.bytes());
  // Leading blanks go, a value too long is cut (as asked), é is the PC set's 130.
  ASSERT_TRUE(
      sql.run("INSERT INTO contacts(Name, City, Zip) VALUES ('  Ada Brightwater', 'Fernhollow', "
              "'4011299999999'), ('Zoë Café', NULL, '1')"))
      << sql.error();
  // The rowid of the last record added: the number review shows it by.
  EXPECT_EQ(sql.query("SELECT last_insert_rowid()"), (Rows{{std::to_string(before + 1)}}));
  const std::string expected = [&] {
    SampleCopy other;
    MainProgram program(other.machine);
    DataFile file(program);
    EXPECT_EQ(file.open('A', "CONTACTS"), OpenResult::opened);
    file.fields()[1].value = "  Ada Brightwater";
    file.fields()[4].value = "Fernhollow";
    file.fields()[5].value = "4011299999999";
    EXPECT_TRUE(file.append_record());
    for (DataField& field : file.fields()) field.value.clear();
    file.fields()[1].value = "Zo\x89 Caf\x82";
    file.fields()[5].value = "1";
    EXPECT_TRUE(file.append_record());
    return other.bytes();
  }();
  EXPECT_EQ(copy.bytes(), expected);
  EXPECT_EQ(last_record_number(copy.bytes()), before + 2);

  // kor9data's review, searching the Name field for Zo, shows the record at
  // the number the insert answered.
  MainProgram program(copy.machine);
  copy.machine.type("A").enter().type("CONTACTS").enter().type("Name").enter().type("Zo").enter();
  try {
    review_records(program, false);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(copy.machine.screen().row_text(25).substr(0, 7), " A: " + std::to_string(before + 1) + " ");
  EXPECT_EQ(copy.machine.screen().row_text(4).substr(10, 30), "Zo\x89 Caf\x82" + std::string(22, ' '));
  EXPECT_EQ(sql.query("SELECT rowid, Name, Zip FROM contacts WHERE Name LIKE 'Zo%'"),
            (Rows{{std::to_string(before + 1), "Zoë Café", "1"}}));
}

TEST(SqliteExtension, AnUpdateWritesWhatKor9dataChangeWrites) {
  SampleCopy copy;
  SqliteSession sql;
  ASSERT_TRUE(copy.create(sql));
  // The leading blank goes, as it goes on the form; the padding of a value
  // as long as its field is no part of it.
  ASSERT_TRUE(
      sql.run("UPDATE contacts SET City = ' Saltmere', Notes = 'Closed on Mondays', Zip = '  "
              "4011299999  ' WHERE rowid = 3"))
      << sql.error();

  SampleCopy other;
  MainProgram program(other.machine);
  DataFile file(program);
  ASSERT_EQ(file.open('A', "CONTACTS"), OpenResult::opened);
  ASSERT_TRUE(file.read_record(4));  // record number 4 is shown as 3
  file.fields()[4].value = " Saltmere";
  file.fields()[5].value = "  4011299999  ";
  file.fields()[7].value = "Closed on Mondays";
  ASSERT_TRUE(file.write_record(4));
  EXPECT_EQ(copy.bytes(), other.bytes());
  EXPECT_EQ(sql.query("SELECT Name, City, Zip FROM contacts WHERE rowid = 3"),
            (Rows{{"Celia Marchbanks", "Saltmere", "4011299999"}}));
}

// With substitute=yes a value the PC set cannot hold is written as kor9csv
// import --substitute writes it, a line break as a blank; without it, the
// refusal says what would take it.
TEST(SqliteExtension, SubstituteWritesTheNearestPcCharacters) {
  SampleCopy copy;
  SqliteSession sql;
  ASSERT_TRUE(copy.create(sql));
  EXPECT_FALSE(sql.run("INSERT INTO contacts(Name) VALUES ('O’Neill')"));
  EXPECT_NE(sql.error().find("(substitute=yes writes the nearest one)"), std::string::npos) << sql.error();
  EXPECT_FALSE(sql.run("INSERT INTO contacts(Notes) VALUES ('two' || char(13, 10) || 'lines')"));
  EXPECT_NE(sql.error().find("the value for Notes holds a line break, and a field holds one line "
                             "(substitute=yes writes a blank for it)"),
            std::string::npos)
      << sql.error();

  ASSERT_TRUE(sql.run("DROP TABLE contacts"));
  ASSERT_TRUE(copy.create(sql, ", substitute=yes"));
  ASSERT_TRUE(
      sql.run("INSERT INTO contacts(Name, Notes) VALUES ('Ève O’Neill', "
              "'“12 €”' || char(13, 10) || '– ﬁne' || char(10) || 'x' || char(9) || '☃')"))
      << sql.error();
  const std::string added = "Eve O'Neill";
  EXPECT_EQ(sql.query("SELECT Name, Notes FROM contacts WHERE rowid = (SELECT max(rowid) FROM contacts)"),
            (Rows{{added, "\"12 E\" - fine x ?"}}));
  ASSERT_TRUE(sql.run("UPDATE contacts SET City = 'Île' WHERE Name = 'Eve O''Neill'")) << sql.error();
  EXPECT_EQ(sql.query("SELECT City FROM contacts WHERE Name = 'Eve O''Neill'"), (Rows{{"Ile"}}));
}

TEST(SqliteExtension, WhatTheFormatCannotDoIsRefusedAndWritesNothing) {
  SampleCopy copy;
  SqliteSession sql;
  ASSERT_TRUE(copy.create(sql));
  const std::string original = copy.bytes();
  const struct {
    const char* sql;
    const char* error;
  } cases[] = {
      {"DELETE FROM contacts WHERE rowid = 2", "its format has no deletion"},
      {"INSERT INTO contacts(Name, City) VALUES ('Ada', '5 €')",
       "the value for City holds \"€\" (U+20AC), which has no code in the PC character set (substitute=yes "
       "writes the nearest one): nothing was added"},
      {"INSERT INTO contacts(Name) VALUES ('line' || char(10) || 'end')", "holds a line break"},
      {"INSERT INTO contacts(Name) VALUES ('next' || char(133) || 'line')", "holds U+0085,"},
      // A surrogate's bytes are no UTF-8, and are not quoted raw.
      {"INSERT INTO contacts(Name) VALUES ('ok' || CAST(x'EDA080' AS TEXT))",
       "holds bytes that are no UTF-8 (at byte 3),"},
      // The first row would do; the second fails, and the statement with it.
      {"INSERT INTO contacts(Name) VALUES ('fine'), ('€')",
       "no code in the PC character set (substitute=yes writes the nearest one): nothing was added"},
      {"UPDATE contacts SET Notes = '€' WHERE rowid = 1",
       "no code in the PC character set (substitute=yes writes the nearest one): nothing was changed"},
      // Longer than its field: refused as kor9csv import refuses it.
      {"INSERT INTO contacts(Name, Zip) VALUES ('Ada', '4011299999'), ('Bob', '40112999999')",
       "the value for Zip is 11 characters, its field holds 10 (truncate=yes cuts such values to their "
       "fields): nothing was added"},
      {"UPDATE contacts SET City = City || City || City WHERE rowid = 1",
       "the value for City is 30 characters, its field holds 20"},
      {"INSERT INTO contacts(rowid, Name) VALUES (40, 'Ada')", "cannot be chosen"},
      {"UPDATE contacts SET rowid = 40 WHERE rowid = 1", "records are never moved"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(sql.run(c.sql)) << c.sql;
    EXPECT_NE(sql.error().find(c.error), std::string::npos) << c.sql << ": " << sql.error();
    EXPECT_EQ(last_record_number(copy.bytes()), last_record_number(original)) << c.sql;
    EXPECT_EQ(copy.bytes().substr(0, original.size()), original) << c.sql;
  }
  // Inside a transaction a failed statement is undone alone.
  ASSERT_TRUE(sql.run("BEGIN"));
  ASSERT_TRUE(sql.run("INSERT INTO contacts(Name) VALUES ('kept')"));
  EXPECT_FALSE(sql.run("INSERT INTO contacts(Name) VALUES ('gone'), ('€')"));
  ASSERT_TRUE(sql.run("COMMIT"));
  EXPECT_EQ(last_record_number(copy.bytes()), last_record_number(original) + 1);
  EXPECT_EQ(sql.query("SELECT Name FROM contacts WHERE Name IN ('kept', 'gone')"), (Rows{{"kept"}}));
  // A transaction given up counts nothing it added and puts back what it changed.
  const std::string committed = copy.bytes();
  ASSERT_TRUE(sql.run("BEGIN"));
  ASSERT_TRUE(sql.run("INSERT INTO contacts(Name) VALUES ('never')"));
  ASSERT_TRUE(sql.run("UPDATE contacts SET City = 'Nowhere' WHERE rowid = 2"));
  EXPECT_EQ(sql.query("SELECT count(*) FROM contacts WHERE Name = 'never' OR City = 'Nowhere'"),
            (Rows{{"2"}}));
  ASSERT_TRUE(sql.run("ROLLBACK"));
  // Bytes past the last record are no part of the file.
  const std::size_t counted = static_cast<std::size_t>(last_record_number(committed)) * 186;
  EXPECT_EQ(copy.bytes().substr(0, counted), committed.substr(0, counted));
}

TEST(SqliteExtension, AFullOrWriteProtectedFileTakesNoRecord) {
  SampleCopy copy;
  std::string full = copy.bytes().substr(0, 186);
  store_last_record_number(full, kMaxRecordNumber);
  full.resize(std::size_t{kMaxRecordNumber} * 186, ' ');
  copy.machine.put_file('A', "FULL.ADA", full);
  SqliteSession sql;
  ASSERT_TRUE(
      sql.run("CREATE VIRTUAL TABLE full USING kor9('" + copy.machine.path('A', "FULL.ADA").string() + "')"))
      << sql.error();
  EXPECT_EQ(sql.query("SELECT count(*) FROM full"), (Rows{{"32766"}}));
  EXPECT_FALSE(sql.run("INSERT INTO full(Name) VALUES ('Ada')"));
  EXPECT_NE(sql.error().find("is full: a data file holds at most 32766 records"), std::string::npos)
      << sql.error();
  EXPECT_EQ(copy.machine.file('A', "FULL.ADA"), full);

  std::filesystem::permissions(copy.machine.path('A', "CONTACTS.ADA"), std::filesystem::perms::owner_read);
  ASSERT_TRUE(copy.create(sql));
  EXPECT_EQ(sql.query("SELECT Name FROM contacts WHERE rowid = 1"), (Rows{{"Ada Brightwater"}}));
  for (const char* change :
       {"INSERT INTO contacts(Name) VALUES ('Ada')", "UPDATE contacts SET Zip = '1' WHERE rowid = 1"}) {
    EXPECT_FALSE(sql.run(change)) << change;
    EXPECT_NE(sql.error().find("write-protected"), std::string::npos) << sql.error();
  }
}

TEST(SqliteExtension, FilesThatCannotServeAsATableAreRefusedWithTheirReason) {
  SampleCopy copy;
  std::string bytes = copy.bytes();
  copy.machine.put_file('A', "EMPTY.ADA", bytes.substr(0, 8) + std::string(2, '\0') + bytes.substr(10));
  copy.machine.put_file('A', "SHORT.ADA", bytes.substr(0, 20));
  copy.machine.put_file('A', "CUT.ADA", bytes.substr(0, bytes.size() - 10));
  std::string other_screen = bytes;
  other_screen.replace(0, 8, "NOSCREEN");
  copy.machine.put_file('A', "LOST.ADA", other_screen);
  const std::string folder = copy.machine.path('A', "").string();
  const struct {
    std::string arguments;
    const char* error;
  } cases[] = {
      {"'" + folder + "/MISSING.ADA'", "MISSING.ADA: not found"},
      {"'" + folder + "/EMPTY.ADA'", "not a valid data file"},
      {"'" + folder + "/SHORT.ADA'", "not a valid data file"},
      // The programs read the records it lacks as blank; a report of it would be false.
      {"'" + folder + "/CUT.ADA'", "CUT.ADA: shorter than its header says"},
      {"'" + folder + "/LOST.ADA'", "the display screen NOSCREEN.dsp"},
      {"'" + folder + "/CONTACTS.TXT'", "ends in .ADA"},
      {"'" + folder + "/CONTACTS.ADA', colour=red", "unknown argument 'colour'"},
      {"'" + folder + "/CONTACTS.ADA', trim=maybe", "trim is yes or no"},
      {"'" + folder + "/CONTACTS.ADA', substitute=1", "substitute is yes or no"},
      {"", "no data file"},
  };
  SqliteSession sql;
  for (const auto& c : cases) {
    EXPECT_FALSE(sql.run("CREATE VIRTUAL TABLE t USING kor9(" + c.arguments + ")")) << c.arguments;
    EXPECT_NE(sql.error().find(c.error), std::string::npos) << c.arguments << ": " << sql.error();
  }
  // A file damaged after the table was made is an error of the statement.
  ASSERT_TRUE(copy.create(sql));
  copy.machine.put_file('A', "CONTACTS.ADA", bytes.substr(0, 20));
  EXPECT_FALSE(sql.run("SELECT * FROM contacts"));
  EXPECT_NE(sql.error().find("no longer a valid data file"), std::string::npos) << sql.error();
  // Cut short, it is refused as kor9csv export refuses it, and nothing
  // fills it up.
  const std::string cut = bytes.substr(0, bytes.size() - 1);
  copy.machine.put_file('A', "CONTACTS.ADA", cut);
  std::istringstream no_input;
  std::ostringstream csv, err;
  EXPECT_EQ(run_kor9csv({"export", copy.path()}, no_input, csv, err), csv_status::data_error);
  const std::string said = copy.path() + ": shorter than its header says";
  EXPECT_EQ(err.str(), "kor9csv: " + said + "\n");
  for (const char* statement :
       {"SELECT * FROM contacts", "SELECT Name FROM contacts WHERE rowid = 1",
        "INSERT INTO contacts(Name) VALUES ('Ada')", "UPDATE contacts SET Zip = '1' WHERE rowid = 1"}) {
    EXPECT_FALSE(sql.run(statement)) << statement;
    EXPECT_EQ(sql.error().substr(0, said.size()), said) << statement;
  }
  EXPECT_EQ(copy.bytes(), cut);
}

// A file's bytes or an argument quoted in an error reach the terminal with
// their control characters escaped, never obeyed.
TEST(SqliteExtension, WhatAnErrorQuotesShowsItsControlsEscaped) {
  SampleCopy copy;
  std::string retitled = copy.bytes();
  retitled.replace(0, 8, "\x1b]0;XYZ\x07");
  copy.machine.put_file('A', "RETITLE.ADA", retitled);
  copy.machine.put_file('A', "BADPLACE.dsp", write_display_screen({{"\x1b[2J", 30, 1, 5}}));
  copy.machine.put_file('A', "BADPLACE.ADA", testing::data_file_bytes("BADPLACE", 32, {}));
  const std::string folder = copy.machine.path('A', "").string();
  const struct {
    std::string arguments;
    const char* shown;
  } cases[] = {
      {"'" + folder + "/RETITLE.ADA'", "the display screen \\x1b]0;XYZ\\x07.dsp of"},
      {"'" + folder + "/\x1b[2J.ADA'", "/\\x1b[2J.ADA: not a file name"},
      {"'" + folder + "/BADPLACE.ADA'", "field 1 (\\x1b[2J): row 30 is off the screen"},
      {"'" + folder + "/CONTACTS.ADA', trim='\u009b31m'", "trim is yes or no, not '\\xc2\\x9b31m'"},
      {"'" + folder + "/CONTACTS.ADA', '\x1b[5m'", "'\\x1b[5m' is a second"},
      {"'" + folder + "/CONTACTS.ADA', conf='\033c'", "conf=\\x1bc: no such set-up file"},
  };
  SqliteSession sql;
  for (const auto& c : cases) {
    EXPECT_FALSE(sql.run("CREATE VIRTUAL TABLE t USING kor9(" + c.arguments + ")")) << c.arguments;
    EXPECT_NE(sql.error().find(c.shown), std::string::npos) << sql.error();
    EXPECT_EQ(sql.error().find_first_of("\x1b\x07"), std::string::npos) << sql.error();
  }
}

TEST(SqliteExtension, TheScreenIsFoundThroughScreenOrConf) {
  SampleCopy copy;
  // The data file alone on drive B; its screen on A, the current drive of
  // a kor9.conf, or named.
  copy.machine.put_file('B', "CONTACTS.ADA", copy.bytes());
  const std::string data = copy.machine.path('B', "CONTACTS.ADA").string();
  const std::filesystem::path conf = copy.machine.base() / "kor9.conf";
  std::ofstream(conf) << "drive.A = A\ncurrent = A\n";
  SqliteSession sql;
  EXPECT_FALSE(sql.run("CREATE VIRTUAL TABLE alone USING kor9('" + data + "')"));
  EXPECT_NE(sql.error().find("CONTACTS.dsp"), std::string::npos) << sql.error();
  ASSERT_TRUE(
      sql.run("CREATE VIRTUAL TABLE through_conf USING kor9('" + data + "', conf='" + conf.string() + "')"))
      << sql.error();
  ASSERT_TRUE(sql.run("CREATE VIRTUAL TABLE named USING kor9('" + data + "', screen='" +
                      copy.machine.path('A', "CONTACTS.dsp").string() + "')"))
      << sql.error();
  EXPECT_EQ(sql.query("SELECT count(*) FROM through_conf"), sql.query("SELECT count(*) FROM named"));
}

// As two copies of kor9data adding at once: each takes the last record
// number while it holds the file's lock, so no record overwrites another.
// The statement that finds the lock taken waits as its busy timeout says.
TEST(SqliteExtension, AddingWhileKor9dataAddsLosesNoRecord) {
  constexpr int records_each = 150;
  SampleCopy copy;
  const int before = last_record_number(copy.bytes());
  const std::filesystem::path shared = copy.machine.disk().folder('A');
  std::thread kor9data(testing::add_as_kor9data, shared, "CONTACTS", 1, 'x', records_each);
  std::thread extension([&] {
    SqliteSession sql;
    sqlite3_busy_timeout(sql.db(), 60000);
    ASSERT_TRUE(copy.create(sql));
    for (int i = 0; i < records_each; ++i)
      ASSERT_TRUE(sql.run("INSERT INTO contacts(Name) VALUES ('y" + std::to_string(i) + "')"));
  });
  kor9data.join();
  extension.join();

  const std::string bytes = copy.bytes();
  EXPECT_EQ(last_record_number(bytes), before + 2 * records_each);
  SqliteSession sql;
  ASSERT_TRUE(copy.create(sql));
  EXPECT_EQ(sql.query("SELECT count(DISTINCT Name) FROM contacts WHERE Name GLOB '[xy][0-9]*'"),
            (Rows{{std::to_string(2 * records_each)}}));
}

// Two connections of one program, each a thread: the tables over the file
// share its lock, which one connection holds at a time; the other waits as
// its busy timeout says, and no record overwrites another.
TEST(SqliteExtension, TwoConnectionsOfOneProgramTakeTurns) {
  constexpr int records_each = 40;
  SampleCopy copy;
  const int before = last_record_number(copy.bytes());
  const auto add = [&](char tag) {
    SqliteSession sql;
    sqlite3_busy_timeout(sql.db(), 60000);
    ASSERT_TRUE(copy.create(sql));
    for (int i = 0; i < records_each; ++i) {
      // Every other record in a transaction of its own with a change too.
      const std::string name = std::string(1, tag) + std::to_string(i);
      const bool alone = i % 2 == 0;
      ASSERT_TRUE(alone || sql.run("BEGIN")) << sql.error();
      ASSERT_TRUE(sql.run("INSERT INTO contacts(Name) VALUES ('" + name + "')")) << sql.error();
      if (alone) continue;
      ASSERT_TRUE(sql.run("UPDATE contacts SET Notes = '" + name + "' WHERE rowid = 1")) << sql.error();
      ASSERT_TRUE(sql.run("COMMIT")) << sql.error();
    }
  };
  std::thread first(add, 'x');
  std::thread second(add, 'y');
  first.join();
  second.join();
  EXPECT_EQ(last_record_number(copy.bytes()), before + 2 * records_each);
  SqliteSession sql;
  ASSERT_TRUE(copy.create(sql));
  EXPECT_EQ(sql.query("SELECT count(DISTINCT Name) FROM contacts WHERE Name GLOB '[xy][0-9]*'"),
            (Rows{{std::to_string(2 * records_each)}}));
}

}  // namespace
}  // namespace kor9
