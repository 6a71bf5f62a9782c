/*
 * Readies a console for use: colours first, then the cleared screen, cursor shape and drive
 * letters.
 */
#include "common/program_start.h"

#include "common/drive_letter_table.h"

namespace kor9 {

namespace {

// Scan lines count from 0: monochrome character cells are 14 lines high, colour ones 8.
constexpr int monochrome_bottom_line = 13;
constexpr int colour_bottom_line = 7;

}  // namespace

void start_console(Console& console, int colour) {
  Machine& machine = console.machine();
  console.set_colour(colour);
  console.normal_colours();
  machine.screen().clear();
  console.cursor_bottom_line = machine.monochrome() ? monochrome_bottom_line : colour_bottom_line;
  const DriveCounts drives = machine.disk().drive_counts();
  console.drive_letters = drive_letter_table(drives.diskettes, drives.logical);
}

}  // namespace kor9
