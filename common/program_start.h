#pragma once
// The part of a program's start-up that sets the screen and the drive
// prompts up; the main program and the designer start alike.
#include "common/console.h"

namespace kor9 {

// Sets the colour number and its attributes, clears the screen, picks the
// cursor's bottom scan line for the adapter and builds the drive letter table
// from the drive counts.
void start_console(Console& console, int colour);

}  // namespace kor9
