// The SQLite side of the module kor9: the virtual table's methods over a
// Kor9Table, and the entry point SQLite finds by the library's name, so
// that ".load libkor9sqlite" needs nothing more.
#include <sqlite3ext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/data_file_format.h"
#include "platform/shown_text.h"
#include "sqlite/kor9_table.h"
#include "sqlite/like_filter.h"
#include "sqlite/lock_wait.h"
#include "sqlite/record_scan.h"

SQLITE_EXTENSION_INIT1

namespace kor9 {
namespace {

constexpr const char* no_deletion =
    "records cannot be deleted from a data file: its format has no deletion and keeps every record in "
    "its place. To leave records out, select the others into a new data file (kor9sort, F5).";

struct Table : sqlite3_vtab {
  Table() : sqlite3_vtab{} {}
  std::unique_ptr<Kor9Table> table;
  sqlite3* db = nullptr;  // the connection, whose busy timeout a wait for the lock keeps to
};

struct Cursor : sqlite3_vtab_cursor {
  explicit Cursor(Kor9Table& table) : sqlite3_vtab_cursor{}, scan(table) {}
  RecordScan scan;
};

Table& table_of(sqlite3_vtab* vtab) { return *static_cast<Table*>(vtab); }
Cursor& cursor_of(sqlite3_vtab_cursor* cursor) { return *static_cast<Cursor*>(cursor); }

int fail(sqlite3_vtab* vtab, const std::string& problem, int code = SQLITE_ERROR) {
  sqlite3_free(vtab->zErrMsg);
  vtab->zErrMsg = sqlite3_mprintf("%s", problem.c_str());
  return code;
}

// Runs a method's body: nothing it throws (only memory running out) may
// cross into SQLite.
template <class Body>
int guarded(Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return SQLITE_NOMEM;
  } catch (...) {
    return SQLITE_ERROR;
  }
}

constexpr const char* no_function =
    "kor9 is no table-valued function: a table's columns are its data file's fields, known only once "
    "it is made. Make one, CREATE VIRTUAL TABLE contacts USING kor9('A/CONTACTS.ADA'), and query that.";

int connect(sqlite3* db, void*, int argc, const char* const* argv, sqlite3_vtab** vtab, char** error) {
  return guarded([&] {
    // Named kor9 as a table or a function, SQLite connects the module's own
    // table, which bears its name and has no arguments.
    if (argc == 3 && std::string_view(argv[2]) == argv[0]) {
      *error = sqlite3_mprintf("%s", no_function);
      return SQLITE_ERROR;
    }
    std::vector<std::string_view> arguments(argv + std::min(argc, 3), argv + argc);
    const ReadResult<TableArguments> parsed = parse_table_arguments(arguments);
    ReadResult<std::unique_ptr<Kor9Table>> opened =
        parsed ? Kor9Table::open(*parsed, db) : ReadResult<std::unique_ptr<Kor9Table>>::refuse(parsed.reason);
    if (!opened) {
      *error = sqlite3_mprintf("kor9: %s", opened.reason.c_str());
      return SQLITE_ERROR;
    }
    const std::string declaration = table_declaration((*opened)->columns());
    if (const int declared = sqlite3_declare_vtab(db, declaration.c_str()); declared != SQLITE_OK) {
      *error =
          sqlite3_mprintf("kor9: the columns cannot be declared: %s", shown_text(sqlite3_errmsg(db)).c_str());
      return declared;
    }
    // A trigger or view stored in a database file someone sends would
    // otherwise reach data files when the database is opened here.
    if (const int configured = sqlite3_vtab_config(db, SQLITE_VTAB_DIRECTONLY); configured != SQLITE_OK) {
      *error = sqlite3_mprintf("kor9: the table cannot be kept from triggers and views");
      return configured;
    }
    auto table = std::make_unique<Table>();
    table->table = std::move(*opened.value);
    table->db = db;
    *vtab = table.release();
    return SQLITE_OK;
  });
}

int disconnect(sqlite3_vtab* vtab) {
  delete static_cast<Table*>(vtab);
  return SQLITE_OK;
}

// Which rowid constraints the scan applies itself, in idxNum; their values
// come in this order.
enum Bound : int { equal = 1, above = 2, at_least = 4, below = 8, at_most = 16 };

// The operator of each bound, in its bit's order.
constexpr unsigned char bound_operators[] = {SQLITE_INDEX_CONSTRAINT_EQ, SQLITE_INDEX_CONSTRAINT_GT,
                                             SQLITE_INDEX_CONSTRAINT_GE, SQLITE_INDEX_CONSTRAINT_LT,
                                             SQLITE_INDEX_CONSTRAINT_LE};

// The LIKEs on columns that the scan applies, their patterns after the
// bounds' values; idxStr lists their columns. SQLite checks each row again.
int like_constraints(sqlite3_index_info* info, int argument) {
  std::string columns;
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& constraint = info->aConstraint[i];
    if (constraint.iColumn < 0 || !constraint.usable || constraint.op != SQLITE_INDEX_CONSTRAINT_LIKE)
      continue;
    info->aConstraintUsage[i].argvIndex = ++argument;
    info->aConstraintUsage[i].omit = 0;
    columns += std::to_string(constraint.iColumn) + " ";
    info->estimatedRows = std::max<sqlite3_int64>(1, info->estimatedRows / 2);
  }
  if (!columns.empty()) {
    info->idxStr = sqlite3_mprintf("%s", columns.c_str());
    if (info->idxStr == nullptr) return SQLITE_NOMEM;
    info->needToFreeIdxStr = 1;
  }
  return SQLITE_OK;
}

