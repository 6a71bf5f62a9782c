// The SQLite extension on a full data file (32,766 records of 100 bytes):
// a count by a LIKE over one column against the same query on an ordinary
// SQLite table of the same rows, in a database file beside it; and 1,000
// records added in one transaction against kor9csv importing the same rows
// into a new data file. Each pair runs turn about in one process.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_data_file.h"
#include "common/data_file_format.h"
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

// Module registration belongs to one connection, so each benchmark loads the extension here before
// it names kor9 in CREATE VIRTUAL TABLE. SQLite refuses extension loading until it is enabled. The
// caller closes the handle.
sqlite3* connect() {
  sqlite3* db = nullptr;
  if (sqlite3_open(in_folder("plain.db").c_str(), &db) != SQLITE_OK) std::abort();
  sqlite3_enable_load_extension(db, 1);
  if (sqlite3_load_extension(db, KOR9_SQLITE_MODULE, nullptr, nullptr) != SQLITE_OK) std::abort();
  return db;
}

// The value is read before the reset, which ends the read and leaves the statement ready for the
// next iteration.
sqlite3_int64 count(sqlite3_stmt* statement) {
  if (sqlite3_step(statement) != SQLITE_ROW) std::abort();
  const sqlite3_int64 n = sqlite3_column_int64(statement, 0);
  sqlite3_reset(statement);
  return n;
}

// Mean per iteration, to be called once the loop has ended: 500 ms summed over 4 iterations gives
// 125.
double ms(Clock::duration d, benchmark::State& state) {
  return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
}

void BM_LikeCountToOrdinaryTableRatio(benchmark::State& state) {
  sqlite3* db = connect();
  // In the temp schema the virtual table goes with the connection and leaves no entry in plain.db.
  run(db, "CREATE VIRTUAL TABLE temp.bench USING kor9('" + bench_file().path() + "')");
  // plain.db outlives the connection, and the library may call this function several times while
  // it settles the iteration count, so a table from an earlier call has to go first.
  run(db, "DROP TABLE IF EXISTS plain");
  run(db, "CREATE TABLE plain AS SELECT * FROM bench");
  sqlite3_stmt* ours = nullptr;
  sqlite3_stmt* theirs = nullptr;
  // The plain table has no index, and a pattern with a leading wildcard could not use one for a
  // lookup, so SQLite scans the whole table.
  sqlite3_prepare_v2(db, "SELECT count(*) FROM bench WHERE CITY LIKE '%x%'", -1, &ours, nullptr);
  sqlite3_prepare_v2(db, "SELECT count(*) FROM plain WHERE CITY LIKE '%x%'", -1, &theirs, nullptr);
  Clock::duration ours_time{}, theirs_time{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const sqlite3_int64 a = count(ours);
    const auto t1 = Clock::now();
    const sqlite3_int64 b = count(theirs);
    const auto t2 = Clock::now();
    // Compared after t2, so the check counts for neither side.
    if (a != b) std::abort();
    ours_time += t1 - t0;
    theirs_time += t2 - t1;
  }
  // sqlite3_close refuses with SQLITE_BUSY while statements are still open.
  sqlite3_finalize(ours);
  sqlite3_finalize(theirs);
  sqlite3_close(db);
  state.counters["kor9_ms"] = ms(ours_time, state);
  state.counters["table_ms"] = ms(theirs_time, state);
  state.counters["ratio"] = ms(ours_time, state) / ms(theirs_time, state);
}
BENCHMARK(BM_LikeCountToOrdinaryTableRatio)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The rows added: the first 1,000 of the full file, as CSV for kor9csv.
void write_rows_csv() {
  // Binary mode keeps the written \r\n as it is on every platform.
  std::ofstream csv(in_folder("rows.csv"), std::ios::binary);
  csv << "FIRST:,LAST:,STREET:,CITY:,PHONE #*\r\n";
  for (int i = 1; i <= appended; ++i) {
    const std::string record = bench::record(i);
    std::size_t at = 0;
    for (std::size_t f = 0; f < bench::form.size(); ++f) {
      const auto width = static_cast<std::size_t>(bench::form[f].width);
      // Values go in at full field width and unquoted, so the bench records must hold no comma,
      // quote or line break.
      csv << (f > 0 ? "," : "") << record.substr(at, width);
      at += width;
    }
    csv << "\r\n";
  }
}

