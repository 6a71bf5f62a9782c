/*
 * Runs the sort program on the terminal unless the command line already settles the outcome.
 */
#include "platform/command_line.h"
#include "platform/real_machine.h"
#include "sort/kor9sort.h"

int main(int argc, char** argv) {
  constexpr kor9::ProgramAbout about{"kor9sort", "The sort, select and print program of Korvane."};
  // Tests for presence, so a status of 0 also returns here.
  if (const auto status = kor9::answer_command_line(about, argc, argv)) return *status;
  return kor9::run_on_terminal(kor9::run_kor9sort, kor9::make_printer);
}
