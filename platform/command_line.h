#pragma once
// The arguments a program of the system answers before it takes the
// terminal: --help and --version. The screens need none; everything else is
// chosen on them.
#include <optional>
#include <ostream>
#include <string_view>

namespace kor9 {

struct ProgramAbout {
  std::string_view name;     // the executable's name, which is also its manual page's
  std::string_view purpose;  // one line of at most 80 columns: what the program is for
};

// The release of the whole system, as --version prints it.
std::string_view system_version();

// No arguments: nothing (the program starts). -h or --help: the usage on
// out (lines of at most 80 columns), 0.
// --version: the name and version on out, 0. Anything else: one line on err,
// 2.
std::optional<int> answer_command_line(const ProgramAbout& about, int argc, const char* const* argv,
                                       std::ostream& out, std::ostream& err);
// The same on standard output and standard error.
std::optional<int> answer_command_line(const ProgramAbout& about, int argc, const char* const* argv);

}  // namespace kor9