int best_index(sqlite3_vtab*, sqlite3_index_info* info) {
  int chosen[5] = {-1, -1, -1, -1, -1};  // the constraint for each bound
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& constraint = info->aConstraint[i];
    if (constraint.iColumn != -1 || !constraint.usable) continue;
    for (int b = 0; b < 5; ++b)
      if (constraint.op == bound_operators[b]) chosen[b] = i;
  }
  // One equality is enough; otherwise a lower and an upper bound at most.
  if (chosen[0] >= 0) chosen[1] = chosen[2] = chosen[3] = chosen[4] = -1;
  if (chosen[1] >= 0) chosen[2] = -1;
  if (chosen[3] >= 0) chosen[4] = -1;
  int argument = 0;
  info->idxNum = 0;
  for (int b = 0; b < 5; ++b) {
    if (chosen[b] < 0) continue;
    info->idxNum |= 1 << b;
    // SQLite checks each row again: a value that is no whole number only
    // narrows the scan to a range holding every match.
    info->aConstraintUsage[chosen[b]].argvIndex = ++argument;
    info->aConstraintUsage[chosen[b]].omit = 0;
  }
  const double records = kMaxRecordNumber;
  if (info->idxNum & equal) {
    info->estimatedCost = 1;
    info->estimatedRows = 1;
    info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
  } else {
    const bool both = (info->idxNum & (above | at_least)) && (info->idxNum & (below | at_most));
    info->estimatedRows = static_cast<sqlite3_int64>(argument == 0 ? records
                                                     : both        ? records / 16
                                                                   : records / 4);
    info->estimatedCost = static_cast<double>(info->estimatedRows);
  }
  // The records come in their order.
  if (info->nOrderBy == 1 && info->aOrderBy[0].iColumn == -1 && !info->aOrderBy[0].desc)
    info->orderByConsumed = 1;
  return guarded([&] { return like_constraints(info, argument); });
}

int open_cursor(sqlite3_vtab* vtab, sqlite3_vtab_cursor** cursor) {
  return guarded([&] {
    *cursor = new Cursor(*table_of(vtab).table);
    return SQLITE_OK;
  });
}

int close_cursor(sqlite3_vtab_cursor* cursor) {
  delete static_cast<Cursor*>(cursor);
  return SQLITE_OK;
}

// A rowid value as a record number at a bound: the first (up) or last
// record number a constraint lets through; nothing when the value is no
// number, which narrows nothing.
std::optional<std::int64_t> record_number_bound(sqlite3_value* value, bool up, bool strict) {
  const int type = sqlite3_value_numeric_type(value);
  if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return std::nullopt;
  // Far beyond any record number is as good as the farthest.
  constexpr sqlite3_int64 far = 1000000000;
  const double rowid =
      type == SQLITE_INTEGER
          ? static_cast<double>(std::clamp<sqlite3_int64>(sqlite3_value_int64(value), -far, far))
          : std::clamp<double>(sqlite3_value_double(value), -far, far);
  double bound = up ? std::ceil(rowid) : std::floor(rowid);
  if (strict && bound == rowid) bound += up ? 1 : -1;
  return static_cast<std::int64_t>(bound) + 1;  // rowid is the record number less one
}