void BM_AppendThousandToKor9csvImportRatio(benchmark::State& state) {
  write_rows_csv();
  // The count includes the header record, so 1 means a data file without data records; only its
  // first 32 bytes are kept.
  const std::string empty = testing::data_file_header_record("BENCH", bench::record_length, 1).substr(0, 32);
  sqlite3* db = connect();
  Clock::duration ours_time{}, theirs_time{};
  for (auto _ : state) {
    state.PauseTiming();
    bench_file().machine.put_file('A', "ADDED.ADA", empty);
    // Each import must make its file anew; removing a file that is not there is no error.
    std::filesystem::remove(in_folder("BACK.ADA"));
    run(db, "CREATE VIRTUAL TABLE temp.added USING kor9('" +
                bench_file().machine.path('A', "ADDED.ADA").string() + "')");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO added VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr);
    state.ResumeTiming();

    const auto t0 = Clock::now();
    // One transaction around all the inserts, with its COMMIT before t1, so the cost of committing
    // is part of our time.
    run(db, "BEGIN");
    for (int i = 1; i <= appended; ++i) {
      const std::string record = bench::record(i);
      std::size_t at = 0;
      for (std::size_t f = 0; f < bench::form.size(); ++f) {
        const auto width = static_cast<std::size_t>(bench::form[f].width);
        // Parameters count from 1, fields from 0. SQLite takes its own copy because bindings
        // outlast the reset, while record dies at the end of each pass.
        sqlite3_bind_text(insert, static_cast<int>(f) + 1, record.data() + at, static_cast<int>(width),
                          SQLITE_TRANSIENT);
        at += width;
      }
      if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
      sqlite3_reset(insert);
    }
    run(db, "COMMIT");
    const auto t1 = Clock::now();
    // The time includes starting the kor9csv process, as for a user at the command line.
    if (bench::run_command({kor9csv, "import", bench_file().machine.path('A', "BENCH.DSP").string(),
                            in_folder("rows.csv"), in_folder("BACK.ADA")}) != 0)
      std::abort();
    const auto t2 = Clock::now();
    ours_time += t1 - t0;
    theirs_time += t2 - t1;

    state.PauseTiming();
    sqlite3_finalize(insert);
    // Frees the name for the next iteration, which creates the table again over a fresh ADDED.ADA.
    run(db, "DROP TABLE temp.added");
    // The same records, whichever way they came; only the stamps differ.
    const std::string added = bench_file().machine.file('A', "ADDED.ADA");
    // The import wrote this file through in_folder, so the machine's base folder has to be the one
    // drive C stands for.
    std::string back = bench_file().machine.file('C', "BACK.ADA");
    if (back.size() != added.size()) std::abort();
    // With the first 32 bytes made equal, the comparison covers the rest of the header record and
    // all 1,000 records, byte by byte.
    back.replace(0, 32, added.substr(0, 32));
    if (back != added) std::abort();
    state.ResumeTiming();
  }
  sqlite3_close(db);
  state.counters["kor9_ms"] = ms(ours_time, state);
  state.counters["import_ms"] = ms(theirs_time, state);
  state.counters["ratio"] = ms(ours_time, state) / ms(theirs_time, state);
}
// The import works in a child process, whose CPU time this process is not charged for, so wall
// time decides how long to run.
BENCHMARK(BM_AppendThousandToKor9csvImportRatio)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace kor9

BENCHMARK_MAIN();
