#pragma once
// Lines for standard error that would spoil the screen while it is shown,
// such as the reason a print service gave for refusing a job or the news
// that labels were cut at their foot: kept until the
// screen has ended, then written, each line once. A program that hands
// over to another passes on what it kept, so the lines come when the last
// one gives the terminal back. With KOR9_TRACE=1 (standard error sent to a
// file) each is written at once instead.
#include <string>

namespace kor9 {

void note_after_screen(const std::string& line);

// Writes the lines kept and forgets them; the real machine calls it once
// the terminal is given back.
void write_notes_after_screen();

// Before starting another program: the lines kept go into the environment,
// which the program started keeps. take_notes_handed_over takes them back
// (a program just started, or one whose start failed).
void hand_notes_over();
void take_notes_handed_over();

}  // namespace kor9
