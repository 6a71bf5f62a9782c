#pragma once
// The settings screen (main menu F8): the time and date of the programs'
// clock, the colour of every screen, the dial texts and the modem texts,
// which may be saved to color.dat.
#include "main/main_program.h"

namespace kor9 {

// Walks through the fields in their order; returns for the main menu.
void settings_screen(MainProgram& program);

}  // namespace kor9
