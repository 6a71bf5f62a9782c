#pragma once
// Handing over to another program of the system: the program file is
// started in place of this one, and while it cannot be started the user is
// asked to put the program diskette back.
#include <string_view>

#include "common/program.h"

namespace kor9 {

// Starts file_name; does not come back when it starts. A drive that is not
// ready is tried again at once; any other failure shows reinsert_text (then
// "Press any key to continue") at row 12, column 8 and waits for a key: Esc
// returns, any other key tries again.
void start_program_until_esc(Program& program, std::string_view file_name, std::string_view reinsert_text);

}  // namespace kor9
