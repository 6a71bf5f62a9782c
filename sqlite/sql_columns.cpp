#include "sqlite/sql_columns.h"

#include <set>

#include "common/formats/column_names.h"
#include "common/formats/text.h"
#include "platform/cp437.h"

namespace kor9 {

namespace {

std::string quoted_identifier(const std::string& name) {
  std::string out = "\"";
  for (const char c : name) {
    // A quote within a name is doubled, so that it does not end the identifier: a"b becomes
    // "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::vector<SqlColumn> sql_columns(const DisplayScreen& screen) {
  const std::vector<std::string> names = column_names(screen);
  std::vector<SqlColumn> columns;
  // In capitals: SQL names differ by more than case. A column of the rowid's
  // names would hide the record number under it.
  std::set<std::string> taken = {"ROWID", "OID", "_ROWID_"};
  for (std::size_t f = 0; f < screen.fields.size(); ++f) {
    if (screen.fields[f].width < 1) continue;  // a label holds no bytes
    std::string base;
    append_cp437_as_utf8(base, names[f]);
    std::string name = base;
    for (int n = 2; !taken.insert(in_capitals(name)).second; ++n) name = base + "_" + std::to_string(n);
    columns.push_back({name, f});
  }
  return columns;
}

std::string table_declaration(const std::vector<SqlColumn>& columns) {
  std::string sql = "CREATE TABLE x(";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += quoted_identifier(columns[i].name) + " TEXT";
  }
  return sql + ")";
}

}  // namespace kor9
