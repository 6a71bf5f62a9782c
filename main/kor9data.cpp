/*
 * Keeps the program's state alive in this frame while the menu runs.
 */
#include "main/kor9data.h"

#include "main/main_menu.h"
#include "main/main_program.h"

namespace kor9 {

void run_kor9data(Machine& machine) {
  MainProgram program(machine);
  main_menu(program);
}

}  // namespace kor9
