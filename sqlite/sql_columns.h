#pragma once
// The table's columns: one for each field that holds data, in the display
// screen's order, under the name kor9csv gives its column (in UTF-8), made
// unique as SQL compares names (letter case aside) by a number after a
// repeated one; rowid, oid and _rowid_ count as taken, so that they stay
// the record number.
#include <string>
#include <vector>

#include "common/formats/display_screen_file.h"

namespace kor9 {

struct SqlColumn {
  std::string name;       // UTF-8
  std::size_t field = 0;  // index into the screen's fields
};

std::vector<SqlColumn> sql_columns(const DisplayScreen& screen);

// CREATE TABLE x("Name" TEXT, ...), every name quoted as an identifier.
std::string table_declaration(const std::vector<SqlColumn>& columns);

}  // namespace kor9
