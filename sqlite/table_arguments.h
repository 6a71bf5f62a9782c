#pragma once
// What CREATE VIRTUAL TABLE ... USING kor9(...) says: the data file's path,
// then screen=PATH (its display screen, else looked for beside the data
// file, then on the current drive of the kor9.conf given by conf=PATH),
// trim=no (the blanks that pad each value kept), truncate=yes (a value
// longer than its field cut to it, not refused) and substitute=yes (a
// character without a PC code written as the nearest one, a line break as
// a blank, not refused). Each argument arrives as written in the
// statement, quotes included.
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/formats/read_result.h"

namespace kor9 {

struct TableArguments {
  std::filesystem::path data_file;
  std::filesystem::path screen;  // empty: looked for
  std::filesystem::path conf;    // empty: only beside the data file
  bool trim = true;
  bool truncate = false;
  bool substitute = false;
};

// Refuses, naming it, an argument it does not know, a second data file, a
// trim, truncate or substitute value that is not yes or no, or no data file
// at all.
ReadResult<TableArguments> parse_table_arguments(const std::vector<std::string_view>& arguments);

}  // namespace kor9