// The query's LIKEs: for each column idxStr lists, its pattern, the next of
// the count values in argv.
std::vector<LikeFilter> likes_of(sqlite3* db, const char* columns, sqlite3_value** argv, int count) {
  std::vector<LikeFilter> likes;
  const auto most =
      static_cast<std::size_t>(std::max(sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1), 0));
  const std::string_view list = columns == nullptr ? "" : columns;
  for (std::size_t at = 0; at < list.size() && count-- > 0; ++argv) {
    const std::size_t end = list.find(' ', at);
    const auto column = static_cast<std::size_t>(std::stoul(std::string(list.substr(at, end - at))));
    at = end + 1;
    // A pattern that is NULL matches nothing, which SQLite finds out itself.
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(*argv));
    if (pattern != nullptr)
      likes.emplace_back(
          column, std::string_view(pattern, static_cast<std::size_t>(sqlite3_value_bytes(*argv))), most);
  }
  return likes;
}

int filter(sqlite3_vtab_cursor* base, int bounds, const char* likes, int argc, sqlite3_value** argv) {
  return guarded([&] {
    Cursor& cursor = cursor_of(base);
    Kor9Table& table = *table_of(base->pVtab).table;
    std::string problem;
    int last = 0;
    if (!table.last_record_number(last, problem)) return fail(base->pVtab, problem);
    std::int64_t first = 2;
    std::int64_t end = last;
    // Each bound narrows the scan; a value that is no number narrows nothing.
    int next = 0;
    for (const int bound : {equal, above, at_least, below, at_most}) {
      if (!(bounds & bound) || next >= argc) continue;
      sqlite3_value* value = argv[next++];
      if (bound & (equal | above | at_least))
        if (const auto n = record_number_bound(value, true, bound == above)) first = std::max(first, *n);
      if (bound & (equal | below | at_most))
        if (const auto n = record_number_bound(value, false, bound == below)) end = std::min(end, *n);
    }
    if (const DosStatus error =
            cursor.scan.start(static_cast<int>(std::max<std::int64_t>(first, 2)),
                              static_cast<int>(std::clamp<std::int64_t>(end, 1, last)),
                              likes_of(table_of(base->pVtab).db, likes, argv + next, argc - next));
        error != dos::ok)
      return fail(base->pVtab, table.failure(error));
    return SQLITE_OK;
  });
}

int next(sqlite3_vtab_cursor* base) {
  return guarded([&] {
    if (const DosStatus error = cursor_of(base).scan.next(); error != dos::ok)
      return fail(base->pVtab, table_of(base->pVtab).table->failure(error));
    return SQLITE_OK;
  });
}

int eof(sqlite3_vtab_cursor* cursor) { return cursor_of(cursor).scan.at_end(); }

int column(sqlite3_vtab_cursor* base, sqlite3_context* context, int c) {
  return guarded([&] {
    // An UPDATE asks for the columns it leaves alone only to be told so.
    if (sqlite3_vtab_nochange(context)) return SQLITE_OK;
    const char* text = nullptr;
    if (const DosStatus error = cursor_of(base).scan.column_text(static_cast<std::size_t>(c), text);
        error != dos::ok)
      return fail(base->pVtab, table_of(base->pVtab).table->failure(error));
    // Given with its end found by SQLite, the copy keeps its terminating zero
    // byte: a value given by its length has none, and every LIKE or fetch of
    // its text would make room for one afresh.
    sqlite3_result_text(context, text, -1, SQLITE_TRANSIENT);
    return SQLITE_OK;
  });
}

int rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* id) {
  *id = cursor_of(cursor).scan.record_number() - 1;  // the record number as review shows it
  return SQLITE_OK;
}

