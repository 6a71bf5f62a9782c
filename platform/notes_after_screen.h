#pragma once
// Lines for standard error that would spoil the screen while it is shown,
// such as the reason a print service gave for refusing a job: kept until
// the program ends, then written. With KOR9_TRACE=1 (standard error sent to
// a file) each is written at once instead.
#include <string>

namespace kor9 {

void note_after_screen(const std::string& line);

// Writes the lines kept and forgets them; the real machine calls it once
// the terminal is given back.
void write_notes_after_screen();

}  // namespace kor9
