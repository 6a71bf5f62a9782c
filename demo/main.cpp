/*
 * Answers the command line first and starts the demonstration on the terminal only when that gives
 * no exit status.
 */
#include "demo/kor9demo.h"
#include "platform/command_line.h"
#include "platform/real_machine.h"

int main(int argc, char** argv) {
  constexpr kor9::ProgramAbout about{
      "kor9demo",
      "The self-running demonstration of Korvane, played from the demonstration files of the folder."};
  if (const auto status = kor9::answer_command_line(about, argc, argv)) return *status;
  return kor9::run_on_terminal(kor9::run_kor9demo);
}
