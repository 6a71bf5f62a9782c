// The SQLite extension on a full data file (32,766 records of 100 bytes),
// each query turn about with the same query on an ordinary SQLite table of
// the same rows, in a database file beside it: a count by a LIKE over one
// column that no record matches, the same by one that every record matches,
// and SELECT * with every value fetched as a program fetches it.
// Then 1,000 records added in one transaction to a new data file against
// 1,000 rows added to an ordinary table with synchronous=FULL (the journal
// of its default mode, DELETE, flushed as ours is): in a new database file,
// which grows as the data file does, and in the database file beside, where
// the pages of the table dropped the round before are taken again; and
// against kor9csv importing the same rows into a new data file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_data_file.h"
#include "bench/peer_turns.h"
#include "common/formats/data_file_format.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9 {
namespace {

using bench::bench_file;
using Clock = std::chrono::steady_clock;

// Both sides take their rows from bench::record(1) to bench::record(appended), so the CSV and the
// INSERT loop must go on sharing this count for the final byte comparison to hold.
constexpr int appended = 1000;
const std::string kor9csv = std::string(KOR9_BIN_DIR) + "/kor9csv";

std::string in_folder(const std::string& name) { return (bench_file().machine.base() / name).string(); }

void run(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql.c_str(), error);
    std::abort();
  }
}

sqlite3* connect() {
  sqlite3* db = nullptr;
  if (sqlite3_open(in_folder("plain.db").c_str(), &db) != SQLITE_OK) std::abort();
  sqlite3_enable_load_extension(db, 1);
  if (sqlite3_load_extension(db, KOR9_SQLITE_MODULE, nullptr, nullptr) != SQLITE_OK) std::abort();
  run(db, "PRAGMA synchronous = FULL");
  return db;
}

// The full data file as bench, and its rows in the ordinary table plain.
sqlite3* connect_with_tables() {
  sqlite3* db = connect();
  run(db, "CREATE VIRTUAL TABLE temp.bench USING kor9('" + bench_file().path() + "')");
  run(db, "DROP TABLE IF EXISTS plain");
  run(db, "CREATE TABLE plain AS SELECT * FROM bench");
  return db;
}

sqlite3_stmt* prepared(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) std::abort();
  return statement;
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A query's rows stepped through, every column's text fetched; the time,
// and in total what the rows came to (their count and bytes), which the two
// tables must agree on.
double stepped_ms(sqlite3_stmt* statement, sqlite3_int64& total) {
  const auto start = Clock::now();
  total = 0;
  const int columns = sqlite3_column_count(statement);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_text(statement, c) == nullptr) std::abort();
      total += sqlite3_column_bytes(statement, c);
    }
    ++total;
  }
  const double ms = ms_since(start);
  sqlite3_reset(statement);
  return ms;
}

// The same query on both tables turn about, each round checked alike:
// select, then FROM the table, then the rest.
void query_turn_about(benchmark::State& state, const std::string& select, const std::string& rest) {
  sqlite3* db = connect_with_tables();
  sqlite3_stmt* ours = prepared(db, select + " FROM bench" + rest);
  sqlite3_stmt* theirs = prepared(db, select + " FROM plain" + rest);
  sqlite3_int64 our_total = 0;
  sqlite3_int64 their_total = 0;
  for (auto _ : state) {
    bench::turn_about(
        state, bench::rounds(31), "kor9_ms", [&] { return stepped_ms(ours, our_total); }, "table_ms",
        [&] { return stepped_ms(theirs, their_total); });
  }
  if (our_total != their_total) state.SkipWithError("the two tables gave different rows");
  sqlite3_finalize(ours);
  sqlite3_finalize(theirs);
  sqlite3_close(db);
}

void BM_LikeCountAgainstOrdinaryTable(benchmark::State& state) {
  query_turn_about(state, "SELECT count(*)", " WHERE CITY LIKE '%x%'");
}
BENCHMARK(BM_LikeCountAgainstOrdinaryTable)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every city holds an i: each record reaches SQLite's own LIKE.
void BM_LikeEveryRowCountAgainstOrdinaryTable(benchmark::State& state) {
  query_turn_about(state, "SELECT count(*)", " WHERE CITY LIKE '%i%'");
}
BENCHMARK(BM_LikeEveryRowCountAgainstOrdinaryTable)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SelectAllAgainstOrdinaryTable(benchmark::State& state) { query_turn_about(state, "SELECT *", ""); }
BENCHMARK(BM_SelectAllAgainstOrdinaryTable)->Unit(benchmark::kMillisecond)->Iterations(1);

// A record of the full file's form as its fields' bytes, padding kept.
void fields_of(std::string_view record, std::vector<std::string_view>& fields) {
  static const std::vector<int> widths = DisplayScreen{bench::form}.widths();
  record_values(record, widths, fields);
}

