/*
 * Answers the arguments a program was started with. The longer answer_command_line writes to the
 * streams it is given and returns the exit status; the shorter one passes it the process's own
 * streams. No value back means there were no arguments and the program should carry on.
 */
#include "platform/command_line.h"

#include <string>

#include "platform/core/standard_streams.h"
#include "platform/shown_text.h"

namespace kor9 {

std::string_view system_version() { return KOR9_VERSION; }

std::optional<int> answer_command_line(const ProgramAbout& about, int argc, const char* const* argv,
                                       std::ostream& out, std::ostream& err) {
  if (argc < 2) return std::nullopt;
  const std::string_view first = argv[1];
  if (argc == 2 && (first == "--help" || first == "-h")) {
    out << "Usage: " << about.name << " [-h | --help | --version]\n"
        << about.purpose << "\n"
        << "Started without arguments, it reads kor9.conf and color.dat from the current\n"
        << "folder and works on the terminal; everything else is chosen on its screens.\n"
        << "See man " << about.name << " and man 5 kor9.conf.\n";
    return 0;
  }
  if (argc == 2 && first == "--version") {
    out << about.name << " (Korvane) " << system_version() << "\n";
    return 0;
  }
  // Help and version stand alone, so in "--help extra" the word blamed is "extra", while in "foo
  // extra" it is "foo".
  const bool known = first == "--help" || first == "-h" || first == "--version";
  const std::string_view wrong = known && argc > 2 ? argv[2] : first;
  err << about.name << ": unknown argument '" << shown_text(wrong) << "' (try " << about.name << " --help)\n";
  return 2;
}

std::optional<int> answer_command_line(const ProgramAbout& about, int argc, const char* const* argv) {
  // The streams are made only for an answer.
  if (argc < 2) return std::nullopt;
  return answer_command_line(about, argc, argv, standard_output(), standard_error());
}

}  // namespace kor9
