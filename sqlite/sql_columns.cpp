#include "sqlite/sql_columns.h"

#include <cctype>
#include <set>

#include "common/column_name.h"
#include "common/text.h"

namespace kor9 {

namespace {

// A label's name ends in a colon and a blank ("Name: ") that say nothing
// of the values.
std::string without_label_ending(std::string name) {
  while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.pop_back();
  return name;
}

std::string quoted_identifier(const std::string& name) {
  std::string out = "\"";
  for (const char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::vector<SqlColumn> sql_columns(const DisplayScreen& screen) {
  std::vector<SqlColumn> columns;
  std::set<std::string> taken;  // in capitals: SQL names differ by more than case
  for (std::size_t f = 0; f < screen.fields.size(); ++f) {
    if (screen.fields[f].width < 1) continue;  // a label holds no bytes
    std::string base = without_label_ending(column_name(screen.fields[f]));
    if (base.empty()) base = "field" + std::to_string(f + 1);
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
