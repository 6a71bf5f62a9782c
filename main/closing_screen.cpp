// The closing screen shown when the user ends the program with F9.
#include "common/menu.h"
#include "main/main_menu.h"

namespace kor9 {

namespace {

// Paragraphs of the closing notice, shown in turn in the normal and the
// inverse colours.
constexpr const char* closing_notice[][3] = {
    {"Korvane and its manual are protected by copyright. They are licensed under",
     "the MIT licence; the copyright notice and the licence text go with every",
     "copy of the program and of the manual."},
    {"You may use, copy, change and pass on this program free of charge, alone or",
     "with other software, as long as the copyright notice and the licence go with",
     "it. The program comes without warranty of any kind."},
    {"The current version of the program and its manual can be had free of charge",
     "from the Korvane project, which publishes the source code and the manual", "together."},
};

constexpr Tone closing_tune[] = {{130, 8}, {196, 8}, {261, 8}};

// A short rest before the key wait; a key pressed during it is the key the
// screen waits for, as it would be from the keyboard buffer.
constexpr int closing_pause_checks = 900;

}  // namespace

void closing_screen(MainProgram& program) {
  Console& console = program.console;
  Screen& screen = program.machine.screen();
  console.normal_colours();
  screen.clear();
  console.inverse_colours();
  screen.locate(1, 1);
  screen.print(std::string("Thank you for using ") + std::string(program_title));

  console.normal_colours();
  screen.locate(25, 1);
  screen.print(one_line_notice);

  screen.locate(3, 1);
  bool inverse = false;
  for (const auto& paragraph : closing_notice) {
    for (const char* line : paragraph) {
      inverse ? console.inverse_colours() : console.normal_colours();
      screen.print(line);
      console.normal_colours();
      screen.new_line();
    }
    screen.new_line();
    inverse = !inverse;
  }

  screen.locate(25, 2);
  program.machine.tone(closing_tune);

  const Key early = program.machine.pause(closing_pause_checks);
  if (early.empty()) console.wait_for_any_key();
  screen.locate(23, 1);
  program.machine.end_program();
}

}  // namespace kor9