int update(sqlite3_vtab* vtab, int argc, sqlite3_value** argv, sqlite3_int64* new_rowid) {
  return guarded([&] {
    if (argc == 1) return fail(vtab, no_deletion);
    Kor9Table& table = *table_of(vtab).table;
    const bool inserting = sqlite3_value_type(argv[0]) == SQLITE_NULL;
    if (inserting && sqlite3_value_type(argv[1]) != SQLITE_NULL)
      return fail(vtab, "a new record goes after the last: its rowid (record number) cannot be chosen");
    if (!inserting && sqlite3_value_int64(argv[0]) != sqlite3_value_int64(argv[1]))
      return fail(vtab, "a record keeps its rowid (record number): records are never moved");
    std::vector<NewValue> values;
    values.reserve(static_cast<std::size_t>(argc > 2 ? argc - 2 : 0));
    for (int i = 2; i < argc; ++i) {
      if (!inserting && sqlite3_value_nochange(argv[i])) {
        values.emplace_back();
        continue;
      }
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
      values.emplace_back(
          text == nullptr ? std::string_view()
                          : std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(argv[i]))));
    }
    // A failed statement is undone whole, the rows before the failing one
    // with it.
    std::string problem;
    if (inserting) {
      int n = 0;
      if (!table.insert(values, n, problem)) return fail(vtab, problem + ": nothing was added");
      *new_rowid = n - 1;
      return SQLITE_OK;
    }
    const sqlite3_int64 id = sqlite3_value_int64(argv[0]);
    const int n = id < 1 || id >= kMaxRecordNumber ? 0 : static_cast<int>(id) + 1;
    if (!table.update(n, values, problem)) return fail(vtab, problem + ": nothing was changed");
    return SQLITE_OK;
  });
}

int begin(sqlite3_vtab* vtab) {
  return guarded([&] {
    Table& table = table_of(vtab);
    std::string problem;
    LockWait wait(table.db);
    for (;;) {
      switch (table.table->begin(problem)) {
        case Kor9Table::Begun::yes:
          return SQLITE_OK;
        case Kor9Table::Begun::failed:
          return fail(vtab, problem);
        case Kor9Table::Begun::busy:
          break;
      }
      if (const int ended = wait.pause(); ended != SQLITE_OK)
        return fail(vtab, ended == SQLITE_INTERRUPT ? std::string("interrupted") : problem, ended);
    }
  });
}

int sync(sqlite3_vtab* vtab) {
  return guarded([&] {
    std::string problem;
    return table_of(vtab).table->sync(problem) ? SQLITE_OK : fail(vtab, problem, SQLITE_IOERR);
  });
}

int commit(sqlite3_vtab* vtab) {
  table_of(vtab).table->commit();
  return SQLITE_OK;
}

int rollback(sqlite3_vtab* vtab) {
  return guarded([&] {
    std::string problem;
    return table_of(vtab).table->rollback(problem) ? SQLITE_OK : fail(vtab, problem, SQLITE_IOERR);
  });
}

int rename(sqlite3_vtab*, const char*) { return SQLITE_OK; }

int savepoint(sqlite3_vtab* vtab, int i) {
  return guarded([&] {
    table_of(vtab).table->savepoint(i);
    return SQLITE_OK;
  });
}

int release(sqlite3_vtab* vtab, int i) {
  table_of(vtab).table->release(i);
  return SQLITE_OK;
}

int rollback_to(sqlite3_vtab* vtab, int i) {
  table_of(vtab).table->rollback_to(i);
  return SQLITE_OK;
}

const sqlite3_module module = {
    .iVersion = 2,
    .xCreate = connect,
    .xConnect = connect,
    .xBestIndex = best_index,
    .xDisconnect = disconnect,
    .xDestroy = disconnect,
    .xOpen = open_cursor,
    .xClose = close_cursor,
    .xFilter = filter,
    .xNext = next,
    .xEof = eof,
    .xColumn = column,
    .xRowid = rowid,
    .xUpdate = update,
    .xBegin = begin,
    .xSync = sync,
    .xCommit = commit,
    .xRollback = rollback,
    .xFindFunction = nullptr,
    .xRename = rename,
    .xSavepoint = savepoint,
    .xRelease = release,
    .xRollbackTo = rollback_to,
    .xShadowName = nullptr,
};

}  // namespace
}  // namespace kor9

// SQLite derives the name from "libkor9sqlite": the letters after "lib",
// the digit left out.
extern "C" __attribute__((visibility("default"))) int sqlite3_korsqlite_init(
    sqlite3* db, char**, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  return sqlite3_create_module_v2(db, "kor9", &kor9::module, nullptr, nullptr);
}
