/*
 * Runs answer_command_line on made-up argument lists and checks the three things it yields: an
 * optional exit status, the text for standard output and the text for standard error. The helper
 * answer() puts a program name in front, hands over two string streams and returns all three
 * results in one Answer, so no process has to be started. A status without a value means the
 * program goes on to start; 0 and 2 end it.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kor9 {
namespace {

struct Answer {
  std::optional<int> status;
  std::string out;
  std::string err;
};

Answer answer(std::vector<const char*> arguments) {
  // The tests list only what follows the program name, so the count handed over is one more than
  // the list's length.
  arguments.insert(arguments.begin(), "kor9demo");
  std::ostringstream out;
  std::ostringstream err;
  const ProgramAbout about{"kor9demo", "Plays the demonstration."};
  const auto status =
      answer_command_line(about, static_cast<int>(arguments.size()), arguments.data(), out, err);
  return {status, out.str(), err.str()};
}

TEST(CommandLine, NoArgumentsStartTheProgram) {
  const Answer a = answer({});
  EXPECT_FALSE(a.status.has_value());
  EXPECT_EQ(a.out + a.err, "");
}

TEST(CommandLine, HelpShowsTheUsageAndTheManualPage) {
  for (const char* help : {"--help", "-h"}) {
    const Answer a = answer({help});
    EXPECT_EQ(a.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // help begins and leaves the rest open.
    EXPECT_EQ(a.out.rfind("Usage: kor9demo [-h | --help | --version]\nPlays the demonstration.\n", 0), 0u)
        << a.out;
    EXPECT_NE(a.out.find("man kor9demo"), std::string::npos) << a.out;
    EXPECT_EQ(a.err, "");
  }
}

TEST(CommandLine, VersionNamesTheProgram) {
  const Answer a = answer({"--version"});
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, "kor9demo (Korvane) " + std::string(system_version()) + "\n");
  EXPECT_FALSE(system_version().empty());
}

TEST(CommandLine, AnyOtherArgumentIsOneLineOnStandardErrorAndStatus2) {
  const struct {
    std::vector<const char*> arguments;
    // With two arguments the second is named: -h, --help and --version count only when they stand
    // alone.
    std::string wrong;
  } cases[] = {{{"-x"}, "-x"},
               {{"samples"}, "samples"},
               {{"-h", "x"}, "x"},
               {{"--help", "x"}, "x"},
               {{"--version", "--help"}, "--help"}};
  for (const auto& c : cases) {
    const Answer a = answer(c.arguments);
    EXPECT_EQ(a.status, 2) << c.wrong;
    EXPECT_EQ(a.out, "") << c.wrong;
    EXPECT_EQ(a.err, "kor9demo: unknown argument '" + c.wrong + "' (try kor9demo --help)\n");
  }
  // Quoted with its control bytes escaped: the terminal shows them, never
  // obeys them.
  EXPECT_EQ(answer({"\x1b]0;PWNED\x07"}).err,
            "kor9demo: unknown argument '\\x1b]0;PWNED\\x07' (try kor9demo --help)\n");
}

}  // namespace
}  // namespace kor9
