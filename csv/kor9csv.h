#pragma once
// kor9csv, the command-line tool that takes the records of a data file out
// to other programs as CSV and makes new data files from theirs.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace kor9 {

namespace csv_status {
inline constexpr int ok = 0;
inline constexpr int data_error = 1;  // a file missing, damaged or refused: the message names it
inline constexpr int usage_error = 2;
}  // namespace csv_status

// arguments: without the program's name. Files are found as the programs
// find them, through kor9.conf (config_file) in the current folder; "-" as
// the CSV of an import is standard input. Returns the exit status.
int run_kor9csv(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace kor9