// The rows added: the first 1,000 of the full file, as CSV for kor9csv.
void write_rows_csv() {
  std::ofstream csv(in_folder("rows.csv"), std::ios::binary);
  csv << "FIRST:,LAST:,STREET:,CITY:,PHONE #*\r\n";
  std::vector<std::string_view> fields;
  for (int i = 1; i <= appended; ++i) {
    const std::string record = bench::record(i);
    fields_of(record, fields);
    for (std::size_t f = 0; f < fields.size(); ++f) csv << (f > 0 ? "," : "") << fields[f];
    csv << "\r\n";
  }
}

// The 1,000 rows inserted into table in one transaction: the time from
// BEGIN to the end of COMMIT.
double insert_ms(sqlite3* db, const std::string& table) {
  sqlite3_stmt* insert = prepared(db, "INSERT INTO " + table + " VALUES (?, ?, ?, ?, ?)");
  const auto start = Clock::now();
  run(db, "BEGIN");
  std::vector<std::string_view> fields;
  for (int i = 1; i <= appended; ++i) {
    const std::string record = bench::record(i);
    fields_of(record, fields);
    for (std::size_t f = 0; f < fields.size(); ++f)
      sqlite3_bind_text(insert, static_cast<int>(f) + 1, fields[f].data(), static_cast<int>(fields[f].size()),
                        SQLITE_TRANSIENT);
    if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
    sqlite3_reset(insert);
  }
  run(db, "COMMIT");
  const double ms = ms_since(start);
  sqlite3_finalize(insert);
  return ms;
}

// Ours into a new, empty data file (made untimed).
double kor9_insert_ms(sqlite3* db) {
  const std::string empty = testing::data_file_header_record("BENCH", bench::record_length, 1).substr(0, 32);
  run(db, "DROP TABLE IF EXISTS temp.added");
  bench_file().machine.put_file('A', "ADDED.ADA", empty);
  run(db, "CREATE VIRTUAL TABLE temp.added USING kor9('" +
              bench_file().machine.path('A', "ADDED.ADA").string() + "')");
  return insert_ms(db, "added");
}

// The database file fresh, new and empty.
void attach_fresh(sqlite3* db) {
  std::filesystem::remove(in_folder("fresh.db"));
  run(db, "ATTACH '" + in_folder("fresh.db") + "' AS fresh");
  run(db, "PRAGMA fresh.synchronous = FULL");
}

// Theirs into a new, empty table (made untimed): of a new database file
// (fresh, attached already), or of the database file beside, which keeps
// the pages of the one dropped before.
double table_insert_ms(sqlite3* db, bool fresh) {
  if (fresh) {
    run(db, "DETACH DATABASE fresh");
    attach_fresh(db);
  }
  const std::string table = fresh ? "fresh.added_plain" : "added_plain";
  run(db, "DROP TABLE IF EXISTS " + table);
  run(db, "CREATE TABLE " + table + "(FIRST TEXT, LAST TEXT, STREET TEXT, CITY TEXT, PHONE TEXT)");
  return insert_ms(db, table);
}

double import_ms() {
  std::filesystem::remove(in_folder("BACK.ADA"));
  const auto start = Clock::now();
  if (bench::run_command({kor9csv, "import", bench_file().machine.path('A', "BENCH.DSP").string(),
                          in_folder("rows.csv"), in_folder("BACK.ADA")}) != 0)
    std::abort();
  return ms_since(start);
}

void BM_ThousandInsertsAgainstOrdinaryTableAndImport(benchmark::State& state) {
  write_rows_csv();
  sqlite3* db = connect();
  attach_fresh(db);
  for (auto _ : state) {
    bench::turns(state, bench::rounds(21),
                 {{"kor9_ms", [&] { return kor9_insert_ms(db); }, ""},
                  {"table_ms", [&] { return table_insert_ms(db, true); }, "ratio"},
                  {"table_reused_pages_ms", [&] { return table_insert_ms(db, false); }, "ratio_reused_pages"},
                  {"import_ms", import_ms, "ratio_import"}});
  }
  // The same records, whichever way they came; only the stamps differ.
  const std::string added = bench_file().machine.file('A', "ADDED.ADA");
  std::string back = bench_file().machine.file('C', "BACK.ADA");
  if (back.size() != added.size()) std::abort();
  back.replace(0, 32, added.substr(0, 32));
  if (back != added) state.SkipWithError("the import and the inserts wrote different records");
  run(db, "DROP TABLE temp.added");
  sqlite3_close(db);
}
BENCHMARK(BM_ThousandInsertsAgainstOrdinaryTableAndImport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kor9

BENCHMARK_MAIN();
