/*
 * Runs the demonstration on the terminal only when the command line has not already settled the
 * exit status.
 */
#include "demo/kor9demo.h"
#include "platform/command_line.h"
#include "platform/real_machine.h"

int main(int argc, char** argv) {
  constexpr kor9::ProgramAbout about{"kor9demo", "The self-running demonstration of Korvane."};
  if (const auto status = kor9::answer_command_line(about, argc, argv)) return *status;
  return kor9::run_on_terminal(kor9::run_kor9demo);
}
